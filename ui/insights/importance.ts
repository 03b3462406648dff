// How important a story is for the AI Insights panel: its source count, the kind of words in its lead title
// (violence, military, unrest, flashpoints, crisis; business words demote), its velocity, an alert, and its age.
// Words match whole ("war" does not match "award" or "software"). Pure.
import { BUSINESS, FLASHPOINT, MILITARY, UNREST, VIOLENCE } from '../news/perspective-scoring';
import type { ClusteredEvent } from '../news/types';

// The story-word lists are the multi-perspective scoring's; crisis words only weigh here.
const WORDS = {
  violence: VIOLENCE, military: MILITARY, unrest: UNREST, flashpoint: FLASHPOINT, demote: BUSINESS,
  crisis: ['crisis', 'emergency', 'catastrophe', 'disaster', 'collapse', 'humanitarian', 'sanctions', 'ultimatum', 'threat', 'retaliation', 'escalation', 'tensions', 'breaking', 'urgent', 'developing', 'exclusive'],
};

type Group = keyof typeof WORDS;
const PATTERNS = Object.fromEntries(
  Object.entries(WORDS).map(([group, words]) => [group, words.map((w) => new RegExp(`(^|[^\\p{L}\\p{N}])${w}(?=$|[^\\p{L}\\p{N}])`, 'u'))]),
) as Record<Group, RegExp[]>;

const count = (group: Group, text: string) => PATTERNS[group].filter((p) => p.test(text)).length;

const VELOCITY_FACTOR: Record<string, number> = { viral: 3, spike: 2.5, elevated: 1.5 };
const HOUR = 3_600_000;

export function getImportanceScore(story: ClusteredEvent, now = Date.now()): number {
  const title = story.primaryTitle.toLowerCase();
  let score = 10 * story.sourceCount;
  const violence = count('violence', title);
  const military = count('military', title);
  const unrest = count('unrest', title);
  const flashpoint = count('flashpoint', title);
  if (violence) score += 100 + 25 * violence;
  if (military) score += 80 + 20 * military;
  if (unrest) score += 70 + 18 * unrest;
  if (flashpoint) score += 60 + 15 * flashpoint;
  if ((violence || unrest) && flashpoint) score *= 1.5;
  const crisis = count('crisis', title);
  if (crisis) score += 30 + 10 * crisis;
  if (count('demote', title)) score *= 0.3;
  score *= VELOCITY_FACTOR[story.velocity?.level ?? 'normal'] ?? 1;
  if (story.isAlert) score += 50;
  // A first-seen date in the future (a fast feed clock) counts as now: the factor never exceeds 1.
  const ageHours = Math.max(0, (now - story.firstSeen.getTime()) / HOUR);
  return score * Math.max(0.5, 1 - ageHours / 12);
}

/** Multi-source, alert, moving or important stories, best first, at most 3 per lead source. */
export function selectTopStories(stories: readonly ClusteredEvent[], limit = 8, now = Date.now()): ClusteredEvent[] {
  const scored = stories
    .map((story) => ({ story, score: getImportanceScore(story, now) }))
    .filter(({ story, score }) => story.sourceCount >= 2 || story.isAlert || (story.velocity && story.velocity.level !== 'normal') || score > 100)
    .sort((a, b) => b.score - a.score);
  const perSource = new Map<string, number>();
  const out: ClusteredEvent[] = [];
  for (const { story } of scored) {
    const n = perSource.get(story.primarySource) ?? 0;
    if (n >= 3) continue;
    perSource.set(story.primarySource, n + 1);
    out.push(story);
    if (out.length >= limit) break;
  }
  return out;
}
