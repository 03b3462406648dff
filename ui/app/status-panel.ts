// Header status button and pop-up: the feeds and services the variant shows, with counts, times and latency.
// The variant's fixed lists are listed from the start; any other name a loader reports gets its own row, so a
// failing source is never dropped and the icon never claims everything is fine while one is failing.
import { t } from '../i18n';
import { h, replaceChildren } from './dom';

export type EntryStatus = 'ok' | 'warning' | 'error' | 'disabled';
export interface FeedEntry { name: string; lastUpdate: Date | null; status: EntryStatus; itemCount: number; errorMessage?: string }
export interface ServiceEntry { name: string; status: EntryStatus; latency?: number }

const TECH_FEEDS = ['Tech', 'Ai', 'Startups', 'Vcblogs', 'RegionalStartups', 'Unicorns', 'Accelerators', 'Security', 'Policy',
  'Layoffs', 'Finance', 'Hardware', 'Cloud', 'Dev', 'Tech Events', 'Crypto', 'Markets', 'Events', 'Producthunt', 'Funding',
  'Polymarket', 'Cyber Threats'];
const OTHER_FEEDS = ['Politics', 'Middleeast', 'Tech', 'Ai', 'Finance', 'Gov', 'Intel', 'Layoffs', 'Thinktanks', 'Energy',
  'Polymarket', 'Weather', 'NetBlocks', 'Shipping', 'Military', 'Cyber Threats', 'GPS Jam'];
const TECH_SERVICES = ['RSS Proxy', 'Finnhub', 'CoinGecko', 'Tech Events API', 'Service Status', 'Polymarket', 'Cyber Threats API'];
const OTHER_SERVICES = ['RSS2JSON', 'Finnhub', 'CoinGecko', 'Polymarket', 'USGS', 'FRED', 'AISStream', 'GDELT Doc', 'EIA',
  'USASpending', 'PizzINT', 'FIRMS', 'Cyber Threats API', 'BIS', 'WTO', 'SupplyChain'];

export function allowedStatusNames(variant: string): { feeds: Set<string>; services: Set<string> } {
  const tech = variant === 'tech';
  return { feeds: new Set(tech ? TECH_FEEDS : OTHER_FEEDS), services: new Set(tech ? TECH_SERVICES : OTHER_SERVICES) };
}

/** "just now" under a minute, "{n}m ago" under an hour, else the local hours and minutes. */
export function formatStatusTime(date: Date | null, now = Date.now()): string {
  if (!date) return t('components.statusPanel.never');
  const age = now - date.getTime();
  if (age < 60_000) return t('components.statusPanel.justNow');
  if (age < 3_600_000) return t('components.statusPanel.minutesAgo', { count: Math.floor(age / 60_000) });
  return date.toLocaleTimeString([], { hour: '2-digit', minute: '2-digit' });
}

export class StatusPanel {
  private readonly feeds = new Map<string, FeedEntry>();
  private readonly services = new Map<string, ServiceEntry>();
  private readonly allowed: { feeds: Set<string>; services: Set<string> };
  private readonly element: HTMLElement;
  private readonly button: HTMLButtonElement;
  private readonly popup: HTMLElement;
  private readonly onDocumentClick = (event: Event) => {
    if (!this.element.contains(event.target as Node)) this.close();
  };
  private readonly onKey = (event: KeyboardEvent) => {
    if (event.key === 'Escape' && !this.popup.hidden) { this.close(); this.button.focus(); }
  };

  constructor(variant: string, private readonly now: () => number = () => Date.now()) {
    this.allowed = allowedStatusNames(variant);
    for (const name of this.allowed.feeds) this.feeds.set(name, { name, lastUpdate: null, status: 'ok', itemCount: 0 });
    for (const name of this.allowed.services) this.services.set(name, { name, status: 'ok' });
    this.button = h('button', {
      type: 'button', className: 'status-panel-btn', 'aria-haspopup': 'dialog', 'aria-expanded': 'false',
      title: t('components.statusPanel.title'), 'aria-label': t('components.statusPanel.title'),
      onclick: () => (this.popup.hidden ? this.open() : this.close()),
    }, h('span', { className: 'status-icon ok', 'aria-hidden': 'true' }));
    this.popup = h('div', { className: 'status-panel-popup', role: 'dialog', hidden: true, 'aria-label': t('components.statusPanel.title') });
    this.element = h('div', { className: 'status-panel' }, this.button, this.popup);
    document.addEventListener('click', this.onDocumentClick);
    document.addEventListener('keydown', this.onKey);
  }

  getElement(): HTMLElement {
    return this.element;
  }

  updateFeed(name: string, fields: Partial<Omit<FeedEntry, 'name'>>): void {
    const entry = this.entryFor(this.feeds, name, () => ({ name, lastUpdate: null, status: 'ok' as EntryStatus, itemCount: 0 }));
    Object.assign(entry, fields, { lastUpdate: new Date(this.now()) });
    if (fields.status !== 'error' && fields.errorMessage === undefined) delete entry.errorMessage;
    this.changed();
  }

  updateApi(name: string, fields: Partial<Omit<ServiceEntry, 'name'>>): void {
    const entry = this.entryFor(this.services, name, () => ({ name, status: 'ok' as EntryStatus }));
    Object.assign(entry, fields);
    this.changed();
  }

  setFeedDisabled(name: string): void { this.updateFeed(name, { status: 'disabled' }); }
  setApiDisabled(name: string): void { this.updateApi(name, { status: 'disabled' }); }

  getFeed(name: string): FeedEntry | undefined { return this.feeds.get(name); }

  overallStatus(): 'ok' | 'warning' | 'error' {
    const entries = [...this.feeds.values(), ...this.services.values()].filter((e) => e.status !== 'disabled');
    if (entries.some((e) => e.status === 'error')) return 'error';
    if (entries.some((e) => e.status === 'warning')) return 'warning';
    return 'ok';
  }

  destroy(): void {
    document.removeEventListener('click', this.onDocumentClick);
    document.removeEventListener('keydown', this.onKey);
    this.element.remove();
  }

  private entryFor<E>(entries: Map<string, E>, name: string, create: () => E): E {
    let entry = entries.get(name);
    if (!entry) { entry = create(); entries.set(name, entry); }
    return entry;
  }

  private open(): void {
    this.popup.hidden = false;
    this.button.setAttribute('aria-expanded', 'true');
    this.render();
    void this.renderStorage();
  }

  private close(): void {
    this.popup.hidden = true;
    this.button.setAttribute('aria-expanded', 'false');
  }

  private changed(): void {
    const icon = this.button.firstElementChild as HTMLElement;
    icon.className = `status-icon ${this.overallStatus()}`;
    if (!this.popup.hidden) this.render(); // the pop-up redraws only while open
  }

  private render(): void {
    const now = this.now();
    // A feed that never reported is not shown as healthy.
    const feedRows = [...this.feeds.values()].map((f) => h('li', { className: `status-row ${f.status}${f.lastUpdate ? '' : ' never'}`, title: f.errorMessage ?? null },
      h('span', { className: 'status-dot', 'aria-hidden': 'true' }), h('span', { className: 'status-name' }, f.name),
      h('span', { className: 'status-count' }, t('components.statusPanel.items', { count: f.itemCount })),
      h('span', { className: 'status-time' }, formatStatusTime(f.lastUpdate, now))));
    const serviceRows = [...this.services.values()].map((s) => h('li', { className: `status-row ${s.status}` },
      h('span', { className: 'status-dot', 'aria-hidden': 'true' }), h('span', { className: 'status-name' }, s.name),
      h('span', { className: 'status-latency' }, typeof s.latency === 'number' ? `${Math.round(s.latency)}ms` : '')));
    replaceChildren(this.popup,
      h('h3', null, t('components.statusPanel.feeds')), h('ul', { className: 'status-list' }, feedRows),
      h('h3', null, t('components.statusPanel.services')), h('ul', { className: 'status-list' }, serviceRows),
      h('div', { className: 'status-storage' }, t('components.statusPanel.storage')));
  }

  private async renderStorage(): Promise<void> {
    const line = this.popup.querySelector('.status-storage');
    if (!line) return;
    try {
      const estimate = await navigator.storage?.estimate?.();
      if (!estimate || typeof estimate.usage !== 'number') throw new Error('no estimate');
      const mb = (n: number) => (n / 1_048_576).toFixed(1);
      line.textContent = t('components.statusPanel.storageUsed', { used: mb(estimate.usage), quota: mb(estimate.quota ?? 0) });
    } catch {
      line.textContent = t('components.statusPanel.storageUnavailable');
    }
  }
}
