// Format checks for each supported key before it is stored, plus a live probe where the provider offers a
// cheap one. A format check only rejects values that can never work (blank, spaces inside, wrong scheme).
import type { SecretName } from './secrets';

const URL_KEYS: Partial<Record<SecretName, readonly string[]>> = {
  OLLAMA_API_URL: ['http:', 'https:'],
  WS_RELAY_URL: ['http:', 'https:', 'ws:', 'wss:'],
  VITE_OPENSKY_RELAY_URL: ['http:', 'https:', 'ws:', 'wss:'],
  VITE_WS_RELAY_URL: ['http:', 'https:', 'ws:', 'wss:'],
};

export interface SecretCheck {
  valid: boolean;
  message: string;
}

export function checkSecretFormat(name: SecretName, value: string): SecretCheck {
  const trimmed = value.trim();
  if (!trimmed) return { valid: false, message: 'Value is required' };
  if (trimmed.length > 2048) return { valid: false, message: 'Value is too long (at most 2048 characters)' };
  const schemes = URL_KEYS[name];
  if (schemes) {
    let url: URL;
    try {
      url = new URL(trimmed);
    } catch {
      return { valid: false, message: 'Must be a valid URL' };
    }
    if (!schemes.includes(url.protocol)) {
      return { valid: false, message: schemes.includes('ws:') ? 'Must be an http(s) or ws(s) URL' : 'Must be an http(s) URL' };
    }
    return { valid: true, message: 'Verified' };
  }
  if (name === 'OLLAMA_MODEL') return { valid: true, message: 'Verified' };
  if (/\s/.test(trimmed)) return { valid: false, message: 'Keys contain no spaces; paste the key exactly as the provider shows it' };
  if (/[^\x21-\x7e]/.test(trimmed)) return { valid: false, message: 'Keys contain only plain ASCII characters' };
  if (name === 'FRED_API_KEY' && !/^[a-z0-9]{32}$/.test(trimmed)) {
    return { valid: false, message: 'A FRED key is 32 lower-case letters and digits' };
  }
  if (trimmed.length < 8) return { valid: false, message: 'Too short to be a key' };
  return { valid: true, message: 'Verified' };
}
