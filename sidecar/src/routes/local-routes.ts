// Sidecar-only administration paths used by the settings window and the runtime configuration.
import { validationError } from '../http/reply';
import { checkSecretFormat } from '../local/secret-checks';
import { probeSecret } from '../local/secret-probes';
import { SUPPORTED_SECRET_KEYS, isSecretName } from '../local/secrets';
import { relatedSecretNames } from '../../../ui/services/runtime-features';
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

// Checks a key without storing it: the format first, then the provider's own answer where it offers a cheap
// authenticated request. Only the keys of the same feature are taken from the context; the body is never logged.
const validateSecret: Route = {
  path: '/api/local-validate-secret',
  method: 'POST',
  async handle({ values, services }) {
    const key = values.key as string;
    if (!isSecretName(key)) throw validationError(keyViolation);
    const value = typeof values.value === 'string' ? values.value.trim() : '';
    const format = checkSecretFormat(key, value);
    if (!format.valid) return { json: { ...format, verified: true } };
    const given = (values.context ?? {}) as Record<string, unknown>;
    const context: Record<string, string> = {};
    for (const name of relatedSecretNames(key)) {
      if (typeof given[name] === 'string' && given[name]) context[name] = given[name] as string;
    }
    const probed = await probeSecret(key, value, context, {
      env: process.env,
      allowOrigins: services.config.fetchAllowOrigins,
      stored: (name) => services.secrets.get(name),
    });
    const result = probed ?? { ...format, verified: true };
    services.log.info(`checked ${key}: ${result.valid ? (result.verified === false ? 'not verified' : 'accepted') : 'rejected'}`);
    return { json: result };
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
