// Geopolitical hubs that give headlines a location, and `locateHeadline` over their keywords. Pure data.
import { matchesKeyword, tokenizeTitle } from './word-match';

export type HubType = 'capital' | 'conflict' | 'strategic' | 'organization';
export type HubTier = 'critical' | 'major' | 'notable';

export interface GeoHub {
  id: string; name: string; region: string; country: string; lat: number; lon: number;
  type: HubType; tier: HubTier; keywords: string[];
}

type Row = [string, string, string, string, number, number, HubTier, string];
const NA = 'North America', EU = 'Europe', ME = 'Middle East', AS = 'Asia', AF = 'Africa', LA = 'Latin America', OC = 'Oceania';

const CAPITALS: Row[] = [
  ['washington', 'Washington DC', NA, 'USA', 38.9072, -77.0369, 'critical', 'washington|white house|pentagon|state department|congress|capitol hill|biden|trump'],
  ['moscow', 'Moscow', EU, 'Russia', 55.7558, 37.6173, 'critical', 'moscow|kremlin|putin|russia|lavrov'],
  ['beijing', 'Beijing', AS, 'China', 39.9042, 116.4074, 'critical', 'beijing|china|xi jinping|chinese government|ccp'],
  ['brussels', 'Brussels', EU, 'Belgium', 50.8503, 4.3517, 'major', 'brussels|european union|european commission|eu summit'],
  ['london', 'London', EU, 'United Kingdom', 51.5074, -0.1278, 'major', 'london|downing street|westminster|uk government|starmer'],
  ['jerusalem', 'Jerusalem', ME, 'Israel', 31.7683, 35.2137, 'critical', 'jerusalem|israel|netanyahu|knesset|idf'],
  ['telaviv', 'Tel Aviv', ME, 'Israel', 32.0853, 34.7818, 'major', 'tel aviv'],
  ['haifa', 'Haifa', ME, 'Israel', 32.794, 34.9896, 'notable', 'haifa'],
  ['dimona', 'Dimona', ME, 'Israel', 31.0686, 35.0333, 'notable', 'dimona'],
  ['tehran', 'Tehran', ME, 'Iran', 35.6892, 51.389, 'critical', 'tehran|iran|khamenei|irgc|pezeshkian'],
  ['isfahan', 'Isfahan', ME, 'Iran', 32.6546, 51.668, 'major', 'isfahan|natanz|fordow'],
  ['abudhabi', 'Abu Dhabi', ME, 'UAE', 24.4539, 54.3773, 'major', 'abu dhabi|uae|emirates'],
  ['dubai', 'Dubai', ME, 'UAE', 25.2048, 55.2708, 'notable', 'dubai'],
  ['doha', 'Doha', ME, 'Qatar', 25.2854, 51.531, 'major', 'doha|qatar'],
  ['manama', 'Manama', ME, 'Bahrain', 26.2285, 50.586, 'notable', 'manama|bahrain'],
  ['riyadh', 'Riyadh', ME, 'Saudi Arabia', 24.7136, 46.6753, 'major', 'riyadh|saudi|mbs'],
  ['jeddah', 'Jeddah', ME, 'Saudi Arabia', 21.4858, 39.1925, 'notable', 'jeddah'],
  ['baghdad', 'Baghdad', ME, 'Iraq', 33.3152, 44.3661, 'major', 'baghdad|iraq'],
  ['erbil', 'Erbil', ME, 'Iraq', 36.1911, 44.0091, 'notable', 'erbil|kurdistan'],
  ['basra', 'Basra', ME, 'Iraq', 30.5085, 47.7804, 'notable', 'basra'],
  ['kuwait', 'Kuwait City', ME, 'Kuwait', 29.3759, 47.9774, 'notable', 'kuwait'],
  ['muscat', 'Muscat', ME, 'Oman', 23.588, 58.3829, 'notable', 'muscat|oman'],
  ['amman', 'Amman', ME, 'Jordan', 31.9454, 35.9284, 'notable', 'amman|jordan'],
  ['ankara', 'Ankara', EU, 'Turkey', 39.9334, 32.8597, 'major', 'ankara|turkey|erdogan|turkish'],
  ['istanbul', 'Istanbul', EU, 'Turkey', 41.0082, 28.9784, 'notable', 'istanbul|bosphorus'],
  ['cairo', 'Cairo', AF, 'Egypt', 30.0444, 31.2357, 'major', 'cairo|egypt|sisi'],
  ['kyiv', 'Kyiv', EU, 'Ukraine', 50.4501, 30.5234, 'critical', 'kyiv|kiev|zelensky|ukraine'],
  ['taipei', 'Taipei', AS, 'Taiwan', 25.033, 121.5654, 'critical', 'taipei|taiwan'],
  ['tokyo', 'Tokyo', AS, 'Japan', 35.6762, 139.6503, 'major', 'tokyo|japan|japanese government'],
  ['seoul', 'Seoul', AS, 'South Korea', 37.5665, 126.978, 'major', 'seoul|south korea'],
  ['pyongyang', 'Pyongyang', AS, 'North Korea', 39.0392, 125.7625, 'critical', 'pyongyang|north korea|kim jong un|dprk'],
  ['newdelhi', 'New Delhi', AS, 'India', 28.6139, 77.209, 'major', 'new delhi|delhi|india|modi'],
  ['mumbai', 'Mumbai', AS, 'India', 19.076, 72.8777, 'notable', 'mumbai'],
  ['islamabad', 'Islamabad', AS, 'Pakistan', 33.6844, 73.0479, 'major', 'islamabad|pakistan'],
  ['kabul', 'Kabul', AS, 'Afghanistan', 34.5553, 69.2075, 'major', 'kabul|afghanistan|taliban'],
  ['hanoi', 'Hanoi', AS, 'Vietnam', 21.0278, 105.8342, 'notable', 'hanoi|vietnam'],
  ['manila', 'Manila', AS, 'Philippines', 14.5995, 120.9842, 'major', 'manila|philippines|marcos'],
  ['jakarta', 'Jakarta', AS, 'Indonesia', -6.2088, 106.8456, 'notable', 'jakarta|indonesia'],
  ['bangkok', 'Bangkok', AS, 'Thailand', 13.7563, 100.5018, 'notable', 'bangkok|thailand'],
  ['singapore', 'Singapore', AS, 'Singapore', 1.3521, 103.8198, 'notable', 'singapore'],
  ['canberra', 'Canberra', OC, 'Australia', -35.2809, 149.13, 'notable', 'canberra|australia|albanese'],
  ['shanghai', 'Shanghai', AS, 'China', 31.2304, 121.4737, 'notable', 'shanghai'],
  ['hongkong', 'Hong Kong', AS, 'China', 22.3193, 114.1694, 'notable', 'hong kong'],
  ['paris', 'Paris', EU, 'France', 48.8566, 2.3522, 'major', 'paris|france|macron|elysee'],
  ['berlin', 'Berlin', EU, 'Germany', 52.52, 13.405, 'major', 'berlin|germany|bundestag|merz'],
  ['rome', 'Rome', EU, 'Italy', 41.9028, 12.4964, 'notable', 'rome|italy|meloni|vatican'],
  ['madrid', 'Madrid', EU, 'Spain', 40.4168, -3.7038, 'notable', 'madrid|spain'],
  ['warsaw', 'Warsaw', EU, 'Poland', 52.2297, 21.0122, 'major', 'warsaw|poland'],
  ['bucharest', 'Bucharest', EU, 'Romania', 44.4268, 26.1025, 'notable', 'bucharest|romania'],
  ['helsinki', 'Helsinki', EU, 'Finland', 60.1699, 24.9384, 'notable', 'helsinki|finland'],
  ['stockholm', 'Stockholm', EU, 'Sweden', 59.3293, 18.0686, 'notable', 'stockholm|sweden'],
  ['oslo', 'Oslo', EU, 'Norway', 59.9139, 10.7522, 'notable', 'oslo|norway'],
  ['tallinn', 'Tallinn', EU, 'Estonia', 59.437, 24.7536, 'notable', 'tallinn|estonia'],
  ['riga', 'Riga', EU, 'Latvia', 56.9496, 24.1052, 'notable', 'riga|latvia'],
  ['vilnius', 'Vilnius', EU, 'Lithuania', 54.6872, 25.2797, 'notable', 'vilnius|lithuania'],
  ['athens', 'Athens', EU, 'Greece', 37.9838, 23.7275, 'notable', 'athens|greece'],
  ['belgrade', 'Belgrade', EU, 'Serbia', 44.7866, 20.4489, 'notable', 'belgrade|serbia'],
  ['minsk', 'Minsk', EU, 'Belarus', 53.9045, 27.5615, 'major', 'minsk|belarus|lukashenko'],
  ['tbilisi', 'Tbilisi', EU, 'Georgia', 41.7151, 44.8271, 'notable', 'tbilisi'],
  ['chisinau', 'Chisinau', EU, 'Moldova', 47.0105, 28.8638, 'notable', 'chisinau|moldova|transnistria'],
  ['yerevan', 'Yerevan', EU, 'Armenia', 40.1792, 44.4991, 'notable', 'yerevan|armenia'],
  ['baku', 'Baku', EU, 'Azerbaijan', 40.4093, 49.8671, 'notable', 'baku|azerbaijan'],
  ['ottawa', 'Ottawa', NA, 'Canada', 45.4215, -75.6972, 'notable', 'ottawa|canada|carney'],
  ['mexicocity', 'Mexico City', LA, 'Mexico', 19.4326, -99.1332, 'major', 'mexico city|mexico|sheinbaum'],
  ['brasilia', 'Brasilia', LA, 'Brazil', -15.7939, -47.8828, 'notable', 'brasilia|brazil|lula'],
  ['buenosaires', 'Buenos Aires', LA, 'Argentina', -34.6037, -58.3816, 'notable', 'buenos aires|argentina|milei'],
  ['caracas', 'Caracas', LA, 'Venezuela', 10.4806, -66.9036, 'major', 'caracas|venezuela|maduro'],
  ['bogota', 'Bogota', LA, 'Colombia', 4.711, -74.0721, 'notable', 'bogota|colombia'],
  ['havana', 'Havana', LA, 'Cuba', 23.1136, -82.3666, 'notable', 'havana|cuba'],
  ['ethiopia', 'Addis Ababa', AF, 'Ethiopia', 8.9806, 38.7578, 'notable', 'addis ababa|ethiopia|african union|tigray'],
  ['nairobi', 'Nairobi', AF, 'Kenya', -1.2921, 36.8219, 'notable', 'nairobi|kenya'],
  ['pretoria', 'Pretoria', AF, 'South Africa', -25.7479, 28.2293, 'notable', 'pretoria|south africa|johannesburg'],
  ['lagos', 'Lagos', AF, 'Nigeria', 6.5244, 3.3792, 'notable', 'lagos|nigeria|abuja'],
  ['kinshasa', 'Kinshasa', AF, 'DR Congo', -4.4419, 15.2663, 'major', 'kinshasa|congo|drc|goma'],
  ['mogadishu', 'Mogadishu', AF, 'Somalia', 2.0469, 45.3182, 'major', 'mogadishu|somalia|al-shabaab'],
  ['tripoli', 'Tripoli', AF, 'Libya', 32.8872, 13.1913, 'notable', 'tripoli|libya'],
  ['tunis', 'Tunis', AF, 'Tunisia', 36.8065, 10.1815, 'notable', 'tunis|tunisia'],
  ['algiers', 'Algiers', AF, 'Algeria', 36.7538, 3.0588, 'notable', 'algiers|algeria'],
  ['rabat', 'Rabat', AF, 'Morocco', 34.0209, -6.8416, 'notable', 'rabat|morocco'],
];

const CONFLICTS: Row[] = [
  ['gaza', 'Gaza', ME, 'Palestine', 31.5017, 34.4668, 'critical', 'gaza|hamas|rafah|khan younis|gaza strip'],
  ['westbank', 'West Bank', ME, 'Palestine', 31.9466, 35.3027, 'major', 'west bank|jenin|ramallah|nablus|settlers'],
  ['ukraine-front', 'Ukraine Front Line', EU, 'Ukraine', 48.0159, 37.8028, 'critical', 'donbas|donetsk|luhansk|bakhmut|zaporizhzhia|kherson|kharkiv|pokrovsk|front line'],
  ['taiwan-strait', 'Taiwan Strait', AS, 'International', 24.5, 119.5, 'critical', 'taiwan strait|strait of taiwan'],
  ['southchinasea', 'South China Sea', AS, 'International', 12.0, 114.0, 'critical', 'south china sea|spratly|paracel|scarborough shoal'],
  ['yemen', 'Yemen', ME, 'Yemen', 15.3694, 44.191, 'critical', 'yemen|houthi|houthis|sanaa|hodeidah'],
  ['syria', 'Syria', ME, 'Syria', 33.5138, 36.2765, 'major', 'syria|damascus|aleppo|idlib'],
  ['lebanon', 'Lebanon', ME, 'Lebanon', 33.8938, 35.5018, 'major', 'lebanon|beirut|hezbollah'],
  ['sudan', 'Sudan', AF, 'Sudan', 15.5007, 32.5599, 'major', 'sudan|khartoum|darfur|rsf|el fasher'],
  ['sahel', 'Sahel', AF, 'International', 14.5, 0.5, 'major', 'sahel|mali|burkina faso|niger|bamako|niamey|ouagadougou'],
  ['myanmar', 'Myanmar', AS, 'Myanmar', 19.7633, 96.0785, 'major', 'myanmar|burma|naypyidaw|junta'],
  ['iraq-conflict', 'Iraq Militias', ME, 'Iraq', 33.9, 43.5, 'notable', 'iraqi militia|kataib hezbollah|popular mobilization'],
  ['kashmir', 'Kashmir', AS, 'International', 34.0837, 74.7973, 'major', 'kashmir|line of control|srinagar'],
];

const STRATEGIC: Row[] = [
  ['golan', 'Golan Heights', ME, 'International', 33.0, 35.75, 'major', 'golan|golan heights'],
  ['hormuz', 'Strait of Hormuz', ME, 'International', 26.5667, 56.25, 'critical', 'hormuz|strait of hormuz|persian gulf'],
  ['redsea', 'Red Sea', ME, 'International', 20.0, 38.5, 'critical', 'red sea|bab el-mandeb|bab al-mandab'],
  ['suez', 'Suez Canal', AF, 'Egypt', 30.5852, 32.2654, 'critical', 'suez|suez canal'],
  ['baltic', 'Baltic Sea', EU, 'International', 58.0, 20.0, 'major', 'baltic sea|baltic'],
  ['arctic', 'Arctic', EU, 'International', 75.0, 40.0, 'notable', 'arctic|svalbard|greenland'],
  ['blacksea', 'Black Sea', EU, 'International', 43.5, 34.0, 'major', 'black sea|crimea|sevastopol|odesa'],
  ['malacca', 'Strait of Malacca', AS, 'International', 2.5, 101.5, 'major', 'malacca|strait of malacca'],
  ['panama', 'Panama Canal', LA, 'Panama', 9.08, -79.68, 'major', 'panama canal|panama'],
  ['gibraltar', 'Strait of Gibraltar', EU, 'International', 35.9667, -5.5, 'notable', 'gibraltar'],
  ['ramstein', 'Ramstein Air Base', EU, 'Germany', 49.4369, 7.6003, 'notable', 'ramstein'],
  ['incirlik', 'Incirlik Air Base', EU, 'Turkey', 37.0021, 35.4259, 'notable', 'incirlik'],
  ['diegogarcia', 'Diego Garcia', AS, 'International', -7.3133, 72.4111, 'notable', 'diego garcia|chagos'],
  ['guam', 'Guam', OC, 'USA', 13.4443, 144.7937, 'major', 'guam|andersen air force base'],
  ['okinawa', 'Okinawa', AS, 'Japan', 26.3344, 127.8056, 'notable', 'okinawa|kadena'],
];

const ORGANISATIONS: Row[] = [
  ['un-nyc', 'United Nations HQ', NA, 'USA', 40.7489, -73.968, 'major', 'united nations|un security council|security council|guterres|un general assembly'],
  ['nato-hq', 'NATO HQ', EU, 'Belgium', 50.8796, 4.4284, 'critical', 'nato|north atlantic|alliance'],
  ['iaea-vienna', 'IAEA Vienna', EU, 'Austria', 48.2348, 16.4167, 'major', 'iaea|atomic energy agency|grossi|vienna'],
];

const toHubs = (rows: Row[], type: HubType): GeoHub[] => rows.map(([id, name, region, country, lat, lon, tier, kw]) =>
  Object.freeze({ id, name, region, country, lat, lon, type, tier, keywords: kw.split('|') }));

export const GEO_HUBS: readonly GeoHub[] = Object.freeze([
  ...toHubs(CAPITALS, 'capital'), ...toHubs(CONFLICTS, 'conflict'),
  ...toHubs(STRATEGIC, 'strategic'), ...toHubs(ORGANISATIONS, 'organization'),
]);

export interface HubMatch { hub: GeoHub; confidence: number; keyword: string }

let keywordIndex: Map<string, GeoHub[]> | null = null;

function getKeywordIndex(): Map<string, GeoHub[]> {
  if (!keywordIndex) {
    keywordIndex = new Map();
    for (const hub of GEO_HUBS) {
      for (const raw of hub.keywords) {
        const kw = raw.toLowerCase();
        const list = keywordIndex.get(kw) ?? [];
        if (!list.includes(hub)) list.push(hub);
        keywordIndex.set(kw, list);
      }
    }
  }
  return keywordIndex;
}

/** Hubs whose keywords the text mentions, best first (ties in the order found). */
export function locateHeadline(text: string): HubMatch[] {
  const tokens = tokenizeTitle(text);
  const taken = new Set<string>();
  const results: HubMatch[] = [];
  for (const [kw, hubs] of getKeywordIndex()) {
    if (kw.length < 2 || !matchesKeyword(tokens, kw)) continue;
    const base = kw.length >= 10 ? 0.9 : kw.length >= 6 ? 0.75 : kw.length >= 4 ? 0.6 : 0.5;
    for (const hub of hubs) {
      if (taken.has(hub.id)) continue;
      taken.add(hub.id);
      let confidence = base;
      if (hub.type === 'conflict' || hub.type === 'strategic') confidence = Math.min(1, confidence + 0.1);
      if (hub.tier === 'critical') confidence = Math.min(1, confidence + 0.1);
      results.push({ hub, confidence, keyword: kw });
    }
  }
  // Array sort is stable, so equal confidences keep the order found.
  return results.sort((a, b) => b.confidence - a.confidence);
}
