// Category of a positive-news headline: the four GNN section feeds give theirs, other headlines by phrase.
import type { HappyCategory } from './types';

const BY_SOURCE: Record<string, HappyCategory> = {
  'GNN Science': 'science-health', 'GNN Health': 'science-health', 'GNN Animals': 'nature-wildlife', 'GNN Heroes': 'humanity-kindness',
};

const PHRASES: [HappyCategory, string[]][] = [
  ['science-health', ['clinical trial', 'study finds', 'researchers', 'scientists', 'breakthrough', 'discovery', 'cure', 'vaccine', 'treatment', 'medical', 'therapy', 'cancer', 'disease']],
  ['nature-wildlife', ['endangered species', 'conservation', 'wildlife', 'species', 'marine', 'reef', 'forest', 'whale', 'bird', 'animal']],
  ['climate-wins', ['renewable', 'solar', 'wind energy', 'wind farm', 'electric vehicle', 'emissions', 'carbon', 'clean energy', 'climate', 'green hydrogen']],
  ['innovation-tech', ['robot', 'technology', 'startup', 'invention', 'innovation', 'engineering', '3d print', 'artificial intelligence', ' ai ']],
  ['humanity-kindness', ['volunteer', 'donated', 'charity', 'rescued', 'hero', 'kindness', 'helping', 'community']],
  ['culture-community', [' art ', 'music', 'festival', 'cultural', 'education', 'school', 'library', 'museum']],
];

export function happyCategoryOf(source: string, title: string): HappyCategory {
  const bySource = BY_SOURCE[source];
  if (bySource) return bySource;
  const text = ` ${String(title ?? '').toLowerCase()} `;
  for (const [category, phrases] of PHRASES) if (phrases.some((p) => text.includes(p))) return category;
  return 'humanity-kindness';
}
