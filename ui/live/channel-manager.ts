// The channel management view, in the live-channels window and in the live news panel's modal: the current
// list (drag or the arrow buttons to reorder, click to edit), restoring defaults, the catalogue by region, and
// adding any channel or video. Each change is applied to the list as stored at that moment.
import { h } from '../app/dom';
import type { Variant } from '../app/variant';
import { t } from '../i18n';
import {
  type LiveChannel, LIVE_CHANNELS_KEY, OPTIONAL_REGIONS, appendChange, changeChannels, customIdFor, defaultChannels, initialsOf, isBuiltIn,
  loadChannels, moveChange, parseChannelInput, removeChange, renameChange, type ChannelChange,
} from './channels';

export type ChannelLookup = (query: { channel?: string; videoId?: string }) => Promise<{ channelExists?: boolean; channelName?: string; title?: string; error?: string } | null>;

const DRAG_THRESHOLD = 6;

export class ChannelManager {
  readonly element: HTMLElement;
  private readonly list: HTMLElement;
  private readonly message: HTMLElement;
  private readonly restore: HTMLElement;
  private readonly tabs: HTMLElement;
  private readonly cards: HTMLElement;
  private tab = OPTIONAL_REGIONS[0]!.key;
  private editing: string | null = null;
  private channels: LiveChannel[] = [];
  private readonly onStorage = (e: StorageEvent) => { if (e.key === LIVE_CHANNELS_KEY || e.key === null) this.reload(); };

  constructor(private readonly variant: Variant, private readonly lookup: ChannelLookup, private readonly storage: Storage = localStorage) {
    this.list = h('ol', { className: 'lc-list', 'aria-label': t('components.liveNews.currentChannels') });
    this.message = h('div', { className: 'lc-message', role: 'status', hidden: true });
    this.restore = h('button', { type: 'button', className: 'lc-restore', hidden: true, onclick: () => this.apply((list) => [...list, ...defaultChannels(this.variant).filter((d) => !list.some((c) => c.id === d.id)).map((d) => ({ ...d }))]) }, t('components.liveNews.restoreDefaults'));
    this.tabs = h('div', { className: 'lc-tabs', role: 'tablist' });
    this.cards = h('div', { className: 'lc-cards' });
    const input = h('input', { type: 'text', className: 'lc-add-input', placeholder: t('components.liveNews.handlePlaceholder'), 'aria-label': t('components.liveNews.handleOrUrl') });
    const nameInput = h('input', { type: 'text', className: 'lc-add-name', placeholder: t('components.liveNews.displayNameOptional'), 'aria-label': t('components.liveNews.displayName') });
    const add = h('button', { type: 'submit', className: 'lc-add-btn' }, t('components.liveNews.addChannel'));
    const form = h('form', { className: 'lc-add' }, h('label', null, t('components.liveNews.handleOrUrl')), input, nameInput, add);
    form.addEventListener('submit', (e) => { e.preventDefault(); void this.addCustom(input, nameInput, add); });
    this.element = h('div', { className: 'live-channels-manager' },
      h('h2', null, t('components.liveNews.manage')), this.message, this.list, this.restore,
      h('h3', null, t('components.liveNews.availableChannels')), this.tabs, this.cards, h('h3', null, t('components.liveNews.customChannel')), form);
    window.addEventListener('storage', this.onStorage);
    this.reload();
  }

  destroy(): void {
    window.removeEventListener('storage', this.onStorage);
  }

  reload(): void {
    this.channels = loadChannels(this.storage, this.variant);
    this.render();
  }

  private say(text: string): void {
    this.message.hidden = !text;
    this.message.textContent = text;
  }

  private apply(change: ChannelChange): boolean {
    const result = changeChannels(this.storage, this.variant, change);
    this.channels = result.channels;
    this.say(result.error ?? '');
    this.render();
    return !result.error;
  }

  private render(): void {
    this.list.replaceChildren(...this.channels.map((c, i) => this.row(c, i)));
    this.restore.hidden = defaultChannels(this.variant).every((d) => this.channels.some((c) => c.id === d.id));
    const counts = (r: (typeof OPTIONAL_REGIONS)[number]) => r.channels.filter((c) => this.channels.some((x) => x.id === c.id)).length;
    this.tabs.replaceChildren(...OPTIONAL_REGIONS.map((r) => h('button', {
      type: 'button', role: 'tab', className: `lc-tab${r.key === this.tab ? ' active' : ''}`, 'aria-selected': String(r.key === this.tab), dataset: { region: r.key },
      onclick: () => { this.tab = r.key; this.render(); },
    }, counts(r) ? `${t(r.labelKey)} (${counts(r)})` : t(r.labelKey))));
    const region = OPTIONAL_REGIONS.find((r) => r.key === this.tab)!;
    this.cards.replaceChildren(...region.channels.map((c) => {
      const added = this.channels.some((x) => x.id === c.id);
      return h('button', {
        type: 'button', className: `lc-card${added ? ' added' : ''}`, dataset: { channel: c.id }, disabled: added,
        onclick: () => this.apply(appendChange({ ...c })),
      }, h('span', { className: 'lc-initials' }, initialsOf(c.name)), h('span', { className: 'lc-card-name' }, c.name), h('span', { className: 'lc-card-handle' }, c.handle), h('span', { className: 'lc-card-mark' }, added ? '✓' : '+'));
    }));
  }

  private row(c: LiveChannel, index: number): HTMLElement {
    const row = h('li', { className: 'lc-row', dataset: { channel: c.id }, tabIndex: 0 });
    if (this.editing === c.id) {
      const custom = !isBuiltIn(c.id) && c.handle !== '@video';
      const handle = custom ? h('input', { type: 'text', className: 'lc-edit-handle', value: c.handle, placeholder: t('components.liveNews.editHandlePlaceholder') }) : null;
      const name = h('input', { type: 'text', className: 'lc-edit-name', value: c.name, placeholder: t('components.liveNews.displayNameOptional') });
      row.append(handle ?? '', name,
        h('button', { type: 'button', className: 'lc-remove', onclick: () => { this.editing = null; this.apply(removeChange(c.id)); } }, t('components.liveNews.remove')),
        h('button', { type: 'button', className: 'lc-save', onclick: () => { if (this.apply(renameChange(c.id, name.value, handle ? handle.value : null))) { this.editing = null; this.render(); } } }, t('components.liveNews.save')),
        h('button', { type: 'button', className: 'lc-cancel', onclick: () => { this.editing = null; this.say(''); this.render(); } }, t('components.liveNews.cancel')));
      return row;
    }
    row.append(
      h('span', { className: 'lc-grip', 'aria-hidden': 'true' }, '⋮⋮'),
      h('span', { className: 'lc-name' }, c.name), h('span', { className: 'lc-handle' }, c.handle),
      h('button', { type: 'button', className: 'lc-up', 'aria-label': t('components.liveNews.moveUp', { name: c.name }), disabled: index === 0, onclick: () => this.apply(moveChange(c.id, this.channels[index - 1]?.id ?? null)) }, '▲'),
      h('button', { type: 'button', className: 'lc-down', 'aria-label': t('components.liveNews.moveDown', { name: c.name }), disabled: index === this.channels.length - 1, onclick: () => this.apply(moveChange(c.id, this.channels[index + 2]?.id ?? null)) }, '▼'));
    row.addEventListener('click', (e) => {
      if ((e.target as Element).closest('button, input') || row.dataset.dragged) { delete row.dataset.dragged; return; }
      this.editing = c.id;
      this.render();
    });
    row.addEventListener('pointerdown', (e) => this.startDrag(e, row, c.id));
    return row;
  }

  private startDrag(down: PointerEvent, row: HTMLElement, id: string): void {
    if (down.button !== 0 || (down.target as Element).closest('button, input') || this.editing) return;
    let dragging = false;
    const move = (e: PointerEvent) => {
      if (!dragging && Math.abs(e.clientY - down.clientY) < DRAG_THRESHOLD) return;
      if (!dragging) { dragging = true; row.classList.add('dragging'); row.setPointerCapture?.(down.pointerId); }
    };
    const up = (e: PointerEvent) => {
      row.removeEventListener('pointermove', move);
      row.removeEventListener('pointerup', up);
      row.removeEventListener('pointercancel', up);
      if (!dragging) return;
      row.classList.remove('dragging');
      row.dataset.dragged = '1';
      const rows = [...this.list.querySelectorAll<HTMLElement>('.lc-row')].filter((r) => r !== row);
      const before = rows.find((r) => { const box = r.getBoundingClientRect(); return e.clientY < box.top + box.height / 2; });
      this.apply(moveChange(id, before?.dataset.channel ?? null));
    };
    row.addEventListener('pointermove', move);
    row.addEventListener('pointerup', up);
    row.addEventListener('pointercancel', up);
  }

  private async addCustom(input: HTMLInputElement, nameInput: HTMLInputElement, button: HTMLButtonElement): Promise<void> {
    input.setCustomValidity('');
    const parsed = parseChannelInput(input.value);
    const typedName = nameInput.value.trim();
    if (parsed.kind === 'invalid') {
      input.setCustomValidity(t('components.liveNews.invalidHandle'));
      input.title = t('components.liveNews.invalidHandle');
      input.reportValidity?.();
      return;
    }
    button.disabled = true;
    button.textContent = t('components.liveNews.verifying');
    try {
      if (parsed.kind === 'video') {
        const id = `custom-vid-${parsed.videoId}`;
        if (this.channels.some((c) => c.id === id)) { this.say(t('components.liveNews.videoAlreadyListed')); return; }
        const info = typedName ? null : await this.lookup({ videoId: parsed.videoId }).catch(() => null);
        const name = typedName || info?.channelName || info?.title || `Video ${parsed.videoId}`;
        this.apply(appendChange({ id, name: name.slice(0, 100), handle: '@video', fallbackVideoId: parsed.videoId, useFallbackOnly: true }));
      } else {
        const id = customIdFor(parsed.handle);
        if (this.channels.some((c) => c.id === id)) { this.say(t('components.liveNews.alreadyListed', { handle: parsed.handle })); return; }
        let info: Awaited<ReturnType<ChannelLookup>> = null;
        try {
          info = await this.lookup({ channel: parsed.handle });
        } catch (error) {
          console.warn('[LiveChannels] YouTube validation failed, allowing add:', error);
        }
        if (info && info.channelExists === false && !info.error) {
          input.setCustomValidity(t('components.liveNews.channelNotFound'));
          input.title = t('components.liveNews.channelNotFound');
          input.reportValidity?.();
          return;
        }
        this.apply(appendChange({ id, name: (typedName || info?.channelName || parsed.handle).slice(0, 100), handle: parsed.handle }));
      }
      input.value = '';
      nameInput.value = '';
    } finally {
      button.disabled = false;
      button.textContent = t('components.liveNews.addChannel');
    }
  }
}
