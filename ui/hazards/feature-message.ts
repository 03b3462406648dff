// The text a hazard panel shows when its source needs a key. One place, so it can later come from the runtime
// feature registry instead.
import { t } from '../i18n';

export function notConfiguredMessage(secretName: string): string {
  return t('components.hazards.notConfigured', { key: secretName });
}
