// Local API server entry (grows into the full server).
import { createServer } from 'node:http';
import { writeFileSync } from 'node:fs';

const server = createServer((_req, res) => {
  res.writeHead(501, { 'content-type': 'application/json' });
  res.end(JSON.stringify({ error: 'Not implemented' }));
});
server.listen(Number(process.env.LOCAL_API_PORT ?? 0), '127.0.0.1', () => {
  const address = server.address();
  const port = typeof address === 'object' && address ? address.port : 0;
  if (process.env.LOCAL_API_PORT_FILE) writeFileSync(process.env.LOCAL_API_PORT_FILE, String(port));
  console.log(`[local-api] listening on 127.0.0.1:${port}`);
});
