// Format checks for each supported key before it is stored. A format check only rejects values that can never
// work (blank, the settings window's mask, spaces inside, wrong scheme); live checks are in secret-probes.ts.
import { validateSecret } from '../../../ui/services/runtime-features';
import type { SecretName } from './secrets';

export interface SecretCheck {
  valid: boolean;
  message: string;
  /** False when the key could not be checked (provider unreachable, rate limited): keep it, but say so. */
  verified?: boolean;
}

const FORMAT_ONLY = 'Format looks right (no live check for this key)';

export function checkSecretFormat(name: SecretName, value: string): SecretCheck {
  const trimmed = value.trim();
  // The second relay address takes the same schemes as the first.
  const shared = validateSecret(name === 'VITE_WS_RELAY_URL' ? 'WS_RELAY_URL' : name, trimmed);
  if (!shared.valid) return { valid: false, message: shared.hint ?? 'Invalid value' };
  if (trimmed.length > 2048) return { valid: false, message: 'Value is too long (at most 2048 characters)' };
  if (/(_URL)$/.test(name) || name === 'OLLAMA_MODEL') return { valid: true, message: FORMAT_ONLY };
  if (/\s/.test(trimmed)) return { valid: false, message: 'Keys contain no spaces; paste the key exactly as the provider shows it' };
  if (/[^\x21-\x7e]/.test(trimmed)) return { valid: false, message: 'Keys contain only plain ASCII characters' };
  if (name === 'FRED_API_KEY' && !/^[a-z0-9]{32}$/.test(trimmed)) {
    return { valid: false, message: 'A FRED key is 32 lower-case letters and digits' };
  }
  if (trimmed.length < 8) return { valid: false, message: 'Too short to be a key' };
  return { valid: true, message: FORMAT_ONLY };
}
