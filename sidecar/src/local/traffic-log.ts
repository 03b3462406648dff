// The recent-requests ring shown in the settings window. Only the path is kept, and query values that could be
// credentials are blanked, so nothing secret ever reaches the list or the log.
export interface TrafficEntry {
  timestamp: string;
  method: string;
  path: string;
  status: number;
  durationMs: number;
}

const SECRET_PARAM = /key|token|secret|password|passwd|auth|signature|sig$|credential/i;

/** Path plus query with credential-like values replaced by "[redacted]"; known secret values blanked anywhere. */
export function redactedTarget(url: URL, secretValues: Iterable<string> = []): string {
  const params = new URLSearchParams(url.search);
  for (const name of new Set(params.keys())) {
    if (SECRET_PARAM.test(name)) params.set(name, '[redacted]');
  }
  let text = url.pathname + (params.size ? `?${params.toString()}` : '');
  for (const value of secretValues) {
    if (value.length >= 6) {
      text = text.split(value).join('[redacted]').split(encodeURIComponent(value)).join('[redacted]');
    }
  }
  return text.length > 300 ? `${text.slice(0, 299)}…` : text;
}

export class TrafficLog {
  private readonly entries: TrafficEntry[] = [];

  constructor(private readonly capacity = 200) {}

  record(entry: TrafficEntry): void {
    this.entries.push(entry);
    if (this.entries.length > this.capacity) this.entries.splice(0, this.entries.length - this.capacity);
  }

  list(): TrafficEntry[] {
    return this.entries.slice();
  }

  clear(): void {
    this.entries.length = 0;
  }
}
