// The "Live News" panel: a channel switcher, a player started on demand (a broadcaster's HLS playlist in a video
// element where this engine plays HLS, else the local API's embed page), the offline and embed-error states,
// playback, sound and fullscreen controls, and the channel manager in a modal. The channel list follows
// changes made in the live-channels window through storage events.
import { getStreamQuality } from '../app/ai-flow-settings';
import { h } from '../app/dom';
import { Panel } from '../app/panel';
import { isDesktopRuntime, tryInvokeHost } from '../runtime/host-bridge';
import { getLocalApiPort } from '../runtime/api-routing';
import type { Variant } from '../app/variant';
import { t } from '../i18n';
import { ChannelManager, type ChannelLookup } from './channel-manager';
import { type LiveChannel, LIVE_CHANNELS_KEY, changeChannels, loadChannels, moveChange } from './channels';
import { NativeStream } from './native-stream';
import { PanelFullscreen } from './panel-fullscreen';
import { canPlayHls, streamFor } from './streams';

const LOOKUP_TTL_MS = 300_000;
const BOT_CHECK_MS = 15_000;
/** A playing stream is the most expensive thing on the page: it stops after this long without input. */
export const IDLE_PAUSE_MS = 300_000;
export const INPUT_EVENTS = ['mousedown', 'keydown', 'scroll', 'touchstart', 'mousemove'] as const;
/** The embed page takes 10 to 12 characters (the video site's ids are 11; older test ids are shorter). */
const EMBED_VIDEO_ID = /^[A-Za-z0-9_-]{10,12}$/;
/** Pixels a pressed channel button must travel sideways before it is dragged rather than clicked. */
const DRAG_THRESHOLD = 6;
/** Embed error "not playable in embedded players": worth trying the channel's own fallback video. */
const EMBED_REFUSED = 153;

/** The embed page's address for a video (desktop: the local API; elsewhere the video site's privacy-mode embed). */
export function embedUrl(videoId: string, opts: { desktop: boolean; port: number; quality: string; autoplay?: boolean; mute?: boolean }): string {
  const params = new URLSearchParams({ videoId, autoplay: opts.autoplay === false ? '0' : '1', mute: opts.mute === false ? '0' : '1' });
  if (opts.quality && opts.quality !== 'auto') params.set('vq', opts.quality);
  if (opts.desktop) return `http://localhost:${opts.port}/api/youtube-embed?${params}`;
  return `https://www.youtube-nocookie.com/embed/${encodeURIComponent(videoId)}?autoplay=${params.get('autoplay')}&mute=${params.get('mute')}`;
}

/** Whether a window message comes from our own embed frame on the local API (exact host and port). */
export function isEmbedMessage(event: MessageEvent, frame: HTMLIFrameElement | null, port: number): boolean {
  if (!frame || event.source !== frame.contentWindow) return false;
  return event.origin === `http://localhost:${port}` || event.origin === `http://127.0.0.1:${port}`;
}

export class LiveNewsPanel extends Panel {
  private channels: LiveChannel[] = [];
  private active: LiveChannel | null = null;
  private readonly switcher: HTMLElement;
  private readonly player: HTMLElement;
  private readonly liveButton: HTMLButtonElement;
  private readonly soundButton: HTMLButtonElement;
  private readonly fullscreenButton: HTMLButtonElement;
  private readonly fullscreen: PanelFullscreen;
  /** The user's wishes; `native` reads this object when playback begins. */
  private readonly state = { playing: true, muted: true };
  private frame: HTMLIFrameElement | null = null;
  private native: NativeStream | null = null;
  private currentVideoId: string | null = null;
  private botTimer: ReturnType<typeof setTimeout> | undefined;
  private renderToken = 0;
  private started = false;
  private readonly lookups = new Map<string, { at: number; videoId: string | null }>();
  private readonly streamFailedAt = new Map<string, number>();
  private readonly onStorage = (e: StorageEvent) => { if (e.key === LIVE_CHANNELS_KEY) this.refreshChannelsFromStorage(); };
  private readonly onMessage = (e: MessageEvent) => this.handleMessage(e);
  private idleTimer: ReturnType<typeof setTimeout> | undefined;
  private pausedForIdle = false;
  private readonly onInput = () => this.noteInput();
  private readonly onVisibility = () => this.visibilityChanged();
  private lazyObserver: IntersectionObserver | null = null;
  private idleStart: number | null = null;

  constructor(id: string, title: string, private readonly variant: Variant, private readonly lookup: ChannelLookup) {
    super({ id, title, className: 'live-news-panel', trackActivity: false });
    this.switcher = h('div', { className: 'live-switcher', role: 'toolbar' });
    this.player = h('div', { className: 'live-news-player' });
    this.liveButton = h('button', { type: 'button', className: 'live-indicator', title: t('components.liveNews.togglePlayback'), onclick: () => this.togglePlaying() });
    this.soundButton = h('button', { type: 'button', className: 'live-sound', title: t('components.liveNews.toggleSound'), onclick: () => this.toggleMuted() });
    this.fullscreenButton = h('button', { type: 'button', className: 'live-fullscreen-btn', title: t('components.liveNews.fullscreen'), 'aria-label': t('components.liveNews.fullscreen'), onclick: () => this.fullscreen.toggle() }, '⛶');
    this.fullscreen = new PanelFullscreen(this.element, (on) => {
      this.fullscreenButton.title = t(on ? 'components.liveNews.exitFullscreen' : 'components.liveNews.fullscreen');
      this.fullscreenButton.setAttribute('aria-label', this.fullscreenButton.title);
    });
    this.header.append(h('div', { className: 'live-controls' }, this.liveButton, this.soundButton, this.fullscreenButton));
    this.setContentNodes(this.switcher, this.player);
    window.addEventListener('storage', this.onStorage);
    window.addEventListener('message', this.onMessage);
    document.addEventListener('visibilitychange', this.onVisibility);
    for (const type of INPUT_EVENTS) window.addEventListener(type, this.onInput, { passive: true, capture: true });
    this.renderControls();
    this.refreshChannelsFromStorage();
    this.watchForLazyStart();
  }

  /** Starts the player by itself once a tenth of the panel is on screen and the browser is next idle (1 s at most). */
  private watchForLazyStart(): void {
    if (typeof IntersectionObserver !== 'function') return;
    this.lazyObserver = new IntersectionObserver((entries) => {
      if (this.started || !entries.some((e) => e.isIntersecting && e.intersectionRatio >= 0.1)) return;
      this.stopLazyWatch();
      const start = () => { this.idleStart = null; if (!this.started) void this.startPlayer(); };
      this.idleStart = typeof requestIdleCallback === 'function' ? requestIdleCallback(start, { timeout: 1000 }) : window.setTimeout(start, 1);
    }, { threshold: [0.1] });
    this.lazyObserver.observe(this.element);
  }

  private stopLazyWatch(): void {
    this.lazyObserver?.disconnect();
    this.lazyObserver = null;
  }

  private renderControls(): void {
    this.liveButton.replaceChildren(h('span', { className: 'live-dot', 'aria-hidden': 'true' }), t(this.state.playing && !this.pausedForIdle ? 'components.liveNews.live' : 'components.liveNews.paused'));
    this.liveButton.classList.toggle('paused', !this.state.playing || this.pausedForIdle);
    this.soundButton.textContent = this.state.muted ? '🔇' : '🔊';
    this.soundButton.setAttribute('aria-pressed', String(!this.state.muted));
  }

  private togglePlaying(): void {
    this.state.playing = !this.state.playing;
    if (this.state.playing && !this.frame && !this.native) {
      this.pausedForIdle = false;
      void this.startPlayer();
    }
    this.refresh();
  }

  private toggleMuted(): void {
    this.state.muted = !this.state.muted;
    this.refresh();
  }

  /** Brings the controls and the active player to the state. */
  refresh(): void {
    this.renderControls();
    this.native?.apply(this.state);
    this.sendFrameState();
  }

  private sendFrameState(): void {
    const target = this.frame?.contentWindow;
    const src = this.frame?.getAttribute('src');
    if (!target || !src) return;
    const origin = new URL(src).origin;
    target.postMessage({ type: this.state.playing ? 'play' : 'pause' }, origin);
    target.postMessage({ type: this.state.muted ? 'mute' : 'unmute' }, origin);
  }

  /** Input restarts the idle clock and brings back a player stopped for idleness. */
  private noteInput(): void {
    clearTimeout(this.idleTimer);
    if (this.pausedForIdle) this.resumeFromIdle();
    if (document.visibilityState !== 'hidden') this.idleTimer = setTimeout(() => this.pauseForIdle(), IDLE_PAUSE_MS);
  }

  private resumeFromIdle(): void {
    // a panel the user has hidden stays released until it is shown again
    if (this.element.classList.contains('hidden')) return;
    this.pausedForIdle = false;
    this.renderControls();
    void this.startPlayer();
  }

  private visibilityChanged(): void {
    clearTimeout(this.idleTimer);
    if (document.visibilityState === 'hidden') return;
    if (this.pausedForIdle) this.resumeFromIdle();
    this.idleTimer = setTimeout(() => this.pauseForIdle(), IDLE_PAUSE_MS);
  }

  /** A hidden panel gives its player (and the stream it pulls) back; shown again, it picks up where it was. */
  protected override onShownChange(visible: boolean): void {
    if (!visible) this.pauseForIdle();
    else if (this.pausedForIdle) this.resumeFromIdle();
  }

  private pauseForIdle(): void {
    if (!this.frame && !this.native) return;
    if (!this.state.playing) return;
    this.destroyPlayer();
    this.pausedForIdle = true;
    this.renderControls();
    this.player.replaceChildren(h('div', { className: 'live-paused' }, t('components.liveNews.paused')));
  }

  refreshChannelsFromStorage(): void {
    this.channels = loadChannels(localStorage, this.variant);
    if (!this.active || !this.channels.some((c) => c.id === this.active!.id)) {
      this.active = this.channels[0] ?? null;
      if (this.started) void this.startPlayer();
    } else {
      this.active = this.channels.find((c) => c.id === this.active!.id)!;
    }
    this.renderSwitcher();
    if (!this.started) this.renderLazyStart();
  }

  private renderSwitcher(): void {
    this.switcher.replaceChildren(
      ...this.channels.map((c) => {
        const button = h('button', {
          type: 'button', className: `live-channel-btn${c.id === this.active?.id ? ' active' : ''}`, dataset: { channel: c.id },
          onclick: () => { if (button.dataset.dragged) delete button.dataset.dragged; else this.switchChannel(c); },
        }, c.name);
        button.addEventListener('pointerdown', (e) => this.startDrag(e, button, c.id));
        return button;
      }),
      h('button', { type: 'button', className: 'live-settings-btn', title: t('components.liveNews.channelSettings'), 'aria-label': t('components.liveNews.channelSettings'), onclick: () => this.openManager() }, '⚙'));
  }

  /** Dragging a channel button sideways moves it; the release saves the order and is not a click. */
  private startDrag(down: PointerEvent, button: HTMLElement, id: string): void {
    if (down.button !== 0) return;
    let dragging = false;
    const others = () => [...this.switcher.querySelectorAll<HTMLElement>('.live-channel-btn')].filter((b) => b !== button);
    const move = (e: PointerEvent) => {
      if (!dragging && Math.abs(e.clientX - down.clientX) < DRAG_THRESHOLD) return;
      if (!dragging) { dragging = true; button.classList.add('dragging'); button.setPointerCapture?.(down.pointerId); }
      const under = others().find((b) => { const box = b.getBoundingClientRect(); return e.clientX >= box.left && e.clientX <= box.right; });
      if (!under) return;
      const box = under.getBoundingClientRect();
      under.parentNode!.insertBefore(button, e.clientX < box.left + box.width / 2 ? under : under.nextSibling);
    };
    const up = () => {
      button.removeEventListener('pointermove', move);
      button.removeEventListener('pointerup', up);
      button.removeEventListener('pointercancel', up);
      if (!dragging) return;
      button.classList.remove('dragging');
      button.dataset.dragged = '1';
      const next = button.nextElementSibling as HTMLElement | null;
      this.channels = changeChannels(localStorage, this.variant, moveChange(id, next?.dataset.channel ?? null)).channels;
    };
    button.addEventListener('pointermove', move);
    button.addEventListener('pointerup', up);
    button.addEventListener('pointercancel', up);
  }

  private renderLazyStart(): void {
    this.player.replaceChildren(h('div', { className: 'live-lazy' },
      h('div', null, this.active?.name ?? ''),
      h('button', { type: 'button', className: 'live-load-btn', onclick: () => void this.startPlayer() }, t('components.liveNews.loadPlayer'))));
  }

  private switchChannel(channel: LiveChannel): void {
    if (channel.id === this.active?.id && this.started) return;
    this.active = channel;
    this.renderSwitcher();
    void this.startPlayer();
  }

  private stream(channel: LiveChannel): string | null {
    return streamFor(channel.id, {
      desktop: isDesktopRuntime(), port: getLocalApiPort(), hlsPlayable: canPlayHls(), now: Date.now(), failedAt: this.streamFailedAt,
    });
  }

  private async lookupLiveVideo(channel: LiveChannel): Promise<string | null> {
    const cached = this.lookups.get(channel.handle);
    if (cached && Date.now() - cached.at < LOOKUP_TTL_MS) return cached.videoId;
    try {
      const answer = (await this.lookup({ channel: channel.handle })) as { videoId?: unknown } | null;
      const videoId = typeof answer?.videoId === 'string' && EMBED_VIDEO_ID.test(answer.videoId) ? answer.videoId : null;
      this.lookups.set(channel.handle, { at: Date.now(), videoId });
      return videoId;
    } catch (error) {
      console.warn(`[LiveNews] Failed to fetch live info for ${channel.handle}`, error);
      return null;
    }
  }

  async startPlayer(): Promise<void> {
    const channel = this.active;
    if (!channel) return;
    this.started = true;
    this.stopLazyWatch();
    const token = ++this.renderToken;
    const button = [...this.switcher.querySelectorAll<HTMLElement>('.live-channel-btn')].find((b) => b.dataset.channel === channel.id);
    const stream = this.stream(channel);
    if (stream) {
      button?.classList.remove('offline');
      this.playNative(channel, stream);
      return;
    }
    button?.classList.add('loading');
    this.player.replaceChildren(h('div', { className: 'live-loading' }, `${channel.name}…`));
    const videoId = channel.useFallbackOnly ? (channel.fallbackVideoId ?? null) : ((await this.lookupLiveVideo(channel)) ?? channel.fallbackVideoId ?? null);
    button?.classList.remove('loading');
    if (token !== this.renderToken) return;
    button?.classList.toggle('offline', !videoId);
    if (!videoId || !EMBED_VIDEO_ID.test(videoId)) {
      this.destroyPlayer();
      this.player.replaceChildren(h('div', { className: 'live-offline' },
        h('div', { 'aria-hidden': 'true' }, '📺'), h('p', null, t('components.liveNews.notLive', { name: channel.name })),
        h('button', { type: 'button', onclick: () => void this.startPlayer() }, t('components.liveNews.retry'))));
      return;
    }
    this.renderEmbed(channel, videoId);
  }

  private playNative(channel: LiveChannel, address: string): void {
    this.destroyPlayer();
    const stream = new NativeStream(address, this.state, {
      onError: (error) => {
        console.warn('[LiveNews] HLS error:', error?.code ?? 'unknown', error?.message ?? '');
        this.streamFailedAt.set(channel.id, Date.now());
        if (this.native === stream) this.destroyPlayer();
        if (this.active?.id === channel.id) void this.startPlayer();
      },
      onPlayingChange: (playing) => { this.state.playing = playing; this.renderControls(); },
      onMutedChange: (muted) => { this.state.muted = muted; this.renderControls(); },
    });
    this.native = stream;
    this.player.replaceChildren(stream.element);
    stream.element.title = `${channel.name} live feed`;
  }

  private renderEmbed(channel: LiveChannel, videoId: string): void {
    this.destroyPlayer();
    const desktop = isDesktopRuntime();
    const frame = h('iframe', {
      src: embedUrl(videoId, { desktop, port: getLocalApiPort(), quality: getStreamQuality(), autoplay: this.state.playing, mute: this.state.muted }),
      title: `${channel.name} live feed`, allow: 'autoplay; encrypted-media; picture-in-picture; fullscreen', allowfullscreen: true,
      referrerpolicy: 'strict-origin-when-cross-origin',
    });
    this.frame = frame;
    this.currentVideoId = videoId;
    this.player.replaceChildren(frame);
    if (desktop) this.botTimer = setTimeout(() => this.showBotCheck(channel, videoId), BOT_CHECK_MS);
  }

  private handleMessage(event: MessageEvent): void {
    if (!isEmbedMessage(event, this.frame, getLocalApiPort())) return;
    const data = event.data as { type?: unknown; code?: unknown; muted?: unknown } | null;
    const channel = this.active;
    if (!channel) return;
    if (data?.type === 'yt-ready') {
      clearTimeout(this.botTimer);
      this.sendFrameState();
    } else if (data?.type === 'yt-mute-state' && typeof data.muted === 'boolean') {
      this.state.muted = data.muted;
      this.renderControls();
    } else if (data?.type === 'yt-error') {
      clearTimeout(this.botTimer);
      const code = Number(data.code) || 0;
      const fallback = channel.fallbackVideoId;
      if (code === EMBED_REFUSED && fallback && fallback !== this.currentVideoId && EMBED_VIDEO_ID.test(fallback)) {
        this.renderEmbed(channel, fallback);
        return;
      }
      const videoId = this.currentVideoId;
      this.destroyPlayer();
      this.player.replaceChildren(h('div', { className: 'live-offline' },
        h('p', null, t('components.liveNews.cannotEmbed', { name: channel.name, code })),
        openOnSiteLink(channel, videoId)));
    }
  }

  private showBotCheck(channel: LiveChannel, videoId: string): void {
    this.destroyPlayer();
    this.player.replaceChildren(h('div', { className: 'live-offline live-bot-check' },
      h('div', { 'aria-hidden': 'true' }, '⚠️'), h('p', null, t('components.liveNews.botCheck', { name: channel.name })),
      h('button', { type: 'button', onclick: () => { void tryInvokeHost('open_youtube_login'); } }, t('components.liveNews.signIn')),
      h('button', { type: 'button', onclick: () => this.renderEmbed(channel, videoId) }, t('components.liveNews.retry')),
      openOnSiteLink(channel, videoId)));
  }

  private destroyPlayer(): void {
    clearTimeout(this.botTimer);
    if (this.frame) {
      this.frame.src = 'about:blank';
      this.frame.remove();
      this.frame = null;
    }
    this.native?.destroy();
    this.native = null;
  }

  private openManager(): void {
    if (document.querySelector('.live-channels-modal-overlay')) return;
    const manager = new ChannelManager(this.variant, this.lookup);
    const close = () => { manager.destroy(); overlay.remove(); this.refreshChannelsFromStorage(); };
    const overlay = h('div', { className: 'live-channels-modal-overlay' },
      h('div', { className: 'live-channels-modal', role: 'dialog', 'aria-modal': 'true' },
        h('button', { type: 'button', className: 'live-channels-modal-close', 'aria-label': t('components.liveNews.close'), onclick: close }, '×'), manager.element));
    overlay.addEventListener('click', (e) => { if (e.target === overlay) close(); });
    document.body.append(overlay);
  }

  override destroy(): void {
    window.removeEventListener('storage', this.onStorage);
    window.removeEventListener('message', this.onMessage);
    document.removeEventListener('visibilitychange', this.onVisibility);
    for (const type of INPUT_EVENTS) window.removeEventListener(type, this.onInput, { capture: true });
    clearTimeout(this.idleTimer);
    this.stopLazyWatch();
    if (this.idleStart !== null) {
      if (typeof cancelIdleCallback === 'function') cancelIdleCallback(this.idleStart);
      else clearTimeout(this.idleStart);
    }
    this.fullscreen.exit();
    this.destroyPlayer();
    super.destroy();
  }
}

/** "Open on YouTube": the video's page when there is one, else the channel's. */
function openOnSiteLink(channel: LiveChannel, videoId: string | null): HTMLAnchorElement {
  const href = videoId && EMBED_VIDEO_ID.test(videoId)
    ? `https://www.youtube.com/watch?v=${videoId}`
    : `https://www.youtube.com/${encodeURIComponent(channel.handle).replace(/%40/g, '@')}`;
  return h('a', { href, target: '_blank', rel: 'noopener noreferrer' }, t('components.liveNews.openOnYouTube'));
}
