// The floor of a refresh benchmark: the upstream requests a sidecar made, replayed straight at the fixture
// server with the client the sidecar itself uses (node:http with kept-alive connections), the same method,
// headers and body, and at most `concurrency` in flight. Nothing else happens per request, so a refresh that
// fetches the same bytes can only be slower; the byte count lets the caller check they were the same.
import http from 'node:http';

const DROPPED = new Set(['host', 'connection', 'content-length', 'keep-alive']);

function fetchOnce(agent, origin, { path, method = 'GET', headers = {}, body }) {
  return new Promise((resolve, reject) => {
    const sent = Object.fromEntries(Object.entries(headers).filter(([k]) => !DROPPED.has(k.toLowerCase())));
    const req = http.request(new URL(path, origin), { method, headers: sent, agent }, (res) => {
      let bytes = 0;
      res.on('data', (chunk) => { bytes += chunk.length; });
      res.on('end', () => resolve(bytes));
      res.on('error', reject);
    });
    req.on('error', reject);
    req.end(body);
  });
}

/** Replays the requests; the time taken and the body bytes received. */
export async function replayFloor(origin, requests, concurrency) {
  const agent = new http.Agent({ keepAlive: true });
  try {
    // One untimed request opens a connection, as the sidecar's client has its own open by then.
    if (requests.length) await fetchOnce(agent, origin, requests[0]);
    let next = 0;
    let bytes = 0;
    const t0 = performance.now();
    await Promise.all(Array.from({ length: Math.max(1, Math.min(concurrency, requests.length)) }, async () => {
      while (next < requests.length) {
        const got = await fetchOnce(agent, origin, requests[next++]);
        bytes += got;
      }
    }));
    return { ms: performance.now() - t0, bytes };
  } finally {
    agent.destroy();
  }
}
