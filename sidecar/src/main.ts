// Entry of the local API sidecar: reads its configuration, listens on loopback, writes the port file.
import { renameSync, writeFileSync } from 'node:fs';
import type { AddressInfo } from 'node:net';
import { readConfig } from './config';
import { createLocalApiServer, createServices } from './server';

const config = readConfig();
const services = createServices(config, process.env);
const { log } = services;

if (!config.token) log.warn('LOCAL_API_TOKEN is not set: every request that needs the token will be refused');

// The host restarts a sidecar that dies, but every request in flight is lost then: one bad request or upstream
// must not end the process.
process.on('uncaughtException', (err) => log.error(`uncaught exception: ${err.stack ?? err}`));
process.on('unhandledRejection', (reason) => log.error(`unhandled rejection: ${(reason as Error)?.stack ?? reason}`));
for (const signal of ['SIGTERM', 'SIGINT'] as const) process.on(signal, () => process.exit(0));

const server = createLocalApiServer(services);

function writePortFile(port: number): void {
  if (!config.portFile) return;
  // Written beside and renamed, so a reader never sees a half-written file. The process id tells a reader
  // whether the file is this sidecar's or one left by a process that is gone (older sidecars wrote the port
  // alone, in decimal; readers still take that form).
  const temp = `${config.portFile}.${process.pid}.tmp`;
  writeFileSync(temp, `${JSON.stringify({ port, pid: process.pid })}\n`, { mode: 0o600 });
  renameSync(temp, config.portFile);
}

function listen(port: number): void {
  server.once('error', (err: NodeJS.ErrnoException) => {
    if (err.code === 'EADDRINUSE' && port !== 0) {
      log.warn(`port ${port} is taken; listening on a free port instead`);
      listen(0);
    } else {
      log.error(`cannot listen: ${err.message}`);
      process.exit(1);
    }
  });
  server.listen(port, '127.0.0.1', () => {
    const actual = (server.address() as AddressInfo).port;
    try {
      writePortFile(actual);
    } catch (err) {
      log.error(`cannot write the port file ${config.portFile}: ${(err as Error).message}`);
    }
    const feeds = services.news.variants().join(', ') || 'none';
    log.info(`listening on 127.0.0.1:${actual} mode=${config.mode} secrets=${services.secrets.allValues().length} variants=${feeds}`);
  });
}

listen(config.port);
