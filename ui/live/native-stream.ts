// A live HLS playlist in a plain video element. It starts muted (engines refuse unmuted autoplay) and takes the
// sound once playback has begun; its own controls report back; a media error is reported once and ends it.
import { h } from '../app/dom';

export interface NativeStreamEvents {
  onError: (error: MediaError | null) => void;
  onPlayingChange: (playing: boolean) => void;
  onMutedChange: (muted: boolean) => void;
}

export class NativeStream {
  readonly element: HTMLVideoElement;
  private failed = false;

  constructor(address: string, state: { playing: boolean; muted: boolean }, private readonly events: NativeStreamEvents) {
    const video = h('video', { className: 'live-native', controls: true, playsInline: true, preload: 'auto' });
    video.setAttribute('playsinline', '');
    video.setAttribute('referrerpolicy', 'no-referrer');
    video.muted = true;
    video.autoplay = state.playing;
    video.addEventListener('error', () => this.fail(video.error));
    // `state` is the panel's live state object: the wish for sound at the moment playback begins counts.
    video.addEventListener('playing', () => { if (!state.muted) video.muted = false; }, { once: true });
    // Echoes of our own play/pause/mute calls report what the panel already holds, so they change nothing.
    video.addEventListener('play', () => events.onPlayingChange(true));
    video.addEventListener('pause', () => { if (!this.failed && !video.ended) events.onPlayingChange(false); });
    video.addEventListener('volumechange', () => { if (video.readyState >= 2) events.onMutedChange(video.muted); });
    video.src = address;
    this.element = video;
  }

  private fail(error: MediaError | null): void {
    if (this.failed) return;
    this.failed = true;
    this.events.onError(error);
  }

  /** Brings the element to the panel's state (after playback has begun: before, it stays muted for autoplay). */
  apply(state: { playing: boolean; muted: boolean }): void {
    const video = this.element;
    if (video.readyState >= 2) video.muted = state.muted;
    if (state.playing && video.paused) video.play()?.catch(() => { /* autoplay refused: the controls stay */ });
    if (!state.playing && !video.paused) video.pause();
  }

  destroy(): void {
    this.failed = true;
    const video = this.element;
    video.pause();
    video.removeAttribute('src');
    video.load();
    video.remove();
  }
}
