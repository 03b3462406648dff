// Plugs the search palette into the App's searchManager slot.
import { registerAppModule } from '../app/app-modules';
import { SearchManager } from './search-manager';

registerAppModule('searchManager', (ctx, callbacks) => new SearchManager(ctx, callbacks));
