import './styles/main.css';
import './windows/settings/settings.css';
import { bootDocument } from './app/bootstrap';
import { registerWindowStarter } from './app/window-registry';
import { startSettingsWindow } from './windows/settings/settings-window';

registerWindowStarter('settings', startSettingsWindow);
void bootDocument('settings');
