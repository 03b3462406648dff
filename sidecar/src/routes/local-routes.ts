// Sidecar-only administration paths used by the settings window and the runtime configuration.
import { validationError } from '../http/reply';
import { checkSecretFormat } from '../local/secret-checks';
import { SECRET_PROBES } from '../local/secret-probes';
import { SUPPORTED_SECRET_KEYS, isSecretName } from '../local/secrets';
import type { Route } from './types';

const keyViolation = [{ field: 'key', description: `must be one of ${SUPPORTED_SECRET_KEYS.join(', ')}` }];

const envUpdate: Route = {
  path: '/api/local-env-update',
  method: 'POST',
  async handle({ values, services }) {
    const key = values.key as string;
    if (!isSecretName(key)) throw validationError(keyViolation);
    // The route table has already refused a value that is neither text nor null; null or blank removes the key.
    services.secrets.set(key, typeof values.value === 'string' ? values.value : null);
    services.log.info(`secret ${key} ${services.secrets.has(key) ? 'updated' : 'removed'}`);
    return { json: { ok: true, key, configured: services.secrets.has(key) } };
  },
};

const validateSecret: Route = {
  path: '/api/local-validate-secret',
  method: 'POST',
  async handle({ values }) {
    const key = values.key as string;
    if (!isSecretName(key)) throw validationError(keyViolation);
    const value = typeof values.value === 'string' ? values.value.trim() : '';
    const format = checkSecretFormat(key, value);
    const probe = SECRET_PROBES[key];
    if (!format.valid || !probe) return { json: format };
    return { json: await probe(value, (values.context as Record<string, unknown> | undefined) ?? {}) };
  },
};

const debugState: Route = {
  path: '/api/local-debug-toggle',
  method: 'GET',
  async handle({ services }) {
    return { json: { verboseMode: services.settings.verboseMode } };
  },
};

const debugToggle: Route = {
  path: '/api/local-debug-toggle',
  method: 'POST',
  async handle({ services }) {
    services.settings.verboseMode = !services.settings.verboseMode;
    services.log.verbose = services.settings.verboseMode;
    services.settings.save();
    services.log.info(`verbose logging ${services.settings.verboseMode ? 'on' : 'off'}`);
    return { json: { verboseMode: services.settings.verboseMode } };
  },
};

const trafficList: Route = {
  path: '/api/local-traffic-log',
  method: 'GET',
  async handle({ services }) {
    return { json: { entries: services.traffic.list() } };
  },
};

const trafficClear: Route = {
  path: '/api/local-traffic-log',
  method: 'DELETE',
  async handle({ services }) {
    services.traffic.clear();
    return { status: 204 };
  },
};

export const localRoutes: Route[] = [envUpdate, validateSecret, debugState, debugToggle, trafficList, trafficClear];
