import { afterEach, describe, expect, it, vi } from 'vitest';
import { LIVE_CHANNELS_KEY, loadChannels, saveChannels } from './channels';
import { LiveNewsPanel, embedUrl, isEmbedMessage } from './live-news-panel';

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
    (panel.getElement().querySelector('[data-channel="sky"]') as HTMLButtonElement).click();
    await flush();
    expect(panel.getElement().querySelector('iframe')).toBeNull();
    expect(panel.getElement().querySelector('.live-offline')!.textContent).toContain('SkyNews is not currently live');
    expect(panel.getElement().querySelector('[data-channel="sky"]')!.classList.contains('offline')).toBe(true);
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

  it('follows the other window: a removed active channel gives way to the first one', async () => {
    const panel = new LiveNewsPanel('live-news', 'Live News', 'full', async () => null);
    document.body.append(panel.getElement());
    saveChannels(localStorage, loadChannels(localStorage, 'full').filter((c) => c.id !== 'bloomberg').reverse());
    window.dispatchEvent(new StorageEvent('storage', { key: LIVE_CHANNELS_KEY }));
    expect(buttons(panel)[0]).toBe('aljazeera');
    expect(panel.getElement().querySelector('.live-channel-btn.active')!.getAttribute('data-channel')).toBe('aljazeera');
    panel.destroy();
  });
});
