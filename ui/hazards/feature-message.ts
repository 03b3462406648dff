// "Not configured" texts of the hazard panels come from the runtime feature registry, never from an empty list:
// the registry knows whether the feature is switched off or which key is missing.
import { featureConfigMessage } from '../services/runtime-config';
import type { RuntimeFeatureId } from '../services/runtime-features';

/** The registry's message for a feature that lacks what it needs, or null when it has it. */
export function hazardConfigMessage(feature: RuntimeFeatureId): string | null {
  return featureConfigMessage(feature);
}
