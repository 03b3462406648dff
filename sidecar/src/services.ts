// The long-lived parts of the server, created once at start and handed to every route.
import type { ServerConfig } from './config';
import type { AdapterModule } from './adapters/registry';
import type { Logger } from './local/logger';
import type { SecretStore } from './local/secrets';
import type { SidecarSettings } from './local/settings';
import type { TrafficLog } from './local/traffic-log';
import type { FeedDigestService } from './news/digest';

export interface Services {
  config: ServerConfig;
  log: Logger;
  secrets: SecretStore;
  traffic: TrafficLog;
  settings: SidecarSettings;
  news: FeedDigestService;
  /** Provider adapters by the API path they answer. */
  adapters: Map<string, AdapterModule>;
  /** All adapter modules, for hydration and key changes. */
  adapterModules: AdapterModule[];
}
