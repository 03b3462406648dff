import './styles/main.css';
import { bootDocument } from './app/bootstrap';
import { registerWindowStarter } from './app/window-registry';
import { startPanelDisplayPage } from './windows/settings/panel-display';

// "?settings=1" on the main document is the small panel-display page; the settings window has its own page.
registerWindowStarter('settings', startPanelDisplayPage);
void bootDocument();
