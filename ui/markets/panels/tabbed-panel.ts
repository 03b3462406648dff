// A panel with tabs: only tabs that have data are shown (the first always); a click switches and re-renders.
import { escapeHtml } from '../../app/dom';
import { MarketPanel } from './market-panel';
import type { PanelOptions } from '../../app/panel';

export interface Tab {
  id: string;
  label: string;
  /** Shown when false only for the first tab. */
  hasData: boolean;
}

export abstract class TabbedPanel extends MarketPanel {
  protected activeTab = '';

  constructor(options: PanelOptions) {
    super(options);
    this.content.addEventListener('click', (event) => {
      const button = (event.target as Element | null)?.closest?.('[data-tab]');
      if (!button) return;
      this.activeTab = button.getAttribute('data-tab') ?? '';
      this.rerender();
    });
  }

  protected abstract rerender(): void;

  /** Tab bar HTML; moves the active tab to the first visible one when its data went away. */
  protected tabBar(tabs: Tab[]): string {
    const visible = tabs.filter((t, i) => i === 0 || t.hasData);
    if (!visible.some((t) => t.id === this.activeTab)) this.activeTab = visible[0]?.id ?? '';
    return `<div class="panel-tabs">${visible.map((t) => `<button type="button" class="panel-tab${t.id === this.activeTab ? ' active' : ''}" data-tab="${escapeHtml(t.id)}">${escapeHtml(t.label)}</button>`).join('')}</div>`;
  }
}
