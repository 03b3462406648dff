// The "Live News" panel: a channel switcher, a player started on demand (the local API's embed page inside
// the desktop app), the offline and embed-error states, and the channel manager in a modal. The channel list
// follows changes made in the live-channels window through storage events.
import { getStreamQuality } from '../app/ai-flow-settings';
import { h } from '../app/dom';
import { Panel } from '../app/panel';
import { isDesktopRuntime, tryInvokeHost } from '../runtime/host-bridge';
import { getLocalApiPort } from '../runtime/api-routing';
import type { Variant } from '../app/variant';
import { t } from '../i18n';
import { ChannelManager, type ChannelLookup } from './channel-manager';
import { type LiveChannel, LIVE_CHANNELS_KEY, isValidVideoId, loadChannels } from './channels';

const LOOKUP_TTL_MS = 300_000;
const BOT_CHECK_MS = 15_000;
/** A playing stream is the most expensive thing on the page: it stops after this long without input. */
export const IDLE_PAUSE_MS = 300_000;
const INPUT_EVENTS = ['mousedown', 'keydown', 'scroll', 'touchstart', 'mousemove'] as const;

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
  private frame: HTMLIFrameElement | null = null;
  private botTimer: ReturnType<typeof setTimeout> | undefined;
  private renderToken = 0;
  private started = false;
  private readonly lookups = new Map<string, { at: number; videoId: string | null }>();
  private readonly onStorage = (e: StorageEvent) => { if (e.key === LIVE_CHANNELS_KEY) this.refreshChannelsFromStorage(); };
  private readonly onMessage = (e: MessageEvent) => this.handleMessage(e);
  private idleTimer: ReturnType<typeof setTimeout> | undefined;
  private pausedForIdle = false;
  private readonly onInput = () => this.noteInput();

  constructor(id: string, title: string, private readonly variant: Variant, private readonly lookup: ChannelLookup) {
    super({ id, title, className: 'live-news-panel', trackActivity: false });
    this.switcher = h('div', { className: 'live-switcher', role: 'toolbar' });
    this.player = h('div', { className: 'live-news-player' });
    this.setContentNodes(this.switcher, this.player);
    window.addEventListener('storage', this.onStorage);
    window.addEventListener('message', this.onMessage);
    for (const type of INPUT_EVENTS) window.addEventListener(type, this.onInput, { passive: true, capture: true });
    this.refreshChannelsFromStorage();
  }

  /** Input restarts the idle clock and brings back a player stopped for idleness. */
  private noteInput(): void {
    clearTimeout(this.idleTimer);
    if (this.pausedForIdle) {
      this.pausedForIdle = false;
      void this.startPlayer();
    }
    this.idleTimer = setTimeout(() => this.pauseForIdle(), IDLE_PAUSE_MS);
  }

  private pauseForIdle(): void {
    if (!this.frame) return;
    this.destroyFrame();
    this.pausedForIdle = true;
    this.player.replaceChildren(h('div', { className: 'live-paused' }, 'Paused'));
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
      ...this.channels.map((c) => h('button', {
        type: 'button', className: `live-channel-btn${c.id === this.active?.id ? ' active' : ''}`, dataset: { channel: c.id },
        onclick: () => this.switchChannel(c),
      }, c.name)),
      h('button', { type: 'button', className: 'live-settings-btn', title: t('components.liveNews.channelSettings'), 'aria-label': t('components.liveNews.channelSettings'), onclick: () => this.openManager() }, '⚙'));
  }

  private renderLazyStart(): void {
    this.player.replaceChildren(h('div', { className: 'live-lazy' },
      h('div', null, this.active?.name ?? ''),
      h('button', { type: 'button', className: 'live-load-btn', onclick: () => void this.startPlayer() }, 'Load Player')));
  }

  private switchChannel(channel: LiveChannel): void {
    if (channel.id === this.active?.id && this.started) return;
    this.active = channel;
    this.renderSwitcher();
    void this.startPlayer();
  }

  private async resolveVideo(channel: LiveChannel): Promise<string | null> {
    if (channel.useFallbackOnly) return channel.fallbackVideoId ?? null;
    const cached = this.lookups.get(channel.handle);
    if (cached && Date.now() - cached.at < LOOKUP_TTL_MS) return cached.videoId ?? channel.fallbackVideoId ?? null;
    try {
      const answer = (await this.lookup({ channel: channel.handle })) as { videoId?: unknown } | null;
      const videoId = typeof answer?.videoId === 'string' && isValidVideoId(answer.videoId) ? answer.videoId : null;
      this.lookups.set(channel.handle, { at: Date.now(), videoId });
      return videoId ?? channel.fallbackVideoId ?? null;
    } catch (error) {
      console.warn(`[LiveNews] Failed to fetch live info for ${channel.handle}`, error);
      return channel.fallbackVideoId ?? null;
    }
  }

  async startPlayer(): Promise<void> {
    const channel = this.active;
    if (!channel) return;
    this.started = true;
    const token = ++this.renderToken;
    const button = [...this.switcher.querySelectorAll<HTMLElement>('.live-channel-btn')].find((b) => b.dataset.channel === channel.id);
    button?.classList.add('loading');
    this.player.replaceChildren(h('div', { className: 'live-loading' }, `${channel.name}…`));
    const videoId = await this.resolveVideo(channel);
    button?.classList.remove('loading');
    if (token !== this.renderToken) return;
    button?.classList.toggle('offline', !videoId);
    if (!videoId || !isValidVideoId(videoId)) {
      this.destroyFrame();
      this.player.replaceChildren(h('div', { className: 'live-offline' },
        h('div', { 'aria-hidden': 'true' }, '📺'), h('p', null, t('components.liveNews.notLive', { name: channel.name })),
        h('button', { type: 'button', onclick: () => void this.startPlayer() }, 'Retry')));
      return;
    }
    this.renderEmbed(channel, videoId);
  }

  private renderEmbed(channel: LiveChannel, videoId: string): void {
    this.destroyFrame();
    const desktop = isDesktopRuntime();
    const frame = h('iframe', {
      src: embedUrl(videoId, { desktop, port: getLocalApiPort(), quality: getStreamQuality() }),
      title: `${channel.name} live feed`, allow: 'autoplay; encrypted-media; picture-in-picture; fullscreen', allowfullscreen: true,
      referrerpolicy: 'strict-origin-when-cross-origin',
    });
    this.frame = frame;
    this.player.replaceChildren(frame);
    if (desktop) this.botTimer = setTimeout(() => this.showBotCheck(channel, videoId), BOT_CHECK_MS);
  }

  private handleMessage(event: MessageEvent): void {
    if (!isEmbedMessage(event, this.frame, getLocalApiPort())) return;
    const data = event.data as { type?: unknown; code?: unknown } | null;
    if (data?.type === 'yt-ready') {
      clearTimeout(this.botTimer);
      this.frame?.contentWindow?.postMessage({ type: 'play' }, event.origin);
    } else if (data?.type === 'yt-error' && this.active) {
      clearTimeout(this.botTimer);
      const code = Number(data.code) || 0;
      const name = this.active.name;
      this.destroyFrame();
      this.player.replaceChildren(h('div', { className: 'live-offline' },
        h('p', null, t('components.liveNews.cannotEmbed', { name, code })),
        h('a', { href: `https://www.youtube.com/${encodeURIComponent(this.active.handle).replace(/%40/g, '@')}`, target: '_blank', rel: 'noopener noreferrer' }, 'Open on YouTube')));
    }
  }

  private showBotCheck(channel: LiveChannel, videoId: string): void {
    this.destroyFrame();
    this.player.replaceChildren(h('div', { className: 'live-offline' },
      h('div', { 'aria-hidden': 'true' }, '⚠️'), h('p', null, t('components.liveNews.botCheck', { name: channel.name })),
      h('button', { type: 'button', onclick: () => { void tryInvokeHost('open_youtube_login'); } }, 'Sign in to YouTube'),
      h('button', { type: 'button', onclick: () => this.renderEmbed(channel, videoId) }, 'Retry'),
      h('a', { href: `https://www.youtube.com/watch?v=${videoId}`, target: '_blank', rel: 'noopener noreferrer' }, 'Open on YouTube')));
  }

  private destroyFrame(): void {
    clearTimeout(this.botTimer);
    if (this.frame) {
      this.frame.src = 'about:blank';
      this.frame.remove();
      this.frame = null;
    }
  }

  private openManager(): void {
    if (document.querySelector('.live-channels-modal-overlay')) return;
    const manager = new ChannelManager(this.variant, this.lookup);
    const close = () => { manager.destroy(); overlay.remove(); this.refreshChannelsFromStorage(); };
    const overlay = h('div', { className: 'live-channels-modal-overlay' },
      h('div', { className: 'live-channels-modal', role: 'dialog', 'aria-modal': 'true' },
        h('button', { type: 'button', className: 'live-channels-modal-close', 'aria-label': 'Close', onclick: close }, '×'), manager.element));
    overlay.addEventListener('click', (e) => { if (e.target === overlay) close(); });
    document.body.append(overlay);
  }

  override destroy(): void {
    window.removeEventListener('storage', this.onStorage);
    window.removeEventListener('message', this.onMessage);
    for (const type of INPUT_EVENTS) window.removeEventListener(type, this.onInput, { capture: true });
    clearTimeout(this.idleTimer);
    this.destroyFrame();
    super.destroy();
  }
}
