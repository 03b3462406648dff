// The countries the palette can open a brief for: the 193 UN members, the two observer states and Taiwan,
// named by the platform's English region names (no country table exists yet to take names from).
import { t } from '../i18n';
import type { PaletteCommand } from './commands';
import type { SearchItem } from './search-index';

export const COUNTRY_CODES: readonly string[] = (
  'AF AL DZ AD AO AG AR AM AU AT AZ BS BH BD BB BY BE BZ BJ BT BO BA BW BR BN BG BF BI CV KH CM CA CF TD CL CN CO KM CG CD ' +
  'CR CI HR CU CY CZ DK DJ DM DO EC EG SV GQ ER EE SZ ET FJ FI FR GA GM GE DE GH GR GD GT GN GW GY HT HN HU IS IN ID IR IQ ' +
  'IE IL IT JM JP JO KZ KE KI KP KR KW KG LA LV LB LS LR LY LI LT LU MG MW MY MV ML MT MH MR MU MX FM MD MC MN ME MA MZ MM ' +
  'NA NR NP NL NZ NI NE NG MK NO OM PK PW PA PG PY PE PH PL PT QA RO RU RW KN LC VC WS SM ST SA SN RS SC SL SG SK SI SB SO ' +
  'ZA SS ES LK SD SR SE CH SY TJ TZ TH TL TG TO TT TN TR TM TV UG UA AE GB US UY UZ VU VE VN YE ZM ZW VA PS TW'
).split(' ');

/** The flag emoji of a two-letter code: its two regional-indicator symbols. */
export const flagOf = (code: string): string => String.fromCodePoint(...[...code.toUpperCase()].map((c) => 0x1f1e6 + c.charCodeAt(0) - 65));

let names: Map<string, string> | null = null;

/** English name of a code, from the platform; the code itself when the platform has none. */
export function countryName(code: string): string {
  if (!names) {
    names = new Map();
    let display: Intl.DisplayNames | null = null;
    try { display = new Intl.DisplayNames(['en'], { type: 'region' }); } catch { /* older engines: codes stand in */ }
    for (const c of COUNTRY_CODES) names.set(c, display?.of(c) ?? c);
  }
  return names.get(code) ?? code;
}

export const countryItems = (): SearchItem[] =>
  COUNTRY_CODES.map((code) => ({ id: code, title: `${flagOf(code)} ${countryName(code)}`, subtitle: t('modals.search.palette.countryBrief'), data: { code, name: countryName(code) } }));

export const countryCommands = (): PaletteCommand[] =>
  COUNTRY_CODES.map((code) => ({ id: `country:${code}`, keywords: [countryName(code).toLowerCase()], get label() { return t('modals.search.palette.openCountryBrief', { name: countryName(code) }); }, icon: flagOf(code), category: 'country' }));
