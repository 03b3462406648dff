// The travel-advisory and outbreak feeds, in request order. Addresses are the publishers' public feeds; the
// ECDC topic numbers and the embassy alert paths are the ones those sites list today and may move.
export type AdvisoryLevel = 'do-not-travel' | 'reconsider' | 'caution' | 'normal' | 'info';
export type IssuerCode = 'US' | 'AU' | 'NZ' | 'UK' | 'EU' | 'INT';
export type LevelRule = 'us-levels' | 'keywords' | AdvisoryLevel;

export interface AdvisoryFeed {
  name: string;
  sourceCountry: IssuerCode;
  url: string;
  /** How entries get their level; none gives every entry "info". */
  levelRule?: LevelRule;
  /** The country every entry of the feed concerns. */
  targetCountry?: string;
}

const embassy = (name: string, host: string, targetCountry: string): AdvisoryFeed => ({
  name: `US Embassy ${name}`, sourceCountry: 'US', url: `https://${host}.usembassy.gov/category/alert/feed/`, targetCountry,
});
const ecdc = (name: string, term: number): AdvisoryFeed => ({ name: `ECDC ${name}`, sourceCountry: 'EU', url: `https://www.ecdc.europa.eu/en/taxonomy/term/${term}/feed` });

export const ADVISORY_FEEDS: readonly AdvisoryFeed[] = [
  { name: 'US State Dept', sourceCountry: 'US', url: 'https://travel.state.gov/_res/rss/TAsTWs.xml', levelRule: 'us-levels' },
  { name: 'AU Smartraveller', sourceCountry: 'AU', url: 'https://www.smartraveller.gov.au/countries/documents/index.rss', levelRule: 'keywords' },
  { name: 'AU DNT', sourceCountry: 'AU', url: 'https://www.smartraveller.gov.au/countries/documents/do-not-travel.rss', levelRule: 'do-not-travel' },
  { name: 'AU Reconsider', sourceCountry: 'AU', url: 'https://www.smartraveller.gov.au/countries/documents/reconsider-your-need-to-travel.rss', levelRule: 'reconsider' },
  { name: 'NZ MFAT', sourceCountry: 'NZ', url: 'https://www.safetravel.govt.nz/news/feed', levelRule: 'keywords' },
  { name: 'UK FCDO', sourceCountry: 'UK', url: 'https://www.gov.uk/foreign-travel-advice.atom' },
  embassy('Thailand', 'th', 'TH'),
  embassy('UAE', 'ae', 'AE'),
  embassy('Germany', 'de', 'DE'),
  embassy('Ukraine', 'ua', 'UA'),
  embassy('Mexico', 'mx', 'MX'),
  embassy('India', 'in', 'IN'),
  embassy('Pakistan', 'pk', 'PK'),
  embassy('Colombia', 'co', 'CO'),
  embassy('Poland', 'pl', 'PL'),
  embassy('Bangladesh', 'bd', 'BD'),
  embassy('Italy', 'it', 'IT'),
  embassy('Dominican Republic', 'do', 'DO'),
  embassy('Myanmar', 'mm', 'MM'),
  { name: 'CDC Travel Notices', sourceCountry: 'US', url: 'https://wwwnc.cdc.gov/travel/rss/notices.xml' },
  ecdc('Epidemiological Updates', 1310),
  ecdc('Threats Report', 1505),
  ecdc('Risk Assessments', 1295),
  ecdc('Avian Influenza', 323),
  ecdc('Publications', 1244),
  { name: 'WHO News', sourceCountry: 'INT', url: 'https://www.who.int/rss-feeds/news-english.xml' },
  { name: 'WHO Africa Emergencies', sourceCountry: 'INT', url: 'https://www.afro.who.int/rss/emergencies.xml' },
];
