// The Country Instability panel: the scored countries with level, trend, bar and components. It waits for
// its first forced refresh (focal points ready) or for the first data to reach the index, whichever comes
// first, so layouts without the AI Insights panel still fill.
import { h } from '../app/dom';
import { Panel } from '../app/panel';
import { t } from '../i18n';
import type { CountryScore } from './cii-score';
import './analysis.css';
import { LEVEL_COLOUR, LEVEL_MARK, listedScores, trendText } from './cii-rows';

export interface CIISource {
  calculate(): CountryScore[];
  onInput(listener: () => void): () => void;
  /** Whether inputs arrived before the panel existed (a panel switched on later). */
  hasData?(): boolean;
}

// Inputs arrive in bursts at each refresh; one render per burst is enough.
const INPUT_DEBOUNCE_MS = 500;

export class CIIPanel extends Panel {
  private ready = false;
  private inputTimer: ReturnType<typeof setTimeout> | undefined;
  private readonly unsubscribe: () => void;

  constructor(
    options: { id: string; title: string },
    private readonly source: CIISource,
    private readonly onShare: (code: string, name: string) => void = () => {},
  ) {
    super({ ...options, showCount: true });
    this.unsubscribe = source.onInput(() => this.scheduleFromInput());
    if (source.hasData?.()) this.scheduleFromInput();
  }

  /** Forced: the focal points are ready. Unforced requests do nothing until the panel is ready. */
  refresh(force = false): void {
    if (force && !this.ready) console.log('[CIIPanel] Focal points ready, calculating scores...');
    if (force) this.ready = true;
    if (!this.ready) return;
    try {
      const scores = this.source.calculate();
      console.log(`[CIIPanel] Calculated ${scores.length} countries with focal point intelligence`);
      this.render(listedScores(scores));
    } catch (error) {
      console.error('[CIIPanel] Refresh error:', error);
      this.showError(t('common.failedCII'));
    }
  }

  override destroy(): void {
    this.unsubscribe();
    if (this.inputTimer !== undefined) clearTimeout(this.inputTimer);
    this.inputTimer = undefined;
    super.destroy();
  }

  private scheduleFromInput(): void {
    if (this.inputTimer !== undefined) return;
    this.inputTimer = setTimeout(() => {
      this.inputTimer = undefined;
      this.ready = true;
      this.refresh();
    }, INPUT_DEBOUNCE_MS);
  }

  private render(scores: CountryScore[]): void {
    this.setCount(scores.length);
    if (scores.length === 0) {
      this.setContentNodes(h('div', { className: 'panel-empty' }, t('components.cii.noSignals')));
      return;
    }
    this.setContentNodes(h('div', { className: 'cii-list' }, scores.map((s) => this.row(s))));
  }

  private row(s: CountryScore): HTMLElement {
    const c = s.components;
    const part = (label: string, key: string, value: number) =>
      h('span', { className: 'cii-component', title: t(key) }, `${label}:${value}`);
    return h('div', { className: `cii-row cii-${s.level}`, dataset: { code: s.code } },
      h('div', { className: 'cii-row-head' },
        h('span', { className: 'cii-level' }, LEVEL_MARK[s.level]),
        h('span', { className: 'cii-name' }, s.name),
        h('span', { className: 'cii-score' }, String(s.score)),
        h('span', { className: `cii-trend cii-trend-${s.trend}` }, trendText(s)),
        h('button', { className: 'cii-share', type: 'button', title: s.name, onclick: () => this.onShare(s.code, s.name) }, '↗')),
      h('div', { className: 'cii-bar' },
        h('div', { className: 'cii-bar-fill', style: { width: `${s.score}%`, background: LEVEL_COLOUR[s.level] } })),
      h('div', { className: 'cii-components' },
        part('U', 'common.unrest', c.unrest), part('C', 'common.conflict', c.conflict),
        part('S', 'common.security', c.security), part('I', 'common.information', c.information)));
  }
}
