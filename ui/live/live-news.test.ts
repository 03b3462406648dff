import { afterEach, describe, expect, it, vi } from 'vitest';
import { h } from '../app/dom';
import { LIVE_CHANNELS_KEY, loadChannels, saveChannels } from './channels';
import { LiveNewsPanel, embedUrl, isEmbedMessage } from './live-news-panel';
import { DIRECT_STREAMS, FALLBACK_VIDEO_IDS } from './streams';

const flush = () => new Promise((r) => setTimeout(r, 0));

describe('embed page', () => {
  it('addresses the local API on the desktop with the quality, and accepts messages only from its own frame on that exact port', () => {
    expect(embedUrl('Ab3_dE-fG12', { desktop: true, port: 46123, quality: 'hd720' })).toBe('http://localhost:46123/api/youtube-embed?videoId=Ab3_dE-fG12&autoplay=1&mute=1&vq=hd720');
    expect(embedUrl('Ab3_dE-fG12', { desktop: true, port: 46123, quality: 'auto' })).not.toContain('vq=');
    const frame = document.createElement('iframe');
    document.body.append(frame);
    const message = (origin: string, source: unknown) => ({ origin, source }) as MessageEvent;
    expect(isEmbedMessage(message('http://localhost:46123', frame.contentWindow), frame, 46123)).toBe(true);
    expect(isEmbedMessage(message('http://127.0.0.1:46123', frame.contentWindow), frame, 46123)).toBe(true);
    expect(isEmbedMessage(message('http://localhost:461234', frame.contentWindow), frame, 46123)).toBe(false);
    expect(isEmbedMessage(message('http://localhost:46123.evil.example', frame.contentWindow), frame, 46123)).toBe(false);
    expect(isEmbedMessage(message('http://localhost:46123', window), frame, 46123)).toBe(false);
    expect(isEmbedMessage(message('http://localhost:46123', frame.contentWindow), null, 46123)).toBe(false);
  });
});

describe('live news panel', () => {
  afterEach(() => { localStorage.clear(); document.body.innerHTML = ''; vi.restoreAllMocks(); });
  const buttons = (panel: LiveNewsPanel) => [...panel.getElement().querySelectorAll<HTMLElement>('.live-channel-btn')].map((b) => b.dataset.channel);

  it('waits for "Load Player", plays the looked-up live video, and says when a channel is not live', async () => {
    const lookup = vi.fn().mockResolvedValueOnce({ videoId: 'Ab3_dE-fG12' }).mockResolvedValueOnce({ videoId: null });
    const panel = new LiveNewsPanel('live-news', 'Live News', 'full', lookup);
    document.body.append(panel.getElement());
    expect(panel.getElement().querySelector('iframe')).toBeNull();
    (panel.getElement().querySelector('.live-load-btn') as HTMLButtonElement).click();
    await flush();
    expect(lookup).toHaveBeenCalledWith({ channel: '@markets' });
    expect(panel.getElement().querySelector('iframe')!.getAttribute('src')).toContain('Ab3_dE-fG12');
    (panel.getElement().querySelector('[data-channel="cnn"]') as HTMLButtonElement).click();
    await flush();
    expect(panel.getElement().querySelector('iframe')).toBeNull();
    expect(panel.getElement().querySelector('.live-offline')!.textContent).toContain('CNN is not currently live');
    expect(panel.getElement().querySelector('[data-channel="cnn"]')!.classList.contains('offline')).toBe(true);
    panel.destroy();
  });

  it('stops the player after five minutes without input and brings it back on the next input', async () => {
    vi.useFakeTimers();
    try {
      const lookup = vi.fn().mockResolvedValue({ videoId: 'Ab3_dE-fG12' });
      const panel = new LiveNewsPanel('live-news', 'Live News', 'full', lookup);
      document.body.append(panel.getElement());
      (panel.getElement().querySelector('.live-load-btn') as HTMLButtonElement).click();
      await vi.advanceTimersByTimeAsync(0);
      window.dispatchEvent(new Event('mousemove'));
      await vi.advanceTimersByTimeAsync(299_000);
      expect(panel.getElement().querySelector('iframe')).not.toBeNull();
      await vi.advanceTimersByTimeAsync(1_000);
      expect(panel.getElement().querySelector('iframe')).toBeNull();
      expect(panel.getElement().querySelector('.live-paused')!.textContent).toBe('Paused');
      window.dispatchEvent(new Event('keydown'));
      await vi.advanceTimersByTimeAsync(0);
      expect(panel.getElement().querySelector('iframe')).not.toBeNull();
      panel.destroy();
    } finally {
      vi.useRealTimers();
    }
  });

  it('gives its player back while the user hides the panel, ignores input meanwhile, and plays again when shown', async () => {
    const lookup = vi.fn().mockResolvedValue({ videoId: 'Ab3_dE-fG12' });
    const panel = new LiveNewsPanel('live-news', 'Live News', 'full', lookup);
    document.body.append(panel.getElement());
    (panel.getElement().querySelector('.live-load-btn') as HTMLButtonElement).click();
    await flush();
    expect(panel.getElement().querySelector('iframe')).not.toBeNull();
    panel.toggle(false);
    expect(panel.getElement().querySelector('iframe')).toBeNull();
    window.dispatchEvent(new Event('keydown'));
    await flush();
    expect(panel.getElement().querySelector('iframe')).toBeNull();
    panel.toggle(true);
    await flush();
    expect(panel.getElement().querySelector('iframe')!.getAttribute('src')).toContain('Ab3_dE-fG12');
    panel.destroy();
  });

  it('follows the other window: a removed active channel gives way to the first one', async () => {
    const panel = new LiveNewsPanel('live-news', 'Live News', 'full', async () => null);
    document.body.append(panel.getElement());
    saveChannels(localStorage, loadChannels(localStorage, 'full').filter((c) => c.id !== 'bloomberg').reverse());
    window.dispatchEvent(new StorageEvent('storage', { key: LIVE_CHANNELS_KEY }));
    expect(buttons(panel)[0]).toBe('aljazeera');
    expect(panel.getElement().querySelector('.live-channel-btn.active')!.getAttribute('data-channel')).toBe('aljazeera');
    panel.destroy();
  });

  /** A panel showing only `ids`, started (as after "Load Player"). */
  async function startedPanel(ids: string[], lookup = vi.fn().mockResolvedValue({ videoId: 'Ab3_dE-fG12' })) {
    saveChannels(localStorage, loadChannels(localStorage, 'full').filter((c) => ids.includes(c.id)));
    const panel = new LiveNewsPanel('live-news', 'Live News', 'full', lookup);
    document.body.append(h('div', { className: 'grid' }, panel.getElement()));
    (panel.getElement().querySelector('.live-load-btn') as HTMLButtonElement).click();
    await flush();
    return panel;
  }

  it('plays a broadcaster playlist natively where HLS plays; a media error sends the channel to the embed page for the cool-down', async () => {
    vi.spyOn(HTMLMediaElement.prototype, 'canPlayType').mockReturnValue('maybe');
    vi.spyOn(HTMLMediaElement.prototype, 'load').mockImplementation(() => {});
    vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(() => {});
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const lookup = vi.fn().mockResolvedValue({ videoId: null });
    const panel = await startedPanel(['sky', 'dw'], lookup);
    const video = panel.getElement().querySelector('video')!;
    expect(video.getAttribute('src')).toBe(DIRECT_STREAMS.sky);
    expect(video.muted).toBe(true);
    expect(lookup).not.toHaveBeenCalled();

    video.dispatchEvent(new Event('error'));
    await flush();
    expect(panel.getElement().querySelector('video')).toBeNull();
    expect(lookup).toHaveBeenCalledWith({ channel: '@SkyNews' });
    expect(panel.getElement().querySelector('iframe')!.getAttribute('src')).toContain(FALLBACK_VIDEO_IDS.sky);

    // within the cool-down, coming back to the channel does not try the failed stream again
    (panel.getElement().querySelector('[data-channel="dw"]') as HTMLButtonElement).click();
    await flush();
    expect(panel.getElement().querySelector('video')!.getAttribute('src')).toBe(DIRECT_STREAMS.dw);
    (panel.getElement().querySelector('[data-channel="sky"]') as HTMLButtonElement).click();
    await flush();
    expect(panel.getElement().querySelector('video')).toBeNull();
    expect(panel.getElement().querySelector('iframe')).not.toBeNull();
    panel.destroy();
  });

  it('plays the embed page when this engine cannot play HLS', async () => {
    vi.spyOn(HTMLMediaElement.prototype, 'canPlayType').mockReturnValue('');
    const panel = await startedPanel(['sky']);
    expect(panel.getElement().querySelector('video')).toBeNull();
    expect(panel.getElement().querySelector('iframe')!.getAttribute('src')).toContain('Ab3_dE-fG12');
    panel.destroy();
  });

  it('answers embed messages: error 153 tries the fallback video once, other errors link to the video page; mute changes are adopted', async () => {
    const panel = await startedPanel(['bloomberg']);
    const frame = () => panel.getElement().querySelector('iframe');
    const send = (data: unknown) => window.dispatchEvent(new MessageEvent('message', { data, origin: 'http://localhost:46123', source: frame()!.contentWindow }));
    send({ type: 'yt-mute-state', muted: false });
    expect(panel.getElement().querySelector('.live-sound')!.getAttribute('aria-pressed')).toBe('true');
    send({ type: 'yt-error', code: 153 });
    expect(frame()!.getAttribute('src')).toContain(FALLBACK_VIDEO_IDS.bloomberg);
    send({ type: 'yt-error', code: 153 });
    expect(frame()).toBeNull();
    expect(panel.getElement().querySelector('.live-offline p')!.textContent).toBe('Bloomberg cannot be embedded in this app (YouTube 153)');
    expect(panel.getElement().querySelector('.live-offline a')!.getAttribute('href')).toBe(`https://www.youtube.com/watch?v=${FALLBACK_VIDEO_IDS.bloomberg}`);
    panel.destroy();
  });

  it('toggles playback and sound, and goes fullscreen and back to its place with Escape', async () => {
    const panel = await startedPanel(['bloomberg']);
    const el = panel.getElement();
    const grid = el.parentElement!;
    const live = el.querySelector<HTMLButtonElement>('.live-indicator')!;
    expect(live.textContent).toBe('Live');
    live.click();
    expect(live.textContent).toBe('Paused');
    (el.querySelector('.live-sound') as HTMLButtonElement).click();
    expect(el.querySelector('.live-sound')!.getAttribute('aria-pressed')).toBe('true');

    (el.querySelector('.live-fullscreen-btn') as HTMLButtonElement).click();
    expect(el.parentElement).toBe(document.body);
    expect(document.body.lastElementChild).toBe(el);
    expect(el.classList.contains('live-news-fullscreen')).toBe(true);
    expect(document.body.classList.contains('live-news-fullscreen-active')).toBe(true);
    expect(el.querySelector('.live-fullscreen-btn')!.getAttribute('title')).toBe('Exit fullscreen');
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    expect(el.parentElement).toBe(grid);
    expect(document.body.classList.contains('live-news-fullscreen-active')).toBe(false);
    panel.destroy();
  });

  it('dragging a channel button sideways reorders and saves the list, and the release does not switch channel', async () => {
    const lookup = vi.fn().mockResolvedValue({ videoId: 'Ab3_dE-fG12' });
    const panel = await startedPanel(['bloomberg', 'sky', 'dw'], lookup);
    const el = panel.getElement();
    const button = (id: string) => el.querySelector<HTMLElement>(`[data-channel="${id}"]`)!;
    // lay the buttons out 100 px apart (jsdom has no layout)
    ['bloomberg', 'sky', 'dw'].forEach((id, i) => vi.spyOn(button(id), 'getBoundingClientRect').mockReturnValue({ left: i * 100, right: i * 100 + 90, width: 90, top: 0, bottom: 20, height: 20 } as DOMRect));
    const pointer = (type: string, target: HTMLElement, clientX: number) => target.dispatchEvent(new MouseEvent(type, { bubbles: true, button: 0, clientX }));
    const calls = lookup.mock.calls.length;

    pointer('pointerdown', button('bloomberg'), 10);
    pointer('pointermove', button('bloomberg'), 13); // under the threshold: still a press
    expect(buttons(panel)).toEqual(['bloomberg', 'sky', 'dw']);
    pointer('pointermove', button('bloomberg'), 260); // right half of "dw"
    pointer('pointerup', button('bloomberg'), 260);
    button('bloomberg').click();
    await flush();
    expect(buttons(panel)).toEqual(['sky', 'dw', 'bloomberg']);
    expect(loadChannels(localStorage, 'full').map((c) => c.id)).toEqual(['sky', 'dw', 'bloomberg']);
    expect(lookup.mock.calls.length).toBe(calls);
    expect(el.querySelector('.live-channel-btn.active')!.getAttribute('data-channel')).toBe('bloomberg');
    panel.destroy();
  });
});
