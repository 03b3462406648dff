// Plugs the world clock panel into the shell; its module loads when the panel first comes into view.
import { registerLazyPanelFactory } from '../app/app-modules';

registerLazyPanelFactory('world-clock', async ({ id, title }) => new (await import('./world-clock-panel')).WorldClockPanel({ id, title }));
