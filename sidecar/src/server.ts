// The local API's request pipeline: host check, CORS, token, routing, field checks, handler, one log line.
import { type IncomingMessage, type Server, type ServerResponse, createServer } from 'node:http';
import type { ServerConfig } from './config';
import { ADAPTER_FACTORIES, type AdapterModule } from './adapters/registry';
import { answerPreflight, applyCors, hasValidToken, isLoopbackHost } from './http/access';
import { HttpError, type Reply, drainRequestBody, errorReply, readJsonBody, validationError, writeReply } from './http/reply';
import { checkRequest, fieldsFor } from './http/request-fields';
import { Logger } from './local/logger';
import { SecretStore } from './local/secrets';
import { SidecarSettings } from './local/settings';
import { TrafficLog, redactedTarget } from './local/traffic-log';
import { loadCatalogue } from './news/catalogue';
import { FeedDigestService, fetchFeedDocument } from './news/digest';
import { hlsProxyRoute } from './player/hls-proxy';
import { youtubeEmbedRoute } from './player/youtube-embed';
import { apiTableRoutes } from './routes/api-table';
import { bootstrapRoute } from './routes/bootstrap-route';
import { localRoutes } from './routes/local-routes';
import { modelFolderRoutes } from './llm/model-folder';
import { newsRoutes } from './routes/news-routes';
import type { Route } from './routes/types';
import type { Services } from './services';

const TRAFFIC_EXCLUDED = new Set(['/api/local-traffic-log']);

export function createServices(config: ServerConfig, env: NodeJS.ProcessEnv): Services {
  const log = new Logger();
  const settings = new SidecarSettings(config.dataDir, log);
  log.verbose = settings.verboseMode;
  const catalogue = loadCatalogue(config.feedCatalogueFile);
  const news = new FeedDigestService({
    config,
    catalogue: () => catalogue,
    log,
    apiFeed: async (path) => {
      if (path !== '/api/fwdstart') throw new Error(`unsupported feed path ${path}`);
      return (await fetchFeedDocument(config, config.fwdstartFeedUrl)).text;
    },
  });
  const base = { config, log, settings, news, secrets: new SecretStore(env), traffic: new TrafficLog() };
  const adapterModules: AdapterModule[] = ADAPTER_FACTORIES.map((factory) => factory(base));
  const adapters = new Map<string, AdapterModule>();
  for (const adapter of adapterModules)
    for (const path of Object.keys(adapter.handlers)) {
      // Two adapters answering one path would make the answer depend on registration order.
      const owner = adapters.get(path);
      if (owner) throw new Error(`API path ${path} is answered by both the ${owner.name} and ${adapter.name} adapters`);
      adapters.set(path, adapter);
    }
  base.secrets.onChange((name) => adapterModules.forEach((a) => a.onSecretChange?.(name)));
  return { ...base, adapters, adapterModules };
}

function buildRouteTable(services: Services): Map<string, Map<string, Route>> {
  const table = new Map<string, Map<string, Route>>();
  const add = (route: Route) => {
    const byMethod = table.get(route.path) ?? new Map<string, Route>();
    if (!byMethod.has(route.method)) byMethod.set(route.method, route);
    table.set(route.path, byMethod);
  };
  // Own paths first: where the shared table also lists one of them, the server's declaration stands.
  [...localRoutes, ...modelFolderRoutes, ...newsRoutes, bootstrapRoute, youtubeEmbedRoute, hlsProxyRoute].forEach(add);
  apiTableRoutes(services).forEach(add);
  return table;
}

async function dispatch(
  req: IncomingMessage,
  res: ServerResponse,
  url: URL,
  routes: Map<string, Map<string, Route>>,
  services: Services,
): Promise<Reply> {
  const method = req.method ?? 'GET';
  const byMethod = routes.get(url.pathname);
  const route = byMethod?.get(method === 'HEAD' ? 'GET' : method);
  if (route?.access !== 'public' && !hasValidToken(req, services.config.token)) {
    throw new HttpError(401, 'Missing or wrong access token; ask the desktop host for the current token and retry');
  }
  if (!byMethod) throw new HttpError(404, `Unknown path ${url.pathname}`, { path: url.pathname });
  if (!route) {
    res.setHeader('allow', [...byMethod.keys()].join(', '));
    throw new HttpError(405, `${method} is not supported on ${url.pathname}`, { path: url.pathname });
  }
  let body: unknown = {};
  if (route.method === 'POST') body = await readJsonBody(req, services.config.maxRequestBodyBytes);
  else req.resume();
  const checked = checkRequest(fieldsFor(route.path), { method: route.method, query: url.searchParams, body });
  if (checked.violations.length) throw validationError(checked.violations);
  return route.handle({ req, res, url, values: checked.values, body, config: services.config, services });
}

export function createLocalApiServer(services: Services): Server {
  const routes = buildRouteTable(services);
  const server = createServer(async (req, res) => {
    const started = performance.now();
    let url: URL;
    try {
      url = new URL(req.url ?? '/', 'http://127.0.0.1');
    } catch {
      url = new URL('http://127.0.0.1/');
    }
    res.setHeader('x-content-type-options', 'nosniff');
    let status: number;
    try {
      if (!isLoopbackHost(req)) throw new HttpError(403, 'This server answers loopback host names only');
      if (req.method === 'OPTIONS') {
        status = answerPreflight(req, res);
      } else {
        if (!applyCors(req, res)) throw new HttpError(403, 'Origin not allowed');
        status = writeReply(res, await dispatch(req, res, url, routes, services));
      }
    } catch (err) {
      if (!(err instanceof HttpError)) services.log.error(`${url.pathname} failed: ${(err as Error).stack ?? err}`);
      const httpError = err instanceof HttpError ? err : new HttpError(500, 'Internal error in the local API; see local-api.log');
      if (res.headersSent) {
        res.destroy();
        status = httpError.status;
      } else {
        if (httpError.closeConnection) {
          await drainRequestBody(req);
          res.setHeader('connection', 'close');
        } else req.resume();
        status = writeReply(res, errorReply(httpError));
      }
    }
    const durationMs = Math.round(performance.now() - started);
    const target = redactedTarget(url, services.secrets.allValues());
    if (!TRAFFIC_EXCLUDED.has(url.pathname)) {
      services.traffic.record({ timestamp: new Date().toISOString(), method: req.method ?? '', path: target, status, durationMs });
    }
    services.log.info(`${req.method} ${services.log.verbose ? target : url.pathname} ${status} ${durationMs}ms`);
  });
  server.requestTimeout = 60_000;
  server.headersTimeout = 15_000;
  return server;
}
