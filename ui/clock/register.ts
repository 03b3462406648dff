// Plugs the world clock panel into the shell.
import { registerPanelFactory } from '../app/app-modules';
import { WorldClockPanel } from './world-clock-panel';

registerPanelFactory('world-clock', ({ id, title }) => new WorldClockPanel({ id, title }));
