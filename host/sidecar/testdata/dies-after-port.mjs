// Sidecar stand-in that reports its port, then crashes a second later: a sidecar that keeps dying.
import { writeFileSync } from 'node:fs';

writeFileSync(process.env.LOCAL_API_PORT_FILE, `${JSON.stringify({ port: 47005, pid: process.pid })}\n`);
console.error('fixture: about to crash');
setTimeout(() => process.exit(1), 1000);
