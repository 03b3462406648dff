// Sidecar stand-in that ignores polite signals and starts a helper process of its own, so a stop must kill
// the whole process group with SIGKILL. Reports the helper's pid beside the port file.
import { spawn } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';

process.on('SIGTERM', () => {});
process.on('SIGINT', () => {});
const helper = spawn(process.execPath, ['-e', "process.on('SIGTERM', () => {}); setInterval(() => {}, 1 << 30)"], {
  stdio: 'ignore',
});
writeFileSync(join(process.env.LOCAL_API_DATA_DIR, 'grandchild.pid'), String(helper.pid));
console.log('fixture: stdout line');
console.error('fixture: stderr line');
writeFileSync(process.env.LOCAL_API_PORT_FILE, '47001\n');
setInterval(() => {}, 1 << 30);
