// Plugs the live news and live webcams panels into the shell (every variant but the positive one).
import { registerPanelFactory } from '../app/app-modules';
import { SITE_VARIANT } from '../app/variant';
import { LiveNewsPanel } from './live-news-panel';
import { LiveWebcamsPanel } from './live-webcams-panel';
import { lookupChannel } from './register-window';

registerPanelFactory('live-news', ({ id, title }) => (SITE_VARIANT === 'happy' ? null : new LiveNewsPanel(id, title, SITE_VARIANT, lookupChannel)));
registerPanelFactory('live-webcams', ({ id, title }) => (SITE_VARIANT === 'happy' ? null : new LiveWebcamsPanel(id, title)));
