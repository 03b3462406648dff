// The one open pop-up: placed beside the click inside the window, closed by its button, Escape or an outside click.
import { popupHtml, type PopupRequest } from './popup-kinds';
import { hotspotQuery, liveIntelHtml, searchDocuments, type DocumentSearch } from './hotspot-intel';
import './popup.css';

const WIDTH = 380;
/** At or below this window width the pop-up is a bottom sheet. */
export const SHEET_MAX_WIDTH = 768;
/** A sheet dragged down this far closes; less snaps back. */
export const SHEET_CLOSE_DRAG = 96;

/** Where a box of this height goes for a click at (x, y) in window coordinates. */
export function placePopup(x: number, y: number, height: number, winW: number, winH: number): { left: number; top: number } {
  let left = x + 20;
  if (left > winW - WIDTH - 20) left = Math.max(10, x - WIDTH - 20);
  let top: number;
  if (winH - 50 - y >= height) top = y + 10;
  else if (y - 60 >= height) top = y - height - 10;
  else top = 60;
  top = Math.max(60, top);
  if (winH - height - 50 > 60) top = Math.min(top, winH - height - 50);
  return { left, top };
}

export class MapPopup {
  private box: HTMLElement | null = null;
  private armTimer: ReturnType<typeof setTimeout> | null = null;
  private advisories: Record<string, unknown>[] = [];
  private repairShips: Record<string, unknown>[] = [];
  private onClose: (() => void) | undefined;
  private readonly onKey = (e: KeyboardEvent) => { if (e.key === 'Escape') this.hide(); };
  private readonly onOutside = (e: Event) => {
    if (this.box && !this.box.contains(e.target as Node)) this.hide();
  };

  constructor(private readonly container: HTMLElement, onClose?: () => void, private readonly search: DocumentSearch = searchDocuments) {
    this.onClose = onClose;
  }

  isOpen(): boolean { return this.box !== null; }

  /** Called every time the open pop-up closes, however it was closed. */
  setOnClose(cb: (() => void) | undefined): void { this.onClose = cb; }

  /** Cable advisories and repair ships, kept for the cable pop-ups until replaced. */
  setCableActivity(advisories: Record<string, unknown>[], repairShips: Record<string, unknown>[]): void {
    this.advisories = Array.isArray(advisories) ? advisories : [];
    this.repairShips = Array.isArray(repairShips) ? repairShips : [];
  }

  show(request: PopupRequest): void {
    this.hide();
    if (request.type === 'cable') {
      const id = request.data.id;
      request = { ...request, data: { advisories: this.advisories.filter((a) => a.cableId === id), repairShips: this.repairShips.filter((r) => r.cableId === id), ...request.data } };
    }
    const html = popupHtml(request);
    if (!html) return;
    const box = document.createElement('div');
    box.className = `map-popup map-popup-${request.type}`;
    box.setAttribute('role', 'dialog');
    box.innerHTML = html; // built from escaped values and sanitised links only (popup-kinds.ts)
    if (window.innerWidth <= SHEET_MAX_WIDTH) this.placeSheet(box);
    else this.placeBeside(box, request);
    box.querySelector('.popup-close')?.addEventListener('click', () => this.hide());
    this.box = box;
    // armed a tick later, so the click that opened the pop-up does not also close it
    this.armTimer = setTimeout(() => {
      this.armTimer = null;
      document.addEventListener('keydown', this.onKey);
      document.addEventListener('mousedown', this.onOutside, true);
      document.addEventListener('touchstart', this.onOutside, true);
    }, 0);
  }

  /**
   * Fills the open hotspot pop-up's live block from the document search. A result that arrives after the
   * pop-up closed, or after another pop-up took its place, is dropped.
   */
  async loadHotspotGdeltContext(hotspot: { keywords?: readonly string[] }): Promise<void> {
    const block = this.box?.querySelector<HTMLElement>('.hotspot-live-intel .live-intel-body');
    if (!block) return;
    let html: string;
    try {
      html = liveIntelHtml(await this.search(hotspotQuery(hotspot.keywords), 8, '48h'));
    } catch {
      html = liveIntelHtml('error');
    }
    if (block.isConnected) block.innerHTML = html; // escaped values and sanitised links only (hotspot-intel.ts)
  }

  private placeBeside(box: HTMLElement, request: PopupRequest): void {
    // measured first, rendered hidden off screen
    box.style.cssText = `position:fixed;width:${WIDTH}px;left:-9999px;top:0;visibility:hidden;z-index:1000`;
    document.body.append(box);
    const rect = this.container.getBoundingClientRect();
    const { left, top } = placePopup(rect.left + request.x, rect.top + request.y, box.offsetHeight, window.innerWidth, window.innerHeight);
    box.style.left = `${left}px`;
    box.style.top = `${top}px`;
    box.style.visibility = '';
  }

  private placeSheet(box: HTMLElement): void {
    box.classList.add('map-popup-sheet');
    box.style.cssText = 'position:fixed;left:0;right:0;bottom:0;max-height:70vh;z-index:1000';
    const handle = document.createElement('div');
    handle.className = 'popup-sheet-handle';
    handle.setAttribute('aria-label', 'Close');
    box.prepend(handle);
    document.body.append(box);
    let startY: number | null = null;
    let dragged = 0;
    handle.addEventListener('pointerdown', (e) => { startY = e.clientY; dragged = 0; handle.setPointerCapture?.(e.pointerId); });
    handle.addEventListener('pointermove', (e) => {
      if (startY === null) return;
      dragged = Math.max(0, e.clientY - startY);
      box.style.transform = `translateY(${dragged}px)`;
    });
    handle.addEventListener('pointerup', () => {
      if (startY === null) return;
      startY = null;
      if (dragged >= SHEET_CLOSE_DRAG) this.hide();
      else if (dragged > 0) box.style.transform = '';
      else this.hide(); // a tap on the handle
    });
  }

  hide(): void {
    if (this.armTimer) { clearTimeout(this.armTimer); this.armTimer = null; }
    document.removeEventListener('keydown', this.onKey);
    document.removeEventListener('mousedown', this.onOutside, true);
    document.removeEventListener('touchstart', this.onOutside, true);
    if (!this.box) return;
    this.box.remove();
    this.box = null;
    this.onClose?.();
  }
}
