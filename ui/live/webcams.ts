// The live city cameras of the "Live Webcams" panel and its region filter. Camera streams on the video site
// are replaced now and then: a stale video id shows the site's own "unavailable" picture in that cell only.
import { t } from '../i18n';

export interface WebcamFeed {
  id: string;
  city: string;
  country: string;
  region: WebcamRegion;
  /** Channel publishing the stream ("@" + name). */
  handle: string;
  videoId: string;
}

export type WebcamRegion = 'iran' | 'middle-east' | 'europe' | 'americas' | 'asia';
export type WebcamFilter = WebcamRegion | 'all';

const feed = (id: string, city: string, country: string, region: WebcamRegion, handle: string, videoId: string): WebcamFeed =>
  ({ id, city, country, region, handle, videoId });

export const WEBCAM_FEEDS: readonly WebcamFeed[] = [
  feed('iran-tehran', 'Tehran', 'Iran', 'iran', '@IranIntl', 'Lb7nOOF2NfU'),
  feed('iran-telaviv', 'Tel Aviv', 'Israel', 'iran', '@IsraelLiveCam', 'gmtlJ_m2r5A'),
  feed('iran-jerusalem', 'Jerusalem', 'Israel', 'iran', '@JerusalemLive', 'JHwwZRH2wz8'),
  feed('iran-multicam', 'Middle East', 'Multi', 'iran', '@LiveNOWfox', '4E-iFtUM2kk'),
  feed('jerusalem', 'Jerusalem', 'Israel', 'middle-east', '@TheWesternWallLive', '77akujLn4k8'),
  feed('tehran', 'Tehran', 'Iran', 'middle-east', '@TehranLiveCam', '-zGuR1qVKrU'),
  feed('tel-aviv', 'Tel Aviv', 'Israel', 'middle-east', '@TelAvivBeachCam', '1Ua1aFf3xgk'),
  feed('mecca', 'Mecca', 'Saudi Arabia', 'middle-east', '@SaudiQuranTv', 'rjsv6ytb7kk'),
  feed('kyiv', 'Kyiv', 'Ukraine', 'europe', '@KyivLiveCam', '-Q7FuPINDjA'),
  feed('odessa', 'Odessa', 'Ukraine', 'europe', '@OdessaLive', 'e2gC37ILQmk'),
  feed('paris', 'Paris', 'France', 'europe', '@PagesLive', 'OzYp4NRZlwQ'),
  feed('st-petersburg', 'St. Petersburg', 'Russia', 'europe', '@SPbLiveCam', 'CjtIYbmVfck'),
  feed('london', 'London', 'United Kingdom', 'europe', '@EarthCam', 'Lxqcg1qt0XU'),
  feed('washington', 'Washington DC', 'United States', 'americas', '@EarthCam', '1wV9lLe14aU'),
  feed('new-york', 'New York', 'United States', 'americas', '@EarthCam', '4qyZLflp-sI'),
  feed('los-angeles', 'Los Angeles', 'United States', 'americas', '@VeniceVeniceBeach', 'EO_1LWqsCNE'),
  feed('miami', 'Miami', 'United States', 'americas', '@EarthCam', '5YCajRjvWCg'),
  feed('taipei', 'Taipei', 'Taiwan', 'asia', '@JackyWuTaipei', 'z_fY1pj1VBw'),
  feed('shanghai', 'Shanghai', 'China', 'asia', '@SkylineWebcams', '76EwqI5XZIc'),
  feed('tokyo', 'Tokyo', 'Japan', 'asia', '@TokyoLiveCam4K', '4pu9sF5Qssw'),
  feed('seoul', 'Seoul', 'South Korea', 'asia', '@UNvillage_live', '-JhoMGoAfFc'),
  feed('sydney', 'Sydney', 'Australia', 'asia', '@WebcamSydney', '7pcL-0Wo77U'),
];

// The label is read when the toolbar is drawn: the language is chosen after this module loads.
const filter = (key: WebcamFilter, labelKey: string) => ({ key, get label() { return t(`components.liveWebcams.filters.${labelKey}`); } });

/** Toolbar order and labels of the region filter. */
export const WEBCAM_FILTERS: readonly { readonly key: WebcamFilter; readonly label: string }[] = [
  filter('iran', 'iran'), filter('all', 'all'), filter('middle-east', 'middleEast'),
  filter('europe', 'europe'), filter('americas', 'americas'), filter('asia', 'asia'),
];

/** "All" shows one camera from each of four hot spots rather than the first four of the list. */
const ALL_GRID = ['jerusalem', 'tehran', 'kyiv', 'washington'];
export const GRID_SIZE = 4;

export const feedsOf = (filter: WebcamFilter): WebcamFeed[] =>
  filter === 'all' ? [...WEBCAM_FEEDS] : WEBCAM_FEEDS.filter((f) => f.region === filter);

export const gridFeeds = (filter: WebcamFilter): WebcamFeed[] =>
  filter === 'all' ? ALL_GRID.map((id) => WEBCAM_FEEDS.find((f) => f.id === id)!) : feedsOf(filter).slice(0, GRID_SIZE);

/** The active feed after a change of region: kept when the region holds it, else the region's first. */
export const activeAfterFilter = (filter: WebcamFilter, activeId: string): WebcamFeed => {
  const feeds = feedsOf(filter);
  return feeds.find((f) => f.id === activeId) ?? feeds[0]!;
};
