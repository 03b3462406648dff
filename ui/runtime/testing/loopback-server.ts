// Test helper: a real HTTP server on a free loopback port, standing in for the cloud origin, a feed host or any
// other address the interface calls. Node only; never imported by interface code.
//
// Exports: startLoopbackServer(handler) -> { origin, port, server, close() }

import { createServer, type RequestListener, type Server } from 'node:http';

export interface LoopbackServer {
  origin: string;
  port: number;
  server: Server;
  close(): Promise<void>;
}

export async function startLoopbackServer(handler: RequestListener): Promise<LoopbackServer> {
  const server = createServer(handler);
  await new Promise<void>((ok) => server.listen(0, '127.0.0.1', ok));
  const address = server.address();
  const port = typeof address === 'object' && address ? address.port : 0;
  return {
    origin: `http://127.0.0.1:${port}`,
    port,
    server,
    close: () => new Promise<void>((ok) => { server.closeAllConnections(); server.close(() => ok()); }),
  };
}
