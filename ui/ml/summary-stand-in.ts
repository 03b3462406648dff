// Text-to-text summaries have no model in the worker: their "model" is this extractive stand-in (the first
// headlines of the prompt, cut to two sentences), declared as such by its model name, so the summary chain
// can still end somewhere local.
export const EXTRACTIVE_STAND_IN = 'extractive-stand-in';

/** The extractive stand-in: the first headlines after the prompt's colon, at most two sentences. */
export function extractiveSummary(prompt: string): string {
  // The worker prefixes "summarize: "; an instruction before the headlines ends at its own colon.
  const text0 = prompt.replace(/^summarize:\s*/i, '');
  const body = /^summarize\b/i.test(text0) && text0.includes(': ') ? text0.slice(text0.indexOf(': ') + 2) : text0;
  const sentences = body.split(/(?<=[.!?])\s+/).map((s) => s.trim()).filter(Boolean).slice(0, 2);
  const text = sentences.join(' ');
  return text && !/[.!?]$/.test(text) ? `${text}.` : text;
}
