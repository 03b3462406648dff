// The embedded player page the live-news panel loads in a frame from this loopback origin (the video site
// refuses to embed in pages without an http origin). It relays play/mute commands from the panel and reports
// readiness, errors and mute changes back with window messages.
import { randomBytes } from 'node:crypto';
import { validationError } from '../http/reply';
import type { Route } from '../routes/types';

const VIDEO_ID = /^[A-Za-z0-9_-]{10,12}$/;
const QUALITIES = ['small', 'medium', 'large', 'hd720', 'hd1080', 'hd1440', 'hd2160', 'highres'];

function page(videoId: string, autoplay: boolean, mute: boolean, quality: string | null, nonce: string): string {
  const config = JSON.stringify({ videoId, autoplay, mute, quality }).replace(/</g, '\\u003c');
  return `<!doctype html>
<html><head><meta charset="utf-8"><title>Player</title>
<style>html,body,#player{margin:0;width:100%;height:100%;background:#000;overflow:hidden}</style></head>
<body><div id="player"></div>
<script nonce="${nonce}">
const cfg = ${config};
let player = null;
const tell = (msg) => { try { window.parent.postMessage(msg, '*'); } catch (e) {} };
window.onYouTubeIframeAPIReady = () => {
  player = new YT.Player('player', {
    videoId: cfg.videoId,
    playerVars: { autoplay: cfg.autoplay ? 1 : 0, mute: cfg.mute ? 1 : 0, playsinline: 1, rel: 0, modestbranding: 1 },
    events: {
      onReady: (e) => { if (cfg.quality) e.target.setPlaybackQuality(cfg.quality); tell({ type: 'yt-ready' }); },
      onError: (e) => tell({ type: 'yt-error', code: e.data }),
    },
  });
  let lastMuted = cfg.mute;
  setInterval(() => {
    if (!player || typeof player.isMuted !== 'function') return;
    const muted = player.isMuted();
    if (muted !== lastMuted) { lastMuted = muted; tell({ type: 'yt-mute-state', muted }); }
  }, 500);
};
window.addEventListener('message', (event) => {
  if (event.source !== window.parent || !player || !event.data || typeof event.data.type !== 'string') return;
  const t = event.data.type;
  if (t === 'play') player.playVideo();
  else if (t === 'pause') player.pauseVideo();
  else if (t === 'mute') player.mute();
  else if (t === 'unmute') player.unMute();
});
</script>
<script nonce="${nonce}" src="https://www.youtube.com/iframe_api"></script>
</body></html>`;
}

export const youtubeEmbedRoute: Route = {
  path: '/api/youtube-embed',
  method: 'GET',
  access: 'public',
  async handle({ values }) {
    const videoId = values.videoId as string;
    const violations = [];
    if (!VIDEO_ID.test(videoId)) violations.push({ field: 'videoId', description: 'must be 10 to 12 letters, digits, "_" or "-"' });
    const vq = (values.vq as string | undefined) ?? null;
    if (vq !== null && !QUALITIES.includes(vq)) violations.push({ field: 'vq', description: `must be one of ${QUALITIES.join(', ')}` });
    if (violations.length) throw validationError(violations);
    const nonce = randomBytes(16).toString('base64');
    const csp = [
      "default-src 'none'",
      `script-src 'nonce-${nonce}' https://www.youtube.com https://s.ytimg.com`,
      'frame-src https://www.youtube.com https://www.youtube-nocookie.com',
      "style-src 'unsafe-inline'",
      'img-src https: data:',
      'connect-src https://www.youtube.com',
      'frame-ancestors orvane://localhost http://127.0.0.1:* http://localhost:*',
    ].join('; ');
    return {
      body: page(videoId, values.autoplay !== '0', values.mute !== '0', vq, nonce),
      contentType: 'text/html; charset=utf-8',
      headers: { 'content-security-policy': csp, 'cache-control': 'no-store', 'referrer-policy': 'strict-origin-when-cross-origin' },
    };
  },
};
