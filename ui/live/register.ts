// Plugs the live news and live webcams panels into the shell (every variant but the positive one).
import { registerLazyPanelFactory, registerPanelFactory } from '../app/app-modules';
import { SITE_VARIANT } from '../app/variant';
import { LiveNewsPanel } from './live-news-panel';
import { lookupChannel } from './register-window';

registerPanelFactory('live-news', ({ id, title }) => (SITE_VARIANT === 'happy' ? null : new LiveNewsPanel(id, title, SITE_VARIANT, lookupChannel)));
// The webcam wall sits below the fold: its module loads when it comes into view.
if (SITE_VARIANT !== 'happy') {
  registerLazyPanelFactory('live-webcams', async ({ id, title }) => new (await import('./live-webcams-panel')).LiveWebcamsPanel(id, title));
}
