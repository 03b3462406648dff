// The live-channels window: the channel manager filling the window's body.
import { registerWindowStarter } from '../app/window-registry';
import { SITE_VARIANT } from '../app/variant';
import { t } from '../i18n';
import { ChannelManager, type ChannelLookup } from './channel-manager';
import './live.css';

export const lookupChannel: ChannelLookup = async ({ channel, videoId }) => {
  const query = videoId ? `videoId=${encodeURIComponent(videoId)}` : `channel=${encodeURIComponent(channel ?? '')}`;
  const res = await fetch(`/api/youtube/live?${query}`);
  if (!res.ok) throw new Error(`HTTP ${res.status}`);
  return (await res.json()) as Awaited<ReturnType<ChannelLookup>>;
};

export function initLiveChannelsWindow(container?: HTMLElement): ChannelManager {
  const target = container ?? document.getElementById('app')!;
  if (!container) document.title = `${t('components.liveNews.manage')} - Orvane`;
  const manager = new ChannelManager(SITE_VARIANT, lookupChannel);
  target.replaceChildren(manager.element);
  return manager;
}

registerWindowStarter('live-channels', (body) => {
  document.title = `${t('components.liveNews.manage')} - Orvane`;
  initLiveChannelsWindow(body);
});
