// The webcam grid inside the desktop app: frames from the local API's embed page, started one after another,
// and an "Expand" button per cell.
import { afterEach, describe, expect, it, vi } from 'vitest';

vi.mock('../runtime/host-bridge', async (original) => ({ ...(await original<typeof import('../runtime/host-bridge')>()), isDesktopRuntime: () => true }));

const { LiveWebcamsPanel, WEBCAM_STAGGER_MS } = await import('./live-webcams-panel');

describe('live webcams on the desktop', () => {
  afterEach(() => { document.body.innerHTML = ''; vi.useRealTimers(); });

  it('starts the grid frames 800 ms apart through the local embed page, and expands a cell into the single view', async () => {
    vi.useFakeTimers();
    const panel = new LiveWebcamsPanel('live-webcams', 'Live Webcams');
    document.body.append(panel.getElement());
    const frames = () => [...panel.getElement().querySelectorAll('iframe')];
    expect(frames()).toHaveLength(1);
    expect(frames()[0]!.getAttribute('src')).toMatch(/^http:\/\/localhost:\d+\/api\/youtube-embed\?videoId=[\w-]{11}&autoplay=1&mute=1$/);
    await vi.advanceTimersByTimeAsync(WEBCAM_STAGGER_MS);
    expect(frames()).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(2 * WEBCAM_STAGGER_MS);
    expect(frames()).toHaveLength(4);

    // a region change before the stagger ends leaves no late frame of the old grid behind
    (panel.getElement().querySelector('[data-region="asia"]') as HTMLButtonElement).click();
    (panel.getElement().querySelector('[data-region="europe"]') as HTMLButtonElement).click();
    await vi.advanceTimersByTimeAsync(3 * WEBCAM_STAGGER_MS);
    expect(frames().map((f) => f.title)).toEqual(['Kyiv live webcam', 'Odessa live webcam', 'Paris live webcam', 'St. Petersburg live webcam']);

    const cells = panel.getElement().querySelectorAll<HTMLElement>('.webcam-cell');
    cells[2]!.querySelector<HTMLButtonElement>('.webcam-expand')!.click();
    expect(frames().map((f) => f.title)).toEqual(['Paris live webcam']);
    expect(panel.getElement().querySelector('.webcam-feed-btn.active')!.textContent).toBe('Paris');
    panel.destroy();
  });
});
