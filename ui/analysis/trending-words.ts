// Fixed word lists of the trending keywords (the correlation's topic matching reads the same noise list) and the
// term extraction from one headline. Pure: no DOM, no storage.
import { titleWords } from '../news/clustering';

/** Words never counted as trending terms. */
export const NOISE_WORDS: ReadonlySet<string> = new Set(
  ('ai app api new top big ceo cto update report latest breaking analysis reuters exclusive opinion editorial '
  + 'watch live video photo photos read full source sources according ahead english times post news press media '
  + 'journal morning evening daily weekly monthly newsletter subscribe podcast interview says said tells told calls '
  + 'called makes made takes took gets gives gave goes went comes came puts sets set shows shown finds found keeps '
  + 'kept holds held runs turns turned leads led brings brought starts started moves moved plans planned wants '
  + 'wanted needs needed looks looked works worked tries tried asks asked uses used expects expected reports '
  + 'reported claims claimed warns warned reveals revealed announces announced confirms confirmed denies denied '
  + 'launches launched signs signed faces faced seeks sought hits hit dies died killed kills rises rose falls fell '
  + 'wins won lost ends ended begins began opens opened closes closed raises raised cuts cut adds added drops '
  + 'dropped pushes pushed pulls pulled backs backed blocks blocked passes passed votes voted joins joined leaves '
  + 'left returns returned sends sent urges urged vows vowed pledges pledged rejects rejected approves approved '
  + 'first last next major former still despite amid over under back year years day days week weeks month months '
  + 'time long high low part early late key two three four five million billion percent nearly almost already just '
  + 'even since while during before between again against into through around about much many several second third '
  + 'possible likely least best worst largest biggest smallest highest lowest record global local state states '
  + 'department officials official country countries people group groups plan deal talks move order case house '
  + 'court secretary board control bank power leader leaders government minister president agency market markets '
  + 'company companies world white head side point end line area number issue issues policy security force forces '
  + 'system service services program project effort action support level rate rates price prices trade growth '
  + 'change changes crisis risk impact future history data team member members office sector region regions center '
  + 'role south north east west eastern western southern northern central middle united national international '
  + 'federal say get give go come put take make know think see want look find tell ask use try leave call keep let '
  + 'begin show hear play run help turn start hold bring write provide sit stand lose pay meet include continue '
  + 'learn lead believe feel follow stop speak allow add grow open walk win offer appear buy wait serve die send '
  + 'build stay fall reach remain suggest raise sell require decide develop break happen create 000 100 200 500 per '
  + 'than trading stock earnings finance defi ipo tradingview currency dollar usd investing equity valuation ecb '
  + 'regulation outlook forecast financial com platform block focus today chief basel ongoing higher poised track '
  + 'wall street financialcontent ray msn aol 2025 2026 2027 january february march april may june july august '
  + 'september october november december goldman sachs off here there where when what which who whom this that '
  + 'these those been being have has had having does done doing would could should will shall might must also more '
  + 'most some other only very after with from they them their then now how all each every both few own same such '
  + 'too any well').split(' '),
);

/** Leader names: an entity whenever they stand in a headline as whole words, in any case. */
export const LEADER_NAMES: readonly string[] = [
  'putin', 'zelensky', 'xi jinping', 'biden', 'trump', 'netanyahu', 'khamenei', 'erdogan', 'modi', 'macron', 'scholz',
  'starmer', 'orban', 'milei', 'kim jong un', 'al-sisi',
];

export interface ExtractedTerm {
  /** Lower-cased, trimmed: the key the term is tracked under. */
  key: string;
  display: string;
  entity: boolean;
}

const IDENTIFIER = /\b(CVE-\d{4}-\d{4,}|APT\d+|FIN\d+)\b/gi;
const LEADER_PATTERNS = LEADER_NAMES.map((name) => [name, new RegExp(`(^|[^\\p{L}\\p{N}])${name}(?=$|[^\\p{L}\\p{N}])`, 'iu')] as const);

/** Upper case for CVE, APT and FIN identifiers, lower case otherwise. */
export const displayTermOf = (term: string): string => (/^(cve-|apt\d|fin\d)/i.test(term) ? term.toUpperCase() : term.toLowerCase());

/** A trailing " - Publisher" (short, no sentence punctuation) is the outlet's name, not part of the story. */
export function stripPublisherSuffix(title: string): string {
  const at = title.lastIndexOf(' - ');
  if (at < 0) return title;
  const suffix = title.slice(at + 3).trim();
  return suffix && suffix.length <= 60 && !/[.!?]/.test(suffix) ? title.slice(0, at) : title;
}

/** The terms of one title: its title words and its entities (an entity replaces the word of the same key). */
export function extractTerms(rawTitle: string): ExtractedTerm[] {
  const title = stripPublisherSuffix(String(rawTitle ?? ''));
  const terms = new Map<string, ExtractedTerm>();
  for (const word of titleWords(title)) terms.set(word, { key: word, display: word, entity: false });
  for (const m of title.matchAll(IDENTIFIER)) {
    const key = m[1]!.toLowerCase();
    terms.set(key, { key, display: m[1]!.toUpperCase(), entity: true });
  }
  for (const [name, pattern] of LEADER_PATTERNS) {
    if (pattern.test(title)) terms.set(name, { key: name, display: name, entity: true });
  }
  return [...terms.values()];
}

export const isIdentifierOrLeader = (key: string): boolean =>
  /^(cve-\d{4}-\d{4,}|apt\d+|fin\d+)$/i.test(key) || LEADER_NAMES.includes(key.toLowerCase());
