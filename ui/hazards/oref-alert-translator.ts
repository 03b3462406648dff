// English forms of the civil-defence alerts. At once: the phrase table for titles and descriptions and the
// bundled place-name table for the areas. Better, when a language model is reachable: one request for every
// alert not yet translated, its lines matched back by alert id and kept (200 alerts at most, oldest dropped).
// The request goes through an injected seam that answers null on any trouble, so a missing or failing model
// leaves the immediate form in place.
import { hasHebrew, translateAlert } from './oref-translation';

export interface SirenAlert { id?: string; title?: string; cat?: string; alertDate?: number; data?: string[]; desc?: string }

/** Sends the prompt to the text-translation operation; the model's text, or null when nothing answered. */
export type TranslateRequest = (prompt: string) => Promise<string | null>;
type PlaceNames = { translateLocation(name: string): string };

export const TRANSLATE_INSTRUCTION = 'Translate each line from Hebrew to English. Keep the ALERT/AREAS/DESC labels and IDs exactly as-is. Only translate the text after the colon.';
const MAX_STORED = 200;
// The translate operation reads a bounded text; alerts past this size wait for the next request.
export const MAX_PROMPT_CHARS = 7000;
// A translation that failed is not asked again for a while: each poll would otherwise repeat it, and the
// summary breaker it shares with the news panels would keep tripping.
const FAILED_RETRY_MS = 5 * 60_000;

interface Translated { title?: string; areas?: string[]; desc?: string }

export const needsTranslation = (a: SirenAlert): boolean => hasHebrew(a.title) || hasHebrew(a.desc) || (a.data ?? []).some(hasHebrew);

const line = (text: string | undefined) => (text ?? '').replace(/\s+/g, ' ').trim() || '(none)';

export function translationPrompt(alerts: readonly SirenAlert[]): string {
  const lines = alerts.flatMap((a) => [
    `ALERT[${a.id}]: ${line(a.title)}`, `AREAS[${a.id}]: ${line((a.data ?? []).join(', '))}`, `DESC[${a.id}]: ${line(a.desc)}`,
  ]);
  return [TRANSLATE_INSTRUCTION, ...lines].join('\n');
}

/** The model's lines by alert id; "(none)" and empty values are left out, areas split at commas. */
export function parseTranslation(text: string): Map<string, Translated> {
  const out = new Map<string, Translated>();
  for (const raw of text.split(/\r?\n/)) {
    const m = /^[\s*\-•]*(ALERT|AREAS|DESC)\[([^\]\n]{1,80})\]\s*:\s*(.*)$/.exec(raw);
    if (!m) continue;
    const value = m[3]!.trim();
    if (!value || value === '(none)') continue;
    const entry = out.get(m[2]!) ?? {};
    if (m[1] === 'ALERT') entry.title = value;
    else if (m[1] === 'DESC') entry.desc = value;
    else entry.areas = value.split(',').map((s) => s.trim()).filter(Boolean);
    out.set(m[2]!, entry);
  }
  return out;
}

export class OrefTranslator {
  private readonly stored = new Map<string, Translated>();
  private places: PlaceNames | null = null;
  private placesLoading: Promise<boolean> | null = null;
  private running: Promise<boolean> | null = null;
  private readonly failedAt = new Map<string, number>();

  constructor(
    private readonly request: TranslateRequest,
    private readonly loadPlaces: () => Promise<PlaceNames>,
    private readonly now: () => number = Date.now,
  ) {}

  /** Loads the place-name table once; true when it became available by this call. A failure is retried next call. */
  ensurePlaces(): Promise<boolean> {
    if (this.places) return Promise.resolve(false);
    this.placesLoading ??= this.loadPlaces().then(
      (module) => { this.places = module; return true; },
      () => { console.warn('[OREF] Failed to load location translations, will retry'); this.placesLoading = null; return false; },
    );
    return this.placesLoading;
  }

  /** The best English form known now: the model's where stored, else the immediate form. */
  apply(alert: SirenAlert): SirenAlert {
    const quick = translateAlert(alert);
    const places = this.places;
    const immediate = places ? { ...quick, data: (alert.data ?? []).map((d) => places.translateLocation(d)) } : quick;
    const better = alert.id ? this.stored.get(alert.id) : undefined;
    if (!better) return immediate;
    return {
      ...immediate,
      ...(better.title ? { title: better.title } : {}),
      ...(better.desc ? { desc: better.desc } : {}),
      ...(better.areas?.length ? { data: better.areas } : {}),
    };
  }

  /** One request for the alerts not yet translated; true when new translations were stored. One runs at a time. */
  async translate(alerts: readonly SirenAlert[]): Promise<boolean> {
    while (this.running) await this.running.catch(() => false);
    const now = this.now();
    const pending = alerts.filter((a) => a.id && needsTranslation(a) && !this.stored.has(a.id)
      && now - (this.failedAt.get(a.id) ?? -Infinity) >= FAILED_RETRY_MS);
    const unique = [...new Map(pending.map((a) => [a.id!, a])).values()];
    if (unique.length === 0) return false;
    // The first alert always goes, so one very long alert cannot stall the rest.
    let size = TRANSLATE_INSTRUCTION.length;
    const batch = unique.filter((a, i) => {
      size += translationPrompt([a]).length - TRANSLATE_INSTRUCTION.length;
      return i === 0 || size <= MAX_PROMPT_CHARS;
    });
    const run = this.ask(batch);
    this.running = run;
    try {
      return await run;
    } finally {
      this.running = null;
    }
  }

  private async ask(alerts: SirenAlert[]): Promise<boolean> {
    const text = await this.request(translationPrompt(alerts)).catch(() => null);
    const found = text ? parseTranslation(text) : new Map<string, Translated>();
    let added = false;
    for (const a of alerts) {
      const entry = found.get(a.id!);
      if (!entry) {
        this.failedAt.set(a.id!, this.now());
        continue;
      }
      this.failedAt.delete(a.id!);
      this.stored.set(a.id!, entry);
      added = true;
    }
    while (this.stored.size > MAX_STORED) this.stored.delete(this.stored.keys().next().value as string);
    while (this.failedAt.size > MAX_STORED) this.failedAt.delete(this.failedAt.keys().next().value as string);
    return added;
  }
}
