// Sidecar settings that outlive a run (the verbose-log switch, the local model folder), kept as a small JSON file in the data
// directory the host names. A missing or damaged file gives the defaults; a failed write is logged only.
import { mkdirSync, readFileSync, renameSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Logger } from './logger';

const FILE_NAME = 'local-api-settings.json';

export class SidecarSettings {
  verboseMode = false;
  /** Folder of the user's converted models, served read-only to the ML worker ("" when none). */
  modelDir = '';

  constructor(
    private readonly dataDir: string | null,
    private readonly log: Logger,
  ) {
    if (!dataDir) return;
    try {
      const stored = JSON.parse(readFileSync(join(dataDir, FILE_NAME), 'utf8')) as { verboseMode?: unknown; modelDir?: unknown };
      this.verboseMode = stored.verboseMode === true;
      this.modelDir = typeof stored.modelDir === 'string' ? stored.modelDir : '';
    } catch {
      // No settings yet, or an unreadable file: keep the defaults.
    }
  }

  save(): void {
    if (!this.dataDir) return;
    try {
      mkdirSync(this.dataDir, { recursive: true, mode: 0o700 });
      const file = join(this.dataDir, FILE_NAME);
      writeFileSync(`${file}.tmp`, JSON.stringify({ verboseMode: this.verboseMode, modelDir: this.modelDir }), { mode: 0o600 });
      renameSync(`${file}.tmp`, file);
    } catch (err) {
      this.log.warn(`could not save sidecar settings: ${(err as Error).message}`);
    }
  }
}
