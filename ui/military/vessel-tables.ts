// Reference tables for vessels: known warships, the flag of an MMSI's Maritime Identification Digits (ITU), AIS
// ship-type names (ITU-R M.1371), chokepoints, naval bases and the positions of fleet-report regions.
import type { VesselOperator, VesselType } from './types';

export interface KnownVessel {
  name: string;
  /** Hull number with its prefix ("CVN-78"); a bare number is never matched on its own. */
  hull?: string;
  type: VesselType;
  operator: VesselOperator;
  country: string;
}

const US_CARRIERS: [string, string][] = [
  ['Gerald R. Ford', 'CVN-78'], ['George H.W. Bush', 'CVN-77'], ['Ronald Reagan', 'CVN-76'], ['Harry S. Truman', 'CVN-75'],
  ['John C. Stennis', 'CVN-74'], ['George Washington', 'CVN-73'], ['Abraham Lincoln', 'CVN-72'], ['Theodore Roosevelt', 'CVN-71'],
  ['Carl Vinson', 'CVN-70'], ['Dwight D. Eisenhower', 'CVN-69'], ['Nimitz', 'CVN-68'],
];

export const KNOWN_VESSELS: readonly KnownVessel[] = [
  ...US_CARRIERS.map(([name, hull]) => ({ name: `USS ${name}`, hull, type: 'carrier' as const, operator: 'usn' as const, country: 'USA' })),
  { name: 'HMS Queen Elizabeth', hull: 'R08', type: 'carrier', operator: 'rn', country: 'UK' },
  { name: 'HMS Prince of Wales', hull: 'R09', type: 'carrier', operator: 'rn', country: 'UK' },
  { name: 'Liaoning', type: 'carrier', operator: 'plan', country: 'China' },
  { name: 'Shandong', type: 'carrier', operator: 'plan', country: 'China' },
  { name: 'Fujian', type: 'carrier', operator: 'plan', country: 'China' },
  { name: 'Admiral Kuznetsov', type: 'carrier', operator: 'vks', country: 'Russia' },
  { name: 'USS Zumwalt', hull: 'DDG-1000', type: 'destroyer', operator: 'usn', country: 'USA' },
  { name: 'HMS Defender', hull: 'D36', type: 'destroyer', operator: 'rn', country: 'UK' },
  { name: 'HMS Duncan', hull: 'D37', type: 'destroyer', operator: 'rn', country: 'UK' },
  { name: 'USNS Victorious', hull: 'T-AGOS-19', type: 'research', operator: 'usn', country: 'USA' },
  { name: 'USNS Impeccable', hull: 'T-AGOS-23', type: 'research', operator: 'usn', country: 'USA' },
  { name: 'Yuan Wang', type: 'research', operator: 'plan', country: 'China' },
];

// Maritime Identification Digits → flag country: the ITU MID table, every allocated code (overseas territories
// listed by the ITU under their own name keep it; the French southern lands read France).
const MID_ROWS = `201 Albania|202 Andorra|203 Austria|204 Portugal|205 Belgium|206 Belarus|207 Bulgaria|208 Vatican City|209 Cyprus|210 Cyprus|
211 Germany|212 Cyprus|213 Georgia|214 Moldova|215 Malta|216 Armenia|218 Germany|219 Denmark|220 Denmark|224 Spain|225 Spain|
226 France|227 France|228 France|229 Malta|230 Finland|231 Faroe Islands|232 UK|233 UK|234 UK|235 UK|236 Gibraltar|237 Greece|
238 Croatia|239 Greece|240 Greece|241 Greece|242 Morocco|243 Hungary|244 Netherlands|245 Netherlands|246 Netherlands|247 Italy|
248 Malta|249 Malta|250 Ireland|251 Iceland|252 Liechtenstein|253 Luxembourg|254 Monaco|255 Portugal|256 Malta|257 Norway|
258 Norway|259 Norway|261 Poland|262 Montenegro|263 Portugal|264 Romania|265 Sweden|266 Sweden|267 Slovakia|268 San Marino|
269 Switzerland|270 Czech Republic|271 Turkey|272 Ukraine|273 Russia|274 North Macedonia|275 Latvia|276 Estonia|277 Lithuania|
278 Slovenia|279 Serbia|
301 Anguilla|303 USA|304 Antigua and Barbuda|305 Antigua and Barbuda|306 Curacao|307 Aruba|308 Bahamas|309 Bahamas|310 Bermuda|
311 Bahamas|312 Belize|314 Barbados|316 Canada|319 Cayman Islands|321 Costa Rica|323 Cuba|325 Dominica|327 Dominican Republic|
329 Guadeloupe|330 Grenada|331 Greenland|332 Guatemala|334 Honduras|336 Haiti|338 USA|339 Jamaica|341 Saint Kitts and Nevis|
343 Saint Lucia|345 Mexico|347 Martinique|348 Montserrat|350 Nicaragua|351 Panama|352 Panama|353 Panama|354 Panama|355 Panama|
356 Panama|357 Panama|358 Puerto Rico|359 El Salvador|361 Saint Pierre and Miquelon|362 Trinidad and Tobago|
364 Turks and Caicos Islands|366 USA|367 USA|368 USA|369 USA|370 Panama|371 Panama|372 Panama|373 Panama|374 Panama|
375 Saint Vincent and the Grenadines|376 Saint Vincent and the Grenadines|377 Saint Vincent and the Grenadines|
378 British Virgin Islands|379 US Virgin Islands|
401 Afghanistan|403 Saudi Arabia|405 Bangladesh|408 Bahrain|410 Bhutan|412 China|413 China|414 China|416 Taiwan|417 Sri Lanka|
419 India|422 Iran|423 Azerbaijan|425 Iraq|428 Israel|431 Japan|432 Japan|434 Turkmenistan|436 Kazakhstan|437 Uzbekistan|
438 Jordan|440 South Korea|441 South Korea|443 Palestine|445 North Korea|447 Kuwait|450 Lebanon|451 Kyrgyzstan|453 Macao|
455 Maldives|457 Mongolia|459 Nepal|461 Oman|463 Pakistan|466 Qatar|468 Syria|470 UAE|471 UAE|472 Tajikistan|473 Yemen|
475 Yemen|477 Hong Kong|478 Bosnia and Herzegovina|
501 France|503 Australia|506 Myanmar|508 Brunei|510 Micronesia|511 Palau|512 New Zealand|514 Cambodia|515 Cambodia|
516 Christmas Island|518 Cook Islands|520 Fiji|523 Cocos Islands|525 Indonesia|529 Kiribati|531 Laos|533 Malaysia|
536 Northern Mariana Islands|538 Marshall Islands|540 New Caledonia|542 Niue|544 Nauru|546 French Polynesia|548 Philippines|
550 Timor-Leste|553 Papua New Guinea|555 Pitcairn Islands|557 Solomon Islands|559 American Samoa|561 Samoa|563 Singapore|
564 Singapore|565 Singapore|566 Singapore|567 Thailand|570 Tonga|572 Tuvalu|574 Vietnam|576 Vanuatu|577 Vanuatu|
578 Wallis and Futuna|
601 South Africa|603 Angola|605 Algeria|607 France|608 Ascension Island|609 Burundi|610 Benin|611 Botswana|
612 Central African Republic|613 Cameroon|615 Congo|616 Comoros|617 Cabo Verde|618 France|619 Cote d'Ivoire|620 Comoros|
621 Djibouti|622 Egypt|624 Ethiopia|625 Eritrea|626 Gabon|627 Ghana|629 Gambia|630 Guinea-Bissau|631 Equatorial Guinea|
632 Guinea|633 Burkina Faso|634 Kenya|635 France|636 Liberia|637 Liberia|638 South Sudan|642 Libya|644 Lesotho|645 Mauritius|
647 Madagascar|649 Mali|650 Mozambique|654 Mauritania|655 Malawi|656 Niger|657 Nigeria|659 Namibia|660 Reunion|661 Rwanda|
662 Sudan|663 Senegal|664 Seychelles|665 Saint Helena|666 Somalia|667 Sierra Leone|668 Sao Tome and Principe|669 Eswatini|
670 Chad|671 Togo|672 Tunisia|674 Tanzania|675 Uganda|676 DR Congo|677 Tanzania|678 Zambia|679 Zimbabwe|
701 Argentina|710 Brazil|720 Bolivia|725 Chile|730 Colombia|735 Ecuador|740 Falkland Islands|745 French Guiana|750 Guyana|
755 Paraguay|760 Peru|765 Suriname|770 Uruguay|775 Venezuela`;

export const MID_COUNTRY: ReadonlyMap<string, string> = new Map(
  MID_ROWS.split('|').map((row) => row.trim()).filter(Boolean).map((row) => [row.slice(0, 3), row.slice(4)] as [string, string]));

const SHIP_TYPE_NAMES: Record<number, string> = {
  30: 'Fishing', 31: 'Towing', 32: 'Towing (large)', 33: 'Dredging', 34: 'Diving Ops', 35: 'Military Ops', 36: 'Sailing',
  37: 'Pleasure Craft', 50: 'Pilot Vessel', 51: 'Search & Rescue', 52: 'Tug', 53: 'Port Tender', 54: 'Anti-Pollution',
  55: 'Law Enforcement', 56: 'Local Vessel', 57: 'Local Vessel', 58: 'Medical Transport', 59: 'Noncombatant',
};

export function shipTypeName(code: number | null | undefined): string | undefined {
  if (typeof code !== 'number' || !Number.isInteger(code) || code <= 0) return undefined;
  if (SHIP_TYPE_NAMES[code]) return SHIP_TYPE_NAMES[code];
  if (code >= 20 && code <= 29) return 'Wing in Ground';
  if (code >= 40 && code <= 49) return 'High Speed Craft';
  if (code >= 60 && code <= 69) return 'Passenger';
  if (code >= 70 && code <= 79) return 'Cargo';
  if (code >= 80 && code <= 89) return 'Tanker';
  if (code >= 90 && code <= 99) return 'Other';
  return undefined;
}

export interface Place { name: string; lat: number; lon: number; radius?: number }

export const CHOKEPOINTS: readonly Place[] = [
  { name: 'Strait of Hormuz', lat: 26.5, lon: 56.5, radius: 2 }, { name: 'Suez Canal', lat: 30, lon: 32.5, radius: 1 },
  { name: 'Strait of Malacca', lat: 2.5, lon: 101.5, radius: 2 }, { name: 'Bab el-Mandeb', lat: 12.5, lon: 43.5, radius: 1.5 },
  { name: 'Panama Canal', lat: 9, lon: -79.5, radius: 1 }, { name: 'Taiwan Strait', lat: 24.5, lon: 119.5, radius: 2 },
  { name: 'South China Sea', lat: 15, lon: 115, radius: 5 }, { name: 'Black Sea', lat: 43.5, lon: 34, radius: 3 },
  { name: 'Baltic Sea', lat: 58, lon: 20, radius: 4 }, { name: 'Sea of Japan', lat: 40, lon: 135, radius: 4 },
  { name: 'Persian Gulf', lat: 26.5, lon: 52, radius: 4 }, { name: 'Eastern Mediterranean', lat: 34.5, lon: 33, radius: 3 },
];

export const NAVAL_BASES: readonly Place[] = [
  { name: 'Norfolk Naval Station', lat: 36.95, lon: -76.3 }, { name: 'San Diego Naval Base', lat: 32.68, lon: -117.15 },
  { name: 'Pearl Harbor', lat: 21.35, lon: -157.95 }, { name: 'Yokosuka Naval Base', lat: 35.29, lon: 139.67 },
  { name: 'Qingdao Naval Base', lat: 36.07, lon: 120.26 }, { name: 'Sevastopol', lat: 44.62, lon: 33.53 },
  { name: 'Portsmouth Naval Base', lat: 50.8, lon: -1.11 }, { name: 'Toulon Naval Base', lat: 43.12, lon: 5.93 },
  { name: 'Tartus Naval Base', lat: 34.9, lon: 35.87 }, { name: 'Zhanjiang Naval Base', lat: 21.2, lon: 110.4 },
  { name: 'Vladivostok', lat: 43.12, lon: 131.9 }, { name: 'Diego Garcia', lat: -7.32, lon: 72.42 },
];

const REGION_ROWS = `Philippine Sea 18 130|South China Sea 14 115|East China Sea 28 125|Sea of Japan 40 135|Arabian Sea 18 63|
Red Sea 20 38|Mediterranean Sea 35 18|Eastern Mediterranean 34.5 33|Western Mediterranean 37 3|Persian Gulf 26.5 52|
Gulf of Oman 24.5 58.5|Gulf of Aden 12 47|Caribbean Sea 15 -73|North Atlantic 45 -30|Atlantic Ocean 30 -40|Western Atlantic 30 -60|
Pacific Ocean 20 -150|Eastern Pacific 18 -125|Western Pacific 20 140|Indian Ocean -5 75|Antarctic -70 20|Baltic Sea 58 20|
Black Sea 43.5 34|Bay of Bengal 14 87|Bab el-Mandeb Strait 12.5 43.5|Strait of Hormuz 26.5 56.5|Taiwan Strait 24.5 119.5|
Suez Canal 30 32.5|Yokosuka 35.29 139.67|Japan 35.29 139.67|Sasebo 33.16 129.72|Guam 13.45 144.79|Pearl Harbor 21.35 -157.95|
San Diego 32.68 -117.15|Norfolk 36.95 -76.3|Mayport 30.39 -81.4|Bahrain 26.23 50.55|Rota 36.63 -6.35|Rota Spain 36.63 -6.35|
Diego Garcia -7.32 72.42|Souda Bay 35.49 24.08|Naples 40.84 14.25|Bremerton 47.57 -122.63|Everett 47.97 -122.22|
Kings Bay 30.8 -81.56|Bangor 47.73 -122.71|Djibouti 11.55 43.15|Singapore 1.35 103.82`;

/** Fleet-report region text → approximate position, in table order. */
export const REGION_POSITIONS: readonly Place[] = REGION_ROWS.split('|').map((row) => {
  const parts = row.trim().split(' ');
  return { name: parts.slice(0, -2).join(' '), lat: Number(parts[parts.length - 2]), lon: Number(parts[parts.length - 1]) };
});

/** Words of a region text that give an area when the table has no entry, in this order. */
export const REGION_WORD_POSITIONS: readonly [string, number, number][] = [
  ['eastern pacific', 18, -125], ['western atlantic', 30, -60], ['pacific', 15, -150], ['atlantic', 30, -40], ['indian', -5, 75],
  ['mediterranean', 35, 18], ['antarctic', -70, 20], ['southern', -70, 20], ['arctic', 75, 0],
];
