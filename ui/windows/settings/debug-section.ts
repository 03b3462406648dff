// The Debug & Logs section: buttons that open the host's log folder and the sidecar's log, the sidecar's
// verbose switch, the interface's request-debug switch, and the sidecar's recent API traffic (reloaded every
// 3 seconds while "Auto" is checked). Every value from the sidecar is inserted as text.
//
// Exports: renderDebugSection(deps) -> { element, stop() }, trafficTime(timestamp), trafficRowClass(status)

import { t } from '../../i18n';
import { h, replaceChildren } from '../../app/dom';
import { DEBUG_LOG_KEY } from '../../runtime/api-routing';

export interface DebugDeps {
  invoke(command: string): Promise<unknown>;
  sidecar(path: string, method?: string): Promise<Response>;
  status(text: string, tone?: 'error' | 'ok'): void;
}

const TRAFFIC_REFRESH_MS = 3000;

/** "2026-01-02T10:11:12.345Z" → "10:11:12.345"; a timestamp without "T" stays whole. */
export function trafficTime(timestamp: string): string {
  const at = timestamp.indexOf('T');
  return at < 0 ? timestamp : timestamp.slice(at + 1).replace(/Z$/, '');
}

export function trafficRowClass(status: number): 'ok' | 'warn' | 'error' {
  if (status < 300) return 'ok';
  return status < 500 ? 'warn' : 'error';
}

interface TrafficEntry { timestamp?: unknown; method?: unknown; path?: unknown; status?: unknown; durationMs?: unknown }

export function renderDebugSection(deps: DebugDeps): { element: HTMLElement; stop(): void } {
  const openButton = (label: string, command: string, done: string) => h('button', {
    type: 'button', className: 'settings-btn',
    onclick: async () => {
      try {
        const path = await deps.invoke(command);
        deps.status(`${done}: ${String(path ?? '')}`, 'ok');
      } catch {
        deps.status(t('modals.settingsWindow.commandFailed', { command }), 'error');
      }
    },
  }, label);

  const verbose = h('input', { type: 'checkbox', id: 'verboseSidecar' });
  void deps.sidecar('/api/local-debug-toggle').then(async (r) => {
    if (r.ok) verbose.checked = ((await r.json()) as { verboseMode?: unknown }).verboseMode === true;
  }).catch(() => undefined);
  verbose.addEventListener('change', async () => {
    try {
      const r = await deps.sidecar('/api/local-debug-toggle', 'POST');
      if (!r.ok) throw new Error(String(r.status));
      verbose.checked = ((await r.json()) as { verboseMode?: unknown }).verboseMode === true;
      deps.status(verbose.checked ? t('modals.settingsWindow.verboseOn') : t('modals.settingsWindow.verboseOff'), 'ok');
    } catch {
      verbose.checked = !verbose.checked;
      deps.status(t('modals.settingsWindow.verboseFailed'), 'error');
    }
  });

  let fetchDebugOn = false;
  try { fetchDebugOn = localStorage.getItem(DEBUG_LOG_KEY) === '1'; } catch { /* off */ }
  const fetchDebug = h('input', {
    type: 'checkbox', id: 'fetchDebug', checked: fetchDebugOn,
    onchange: (e: Event) => {
      try { localStorage.setItem(DEBUG_LOG_KEY, (e.target as HTMLInputElement).checked ? '1' : '0'); } catch { /* not kept */ }
    },
  });

  const count = h('span', { className: 'traffic-count' }, '(0)');
  const table = h('div', { className: 'traffic-table' });
  const loadTraffic = async () => {
    let entries: TrafficEntry[];
    try {
      const r = await deps.sidecar('/api/local-traffic-log');
      if (!r.ok) throw new Error(String(r.status));
      const body = (await r.json()) as { entries?: unknown };
      entries = Array.isArray(body.entries) ? (body.entries as TrafficEntry[]) : [];
    } catch {
      replaceChildren(table, h('p', { className: 'traffic-empty' }, t('modals.settingsWindow.sidecarDown')));
      return;
    }
    count.textContent = `(${entries.length})`;
    if (!entries.length) {
      replaceChildren(table, h('p', { className: 'traffic-empty' }, t('modals.settingsWindow.noTraffic')));
      return;
    }
    const rows = [...entries].reverse().map((e) => {
      const status = Number(e.status) || 0;
      return h('tr', { className: `traffic-${trafficRowClass(status)}` },
        h('td', null, trafficTime(String(e.timestamp ?? ''))), h('td', null, String(e.method ?? '')),
        h('td', { className: 'traffic-path' }, String(e.path ?? '')), h('td', null, String(status)),
        h('td', null, `${Number(e.durationMs) || 0}ms`));
    });
    replaceChildren(table, h('table', null,
      h('thead', null, h('tr', null, [t('modals.settingsWindow.colTime'), t('modals.settingsWindow.colMethod'), t('modals.settingsWindow.colPath'), t('modals.settingsWindow.colStatus'), t('modals.settingsWindow.colDuration')].map((c) => h('th', null, c)))),
      h('tbody', null, rows)));
  };

  let timer: ReturnType<typeof setInterval> | null = null;
  const startAuto = () => { if (!timer) timer = setInterval(() => void loadTraffic(), TRAFFIC_REFRESH_MS); };
  const stop = () => { if (timer) clearInterval(timer); timer = null; };
  const auto = h('input', {
    type: 'checkbox', checked: true,
    onchange: (e: Event) => ((e.target as HTMLInputElement).checked ? startAuto() : stop()),
  });

  const element = h('div', { className: 'debug-section' },
    h('h2', null, t('modals.settingsWindow.debug')),
    h('div', { className: 'debug-buttons' },
      openButton(t('modals.settingsWindow.openLogs'), 'open_logs_folder', t('modals.settingsWindow.openedLogs')),
      openButton(t('modals.settingsWindow.openApiLog'), 'open_sidecar_log_file', t('modals.settingsWindow.openedApiLog'))),
    h('label', { className: 'debug-switch' }, verbose, ' ', t('modals.settingsWindow.verboseLog')),
    h('label', { className: 'debug-switch' }, fetchDebug, ' ', t('modals.settingsWindow.fetchDebug')),
    h('div', { className: 'traffic-head' },
      h('h3', null, t('modals.settingsWindow.apiTraffic'), ' ', count),
      h('label', null, auto, ' ', t('modals.settingsWindow.auto')),
      h('button', { type: 'button', className: 'settings-btn', onclick: () => void loadTraffic() }, t('modals.settingsWindow.refresh')),
      h('button', {
        type: 'button', className: 'settings-btn',
        onclick: async () => {
          await deps.sidecar('/api/local-traffic-log', 'DELETE').catch(() => undefined);
          replaceChildren(table, h('p', { className: 'traffic-empty' }, t('modals.settingsWindow.logCleared')));
          count.textContent = '(0)';
        },
      }, t('modals.settingsWindow.clear'))),
    table);
  void loadTraffic();
  startAuto();
  return { element, stop };
}
