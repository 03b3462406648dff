// The "Live Webcams" panel: city cameras by region, four in a grid or one at a time. Frames exist only while
// the panel is on screen and the user is active (a dozen playing streams would otherwise run unseen); on the
// desktop the grid's frames start one after another so their players do not all load at once.
import { STREAM_QUALITY_EVENT, getStreamQuality } from '../app/ai-flow-settings';
import { h } from '../app/dom';
import { Panel } from '../app/panel';
import { getLocalApiPort } from '../runtime/api-routing';
import { isDesktopRuntime } from '../runtime/host-bridge';
import { IDLE_PAUSE_MS, INPUT_EVENTS, embedUrl } from './live-news-panel';
import { PanelFullscreen } from './panel-fullscreen';
import { t } from '../i18n';
import { type WebcamFeed, type WebcamFilter, WEBCAM_FILTERS, activeAfterFilter, feedsOf, gridFeeds } from './webcams';

/** Delay between the grid's frames on the desktop (cell n starts n × this after the first). */
export const WEBCAM_STAGGER_MS = 800;

export class LiveWebcamsPanel extends Panel {
  private filter: WebcamFilter = 'iran';
  private view: 'grid' | 'single' = 'grid';
  private active: WebcamFeed = feedsOf('iran')[0]!;
  private readonly toolbar: HTMLElement;
  private readonly stage: HTMLElement;
  private readonly fullscreen: PanelFullscreen;
  private readonly fullscreenButton: HTMLButtonElement;
  private visible = true;
  private idle = false;
  private webcamFrames: HTMLIFrameElement[] = [];
  private staggerTimers: ReturnType<typeof setTimeout>[] = [];
  private idleTimer: ReturnType<typeof setTimeout> | undefined;
  private observer: IntersectionObserver | null = null;
  private readonly onInput = () => this.noteInput();
  private readonly onVisibility = () => this.visibilityChanged();
  private readonly onQuality = () => this.render();

  constructor(id: string, title: string) {
    super({ id, title, className: 'live-webcams-panel', trackActivity: false });
    this.toolbar = h('div', { className: 'webcam-toolbar', role: 'toolbar' });
    this.stage = h('div', { className: 'webcam-stage' });
    this.fullscreenButton = h('button', { type: 'button', className: 'live-fullscreen-btn', title: t('components.liveNews.fullscreen'), 'aria-label': t('components.liveNews.fullscreen'), onclick: () => this.fullscreen.toggle() }, '⛶');
    this.fullscreen = new PanelFullscreen(this.element, (on) => {
      this.fullscreenButton.title = t(on ? 'components.liveNews.exitFullscreen' : 'components.liveNews.fullscreen');
      this.fullscreenButton.setAttribute('aria-label', this.fullscreenButton.title);
    });
    this.header.append(h('div', { className: 'live-controls' }, this.fullscreenButton));
    this.setContentNodes(this.toolbar, this.stage);
    for (const type of INPUT_EVENTS) window.addEventListener(type, this.onInput, { passive: true, capture: true });
    document.addEventListener('visibilitychange', this.onVisibility);
    window.addEventListener(STREAM_QUALITY_EVENT, this.onQuality);
    if (typeof IntersectionObserver === 'function') {
      this.visible = false;
      this.observer = new IntersectionObserver((entries) => {
        const visible = entries.some((e) => e.isIntersecting && e.intersectionRatio >= 0.1);
        if (visible !== this.visible) {
          this.visible = visible;
          this.render();
        }
      }, { threshold: [0, 0.1] });
      this.observer.observe(this.element);
    }
    this.idleTimer = setTimeout(() => this.goIdle(), IDLE_PAUSE_MS);
    this.render();
  }

  private noteInput(): void {
    clearTimeout(this.idleTimer);
    this.idleTimer = setTimeout(() => this.goIdle(), IDLE_PAUSE_MS);
    if (this.idle) {
      this.idle = false;
      this.render();
    }
  }

  private goIdle(): void {
    this.idle = true;
    this.render();
  }

  private visibilityChanged(): void {
    clearTimeout(this.idleTimer);
    if (document.visibilityState === 'hidden') return;
    this.idle = false;
    this.idleTimer = setTimeout(() => this.goIdle(), IDLE_PAUSE_MS);
    this.render();
  }

  private setFilter(filter: WebcamFilter): void {
    this.filter = filter;
    this.active = activeAfterFilter(filter, this.active.id);
    this.render();
  }

  private showView(view: 'grid' | 'single', feed: WebcamFeed = this.active): void {
    this.view = view;
    this.active = feed;
    this.render();
  }

  private render(): void {
    this.clearFrames();
    this.renderToolbar();
    if (this.idle) return this.paused(t('components.liveWebcams.pausedIdle'));
    if (!this.visible) return this.paused(t('components.liveWebcams.paused'));
    if (this.view === 'single') this.renderSingle();
    else this.renderGrid();
  }

  private renderToolbar(): void {
    const button = (label: string, pressed: boolean, className: string, onclick: () => void, data: Record<string, string> = {}) =>
      h('button', { type: 'button', className: `${className}${pressed ? ' active' : ''}`, 'aria-pressed': String(pressed), dataset: data, onclick }, label);
    this.toolbar.replaceChildren(
      h('div', { className: 'webcam-regions' }, ...WEBCAM_FILTERS.map((f) => button(f.label, f.key === this.filter, 'webcam-region-btn', () => this.setFilter(f.key), { region: f.key }))),
      h('div', { className: 'webcam-views' },
        button('▦', this.view === 'grid', 'webcam-view-btn', () => this.showView('grid'), { view: 'grid' }),
        button('▢', this.view === 'single', 'webcam-view-btn', () => this.showView('single'), { view: 'single' })));
    this.toolbar.querySelector('[data-view="grid"]')!.setAttribute('title', t('components.liveWebcams.gridView'));
    this.toolbar.querySelector('[data-view="single"]')!.setAttribute('title', t('components.liveWebcams.singleView'));
  }

  private paused(text: string): void {
    this.stage.replaceChildren(h('div', { className: 'webcam-paused' }, text));
  }

  private renderGrid(): void {
    const desktop = isDesktopRuntime();
    const cells = gridFeeds(this.filter).map((feed) => {
      const slot = h('div', { className: 'webcam-slot' });
      const cell = h('div', { className: 'webcam-cell', dataset: { feed: feed.id } }, slot,
        h('div', { className: 'webcam-label' }, h('span', { className: 'live-dot', 'aria-hidden': 'true' }), feed.city.toUpperCase()),
        desktop ? h('button', { type: 'button', className: 'webcam-expand', onclick: () => this.showView('single', feed) }, t('components.liveWebcams.expand')) : null);
      return { feed, slot, cell };
    });
    this.stage.replaceChildren(h('div', { className: 'webcam-grid' }, ...cells.map((c) => c.cell)));
    cells.forEach(({ feed, slot }, i) => {
      const place = () => { if (this.visible && !this.idle) slot.replaceChildren(this.frameFor(feed)); };
      if (!desktop || i === 0) place();
      else this.staggerTimers.push(setTimeout(place, WEBCAM_STAGGER_MS * i));
    });
  }

  private renderSingle(): void {
    this.stage.replaceChildren(h('div', { className: 'webcam-single' },
      h('div', { className: 'webcam-slot' }, this.frameFor(this.active)),
      h('div', { className: 'webcam-picker' },
        h('button', { type: 'button', className: 'webcam-grid-btn', onclick: () => this.showView('grid') }, t('components.liveWebcams.grid')),
        ...feedsOf(this.filter).map((feed) => h('button', {
          type: 'button', className: `webcam-feed-btn${feed.id === this.active.id ? ' active' : ''}`, dataset: { feed: feed.id },
          'aria-pressed': String(feed.id === this.active.id), onclick: () => this.showView('single', feed),
        }, feed.city)))));
  }

  private frameFor(feed: WebcamFeed): HTMLIFrameElement {
    const frame = h('iframe', {
      src: embedUrl(feed.videoId, { desktop: isDesktopRuntime(), port: getLocalApiPort(), quality: getStreamQuality(), autoplay: true, mute: true }),
      title: t('components.liveWebcams.frameTitle', { city: feed.city }), allow: 'autoplay; encrypted-media; picture-in-picture',
      referrerpolicy: 'strict-origin-when-cross-origin', loading: 'lazy',
    });
    this.webcamFrames.push(frame);
    return frame;
  }

  /** Points every frame at an empty page before removing it, so its player stops at once. */
  private clearFrames(): void {
    for (const timer of this.staggerTimers) clearTimeout(timer);
    this.staggerTimers = [];
    for (const frame of this.webcamFrames) {
      frame.src = 'about:blank';
      frame.remove();
    }
    this.webcamFrames = [];
  }

  override destroy(): void {
    for (const type of INPUT_EVENTS) window.removeEventListener(type, this.onInput, { capture: true });
    document.removeEventListener('visibilitychange', this.onVisibility);
    window.removeEventListener(STREAM_QUALITY_EVENT, this.onQuality);
    this.observer?.disconnect();
    clearTimeout(this.idleTimer);
    this.fullscreen.exit();
    this.clearFrames();
    super.destroy();
  }
}
