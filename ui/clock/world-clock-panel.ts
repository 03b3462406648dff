// The world clock panel: a row per chosen city with its time updated every second, a selection view of check boxes by
// region, and reordering by dragging a row's handle (pointer captured so the drag survives leaving the row).
import { t } from '../i18n';
import { Panel } from '../app/panel';
import { h } from '../app/dom';
import { loadFromStorage, saveToStorage } from '../app/runtime-seam';
import { CITY_BY_ID, CITY_GROUPS, homeCityFor } from './cities';
import { cityTime, dayProgress, formatClock, isDayTime, marketStatus, moveCity, resolveSelection } from './clock-time';
import './world-clock.css';

export const WORLD_CLOCK_CITIES_KEY = 'orvane-world-clock-cities';
const DRAG_THRESHOLD_PX = 8;

interface DragState { id: string; pointerId: number; startY: number; active: boolean; target: string | null; after: boolean }

export class WorldClockPanel extends Panel {
  private selected: string[];
  private readonly homeCity: string | null;
  private selecting = false;
  private drag: DragState | null = null;
  private readonly toggleButton: HTMLButtonElement;
  private readonly timer: ReturnType<typeof setInterval>;
  private readonly now: () => Date;

  constructor(options: { id: string; title: string }, now: () => Date = () => new Date(), systemZone = Intl.DateTimeFormat().resolvedOptions().timeZone) {
    super({ ...options, trackActivity: false, className: 'world-clock-panel' });
    this.now = now;
    this.homeCity = homeCityFor(systemZone);
    this.selected = resolveSelection(loadFromStorage<unknown>(WORLD_CLOCK_CITIES_KEY, null), this.homeCity);
    this.toggleButton = h('button', { type: 'button', className: 'wc-settings-btn', onclick: () => this.toggleSelecting() });
    this.header.append(this.toggleButton);
    this.renderButton();
    this.renderClocks();
    this.timer = setInterval(() => { if (!this.selecting) this.tick(); }, 1000);
  }

  override destroy(): void {
    clearInterval(this.timer);
    super.destroy();
  }

  /** The ids shown, in order (read by tests). */
  getSelection(): readonly string[] { return this.selected; }

  private store(): void { saveToStorage(WORLD_CLOCK_CITIES_KEY, this.selected); }

  private toggleSelecting(): void {
    this.selecting = !this.selecting;
    this.renderButton();
    if (this.selecting) this.renderSelection(); else this.renderClocks();
  }

  private renderButton(): void {
    this.toggleButton.textContent = this.selecting ? '✓' : '⚙';
    this.toggleButton.title = this.selecting ? t('components.worldClock.done') : t('components.worldClock.selectCities');
    this.toggleButton.classList.toggle('wc-active', this.selecting);
  }

  /** Builds a row per chosen city; the tick then updates their texts in place, so a handle under the pointer stays put. */
  renderClocks(): void {
    const now = this.now();
    const rows = this.selected.map((id) => CITY_BY_ID.get(id)).filter((c) => c !== undefined).map((city) => {
      const handle = h('span', { className: 'wc-handle', title: t('components.worldClock.dragToReorder'), 'aria-hidden': 'true' }, '⋮');
      handle.addEventListener('pointerdown', (e) => this.startDrag(e, city.id, handle));
      const home = city.id === this.homeCity;
      const row = h('div', { className: 'wc-row', dataset: { city: city.id } },
        handle,
        h('div', { className: 'wc-place' },
          h('span', { className: 'wc-city' }, home ? '⌂ ' : '', city.city),
          h('span', { className: 'wc-exchange' }, city.label)),
        h('span', { className: 'wc-time' }),
        h('div', { className: 'wc-bar-wrap' }, h('div', { className: 'wc-bar' }), h('span', { className: 'wc-day' })));
      this.updateRow(row, now);
      return row;
    });
    if (rows.length === 0) this.setContentNodes(h('div', { className: 'wc-empty' }, t('components.worldClock.noCities')));
    else this.setContentNodes(h('div', { className: 'wc-list' }, ...rows));
  }

  private tick(): void {
    const now = this.now();
    for (const row of this.content.querySelectorAll<HTMLElement>('.wc-row')) this.updateRow(row, now);
  }

  private updateRow(row: HTMLElement, now: Date): void {
    const city = CITY_BY_ID.get(row.dataset.city ?? '');
    if (!city) return;
    const time = cityTime(city.timeZone, now);
    const day = !!time && isDayTime(time.hour);
    row.classList.toggle('wc-night', !!time && !day);
    row.classList.toggle('wc-home', city.id === this.homeCity);
    const status = time ? marketStatus(city, time) : null;
    let statusEl = row.querySelector<HTMLElement>('.wc-status');
    if (!status) statusEl?.remove();
    else {
      statusEl ??= row.querySelector('.wc-place')!.appendChild(h('span', { className: 'wc-status' }));
      statusEl.className = `wc-status wc-${status.toLowerCase()}`;
      statusEl.textContent = status;
    }
    row.querySelector('.wc-time')!.textContent = time ? formatClock(time) : '--:--:--';
    const bar = row.querySelector<HTMLElement>('.wc-bar')!;
    bar.className = `wc-bar ${day ? 'day' : 'night'}`;
    bar.style.width = `${time ? dayProgress(time) : '0.0'}%`;
    row.querySelector('.wc-day')!.textContent = time ? `${time.weekday} ${time.zoneName}` : '';
  }

  private renderSelection(): void {
    const sections = CITY_GROUPS.map((group) => h('fieldset', { className: 'wc-group' },
      h('legend', null, group.name),
      ...group.ids.map((id) => CITY_BY_ID.get(id)!).map((city) => {
        const box = h('input', { type: 'checkbox', value: city.id, checked: this.selected.includes(city.id) });
        box.addEventListener('change', () => {
          this.selected = box.checked ? [...this.selected.filter((x) => x !== city.id), city.id] : this.selected.filter((x) => x !== city.id);
          this.store();
        });
        return h('label', { className: 'wc-choice' }, box, ` ${city.city} `, h('span', { className: 'wc-exchange' }, city.label));
      })));
    this.setContentNodes(h('div', { className: 'wc-select' }, ...sections));
  }

  private startDrag(e: PointerEvent, id: string, handle: HTMLElement): void {
    if (e.button !== 0) return;
    e.preventDefault();
    this.drag = { id, pointerId: e.pointerId, startY: e.clientY, active: false, target: null, after: false };
    try { handle.setPointerCapture(e.pointerId); } catch { /* a synthetic pointer cannot be captured */ }
    const move = (ev: PointerEvent) => this.moveDrag(ev);
    const end = (ev: PointerEvent) => {
      handle.removeEventListener('pointermove', move);
      handle.removeEventListener('pointerup', end);
      handle.removeEventListener('pointercancel', end);
      this.endDrag(ev.type === 'pointerup');
    };
    handle.addEventListener('pointermove', move);
    handle.addEventListener('pointerup', end);
    handle.addEventListener('pointercancel', end);
  }

  private moveDrag(e: PointerEvent): void {
    const drag = this.drag;
    if (!drag || e.pointerId !== drag.pointerId) return;
    if (!drag.active && Math.abs(e.clientY - drag.startY) < DRAG_THRESHOLD_PX) return;
    drag.active = true;
    const rows = [...this.content.querySelectorAll<HTMLElement>('.wc-row')];
    rows.find((r) => r.dataset.city === drag.id)?.classList.add('wc-dragging');
    this.clearDropMarks();
    // With the pointer captured, the row under it is found by position, not by the event target.
    const over = rows.find((r) => { const b = r.getBoundingClientRect(); return e.clientY >= b.top && e.clientY < b.bottom; });
    drag.target = over && over.dataset.city !== drag.id ? over.dataset.city! : null;
    if (over && drag.target) {
      const b = over.getBoundingClientRect();
      drag.after = e.clientY >= b.top + b.height / 2;
      over.classList.add(drag.after ? 'wc-drop-below' : 'wc-drop-above');
    }
  }

  private endDrag(released: boolean): void {
    const drag = this.drag;
    this.drag = null;
    if (drag?.active && released && drag.target) {
      this.selected = moveCity(this.selected, drag.id, drag.target, drag.after);
      this.store();
    }
    this.renderClocks();
  }

  private clearDropMarks(): void {
    for (const el of this.content.querySelectorAll('.wc-drop-above, .wc-drop-below')) el.classList.remove('wc-drop-above', 'wc-drop-below');
  }
}
