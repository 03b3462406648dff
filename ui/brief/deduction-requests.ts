// Asking the situation deduction panel from elsewhere: the "ov:deduct-context" event, the recent-news block every
// sender's context ends with, and the questions of the panels that send one. Light on purpose: the senders load
// it without the panel's Markdown renderer.
export const DEDUCT_CONTEXT_EVENT = 'ov:deduct-context';

export interface DeductContext { query?: string; geoContext?: string; autoSubmit?: boolean }
export interface HeadlineLike { title: string; source: string }

/** "Recent News:" and one line per headline of the first 15; '' without headlines. */
export function recentNewsBlock(news: readonly HeadlineLike[]): string {
  if (news.length === 0) return '';
  return ['Recent News:', ...news.slice(0, 15).map((n) => `- ${n.title} (${n.source})`)].join('\n');
}

/** The context sent: as typed, with the recent-news block added once. */
export function contextWithNews(context: string, news: readonly HeadlineLike[]): string {
  const trimmed = context.trim();
  const block = recentNewsBlock(news);
  if (!block || trimmed.includes('Recent News:')) return trimmed;
  return trimmed ? `${trimmed}\n\n${block}` : block;
}

/** Deduction panels alive in this document: senders show their buttons only while one listens. */
let listeningPanels = 0;
export const deductionAvailable = () => listeningPanels > 0;
/** Called by a deduction panel when it starts (+1) and when it goes (-1). */
export const countDeductionListener = (delta: 1 | -1) => { listeningPanels = Math.max(0, listeningPanels + delta); };

/**
 * Sends a question to the deduction panel, its context ending with the recent-news block; false (nothing sent)
 * when no panel listens, so a button never fires into the void.
 */
export function requestDeduction(query: string, geoContext: string, news: readonly HeadlineLike[]): boolean {
  if (!deductionAvailable()) return false;
  const detail: DeductContext = { query, geoContext: contextWithNews(geoContext, news), autoSubmit: true };
  document.dispatchEvent(new CustomEvent(DEDUCT_CONTEXT_EVENT, { detail }));
  return true;
}

const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
/** "Mar 5" from "2026-03-05"; the text itself when it is not such a date. */
const shortDay = (date: string) => {
  const m = /^\d{4}-(\d\d)-(\d\d)/.exec(date);
  return m && MONTHS[Number(m[1]) - 1] ? `${MONTHS[Number(m[1]) - 1]} ${Number(m[2])}` : date;
};

/** The question and context of a tech event (conference, earnings date, listing). */
export function techEventDeduction(event: { title: string; type: string; location: string; startDate: string; endDate: string }): { query: string; geoContext: string } {
  const end = event.endDate && event.endDate.slice(0, 10) > event.startDate.slice(0, 10) ? ` - ${shortDay(event.endDate)}` : '';
  return {
    query: `What is the expected impact of the tech event: ${event.title}?`,
    geoContext: `Event details: ${event.title} (${event.type}) taking place from ${shortDay(event.startDate)}${end}. Location: ${event.location || 'Unknown/Virtual'}.`,
  };
}
