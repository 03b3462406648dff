// One line per event on standard output; the host appends it to "local-api.log". Messages never carry a key
// or the token: callers pass redacted paths only.
export type LogLevel = 'INFO' | 'WARN' | 'ERROR' | 'DEBUG';

export class Logger {
  verbose = false;

  write(level: LogLevel, message: string): void {
    if (level === 'DEBUG' && !this.verbose) return;
    const line = `[${new Date().toISOString()}][${level}] [local-api] ${message.replace(/[\r\n]+/g, ' ')}\n`;
    process.stdout.write(line);
  }

  info(message: string): void {
    this.write('INFO', message);
  }
  warn(message: string): void {
    this.write('WARN', message);
  }
  error(message: string): void {
    this.write('ERROR', message);
  }
  debug(message: string): void {
    this.write('DEBUG', message);
  }
}
