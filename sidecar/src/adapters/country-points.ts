// Country reference points for records that name a country but carry no position (outages, displacement).
// Generated once from the world-countries package (ISO alpha-2 | alpha-3 | latitude | longitude | English name).
export interface CountryPoint { iso2: string; iso3: string; lat: number; lon: number; name: string }

const ROWS = `
AD|AND|42.5|1.5|Andorra
AE|ARE|24|54|United Arab Emirates
AF|AFG|33|65|Afghanistan
AG|ATG|17.05|-61.8|Antigua and Barbuda
AI|AIA|18.25|-63.16666666|Anguilla
AL|ALB|41|20|Albania
AM|ARM|40|45|Armenia
AO|AGO|-12.5|18.5|Angola
AQ|ATA|-90|0|Antarctica
AR|ARG|-34|-64|Argentina
AS|ASM|-14.33333333|-170|American Samoa
AT|AUT|47.33333333|13.33333333|Austria
AU|AUS|-27|133|Australia
AW|ABW|12.5|-69.96666666|Aruba
AX|ALA|60.116667|19.9|Åland Islands
AZ|AZE|40.5|47.5|Azerbaijan
BA|BIH|44|18|Bosnia and Herzegovina
BB|BRB|13.16666666|-59.53333333|Barbados
BD|BGD|24|90|Bangladesh
BE|BEL|50.83333333|4|Belgium
BF|BFA|13|-2|Burkina Faso
BG|BGR|43|25|Bulgaria
BH|BHR|26|50.55|Bahrain
BI|BDI|-3.5|30|Burundi
BJ|BEN|9.5|2.25|Benin
BL|BLM|18.5|-63.41666666|Saint Barthélemy
BM|BMU|32.33333333|-64.75|Bermuda
BN|BRN|4.5|114.66666666|Brunei
BO|BOL|-17|-65|Bolivia
BQ|BES|12.18|-68.25|Caribbean Netherlands
BR|BRA|-10|-55|Brazil
BS|BHS|24.25|-76|Bahamas
BT|BTN|27.5|90.5|Bhutan
BV|BVT|-54.43333333|3.4|Bouvet Island
BW|BWA|-22|24|Botswana
BY|BLR|53|28|Belarus
BZ|BLZ|17.25|-88.75|Belize
CA|CAN|60|-95|Canada
CC|CCK|-12.5|96.83333333|Cocos (Keeling) Islands
CD|COD|0|25|DR Congo
CF|CAF|7|21|Central African Republic
CG|COG|-1|15|Republic of the Congo
CH|CHE|47|8|Switzerland
CI|CIV|8|-5|Ivory Coast
CK|COK|-21.23333333|-159.76666666|Cook Islands
CL|CHL|-30|-71|Chile
CM|CMR|6|12|Cameroon
CN|CHN|35|105|China
CO|COL|4|-72|Colombia
CR|CRI|10|-84|Costa Rica
CU|CUB|21.5|-80|Cuba
CV|CPV|16|-24|Cape Verde
CW|CUW|12.116667|-68.933333|Curaçao
CX|CXR|-10.5|105.66666666|Christmas Island
CY|CYP|35|33|Cyprus
CZ|CZE|49.75|15.5|Czechia
DE|DEU|51|9|Germany
DJ|DJI|11.5|43|Djibouti
DK|DNK|56|10|Denmark
DM|DMA|15.41666666|-61.33333333|Dominica
DO|DOM|19|-70.66666666|Dominican Republic
DZ|DZA|28|3|Algeria
EC|ECU|-2|-77.5|Ecuador
EE|EST|59|26|Estonia
EG|EGY|27|30|Egypt
EH|ESH|24.5|-13|Western Sahara
ER|ERI|15|39|Eritrea
ES|ESP|40|-4|Spain
ET|ETH|8|38|Ethiopia
FI|FIN|64|26|Finland
FJ|FJI|-18|175|Fiji
FK|FLK|-51.75|-59|Falkland Islands
FM|FSM|6.91666666|158.25|Micronesia
FO|FRO|62|-7|Faroe Islands
FR|FRA|46|2|France
GA|GAB|-1|11.75|Gabon
GB|GBR|54|-2|United Kingdom
GD|GRD|12.11666666|-61.66666666|Grenada
GE|GEO|42|43.5|Georgia
GF|GUF|4|-53|French Guiana
GG|GGY|49.46666666|-2.58333333|Guernsey
GH|GHA|8|-2|Ghana
GI|GIB|36.13333333|-5.35|Gibraltar
GL|GRL|72|-40|Greenland
GM|GMB|13.46666666|-16.56666666|Gambia
GN|GIN|11|-10|Guinea
GP|GLP|16.25|-61.583333|Guadeloupe
GQ|GNQ|2|10|Equatorial Guinea
GR|GRC|39|22|Greece
GS|SGS|-54.5|-37|South Georgia
GT|GTM|15.5|-90.25|Guatemala
GU|GUM|13.46666666|144.78333333|Guam
GW|GNB|12|-15|Guinea-Bissau
GY|GUY|5|-59|Guyana
HK|HKG|22.267|114.188|Hong Kong
HM|HMD|-53.1|72.51666666|Heard Island and McDonald Islands
HN|HND|15|-86.5|Honduras
HR|HRV|45.16666666|15.5|Croatia
HT|HTI|19|-72.41666666|Haiti
HU|HUN|47|20|Hungary
ID|IDN|-5|120|Indonesia
IE|IRL|53|-8|Ireland
IL|ISR|31.47|35.13|Israel
IM|IMN|54.25|-4.5|Isle of Man
IN|IND|20|77|India
IO|IOT|-6|71.5|British Indian Ocean Territory
IQ|IRQ|33|44|Iraq
IR|IRN|32|53|Iran
IS|ISL|65|-18|Iceland
IT|ITA|42.83333333|12.83333333|Italy
JE|JEY|49.25|-2.16666666|Jersey
JM|JAM|18.25|-77.5|Jamaica
JO|JOR|31|36|Jordan
JP|JPN|36|138|Japan
KE|KEN|1|38|Kenya
KG|KGZ|41|75|Kyrgyzstan
KH|KHM|13|105|Cambodia
KI|KIR|1.41666666|173|Kiribati
KM|COM|-12.16666666|44.25|Comoros
KN|KNA|17.33333333|-62.75|Saint Kitts and Nevis
KP|PRK|40|127|North Korea
KR|KOR|37|127.5|South Korea
KW|KWT|29.5|45.75|Kuwait
KY|CYM|19.5|-80.5|Cayman Islands
KZ|KAZ|48|68|Kazakhstan
LA|LAO|18|105|Laos
LB|LBN|33.83333333|35.83333333|Lebanon
LC|LCA|13.88333333|-60.96666666|Saint Lucia
LI|LIE|47.26666666|9.53333333|Liechtenstein
LK|LKA|7|81|Sri Lanka
LR|LBR|6.5|-9.5|Liberia
LS|LSO|-29.5|28.5|Lesotho
LT|LTU|56|24|Lithuania
LU|LUX|49.75|6.16666666|Luxembourg
LV|LVA|57|25|Latvia
LY|LBY|25|17|Libya
MA|MAR|32|-5|Morocco
MC|MCO|43.73333333|7.4|Monaco
MD|MDA|47|29|Moldova
ME|MNE|42.5|19.3|Montenegro
MF|MAF|18.08333333|-63.95|Saint Martin
MG|MDG|-20|47|Madagascar
MH|MHL|9|168|Marshall Islands
MK|MKD|41.83333333|22|North Macedonia
ML|MLI|17|-4|Mali
MM|MMR|22|98|Myanmar
MN|MNG|46|105|Mongolia
MO|MAC|22.16666666|113.55|Macau
MP|MNP|15.2|145.75|Northern Mariana Islands
MQ|MTQ|14.666667|-61|Martinique
MR|MRT|20|-12|Mauritania
MS|MSR|16.75|-62.2|Montserrat
MT|MLT|35.83333333|14.58333333|Malta
MU|MUS|-20.28333333|57.55|Mauritius
MV|MDV|3.25|73|Maldives
MW|MWI|-13.5|34|Malawi
MX|MEX|23|-102|Mexico
MY|MYS|2.5|112.5|Malaysia
MZ|MOZ|-18.25|35|Mozambique
NA|NAM|-22|17|Namibia
NC|NCL|-21.5|165.5|New Caledonia
NE|NER|16|8|Niger
NF|NFK|-29.03333333|167.95|Norfolk Island
NG|NGA|10|8|Nigeria
NI|NIC|13|-85|Nicaragua
NL|NLD|52.5|5.75|Netherlands
NO|NOR|62|10|Norway
NP|NPL|28|84|Nepal
NR|NRU|-0.53333333|166.91666666|Nauru
NU|NIU|-19.03333333|-169.86666666|Niue
NZ|NZL|-41|174|New Zealand
OM|OMN|21|57|Oman
PA|PAN|9|-80|Panama
PE|PER|-10|-76|Peru
PF|PYF|-15|-140|French Polynesia
PG|PNG|-6|147|Papua New Guinea
PH|PHL|13|122|Philippines
PK|PAK|30|70|Pakistan
PL|POL|52|20|Poland
PM|SPM|46.83333333|-56.33333333|Saint Pierre and Miquelon
PN|PCN|-25.06666666|-130.1|Pitcairn Islands
PR|PRI|18.25|-66.5|Puerto Rico
PS|PSE|31.9|35.2|Palestine
PT|PRT|39.5|-8|Portugal
PW|PLW|7.5|134.5|Palau
PY|PRY|-23|-58|Paraguay
QA|QAT|25.5|51.25|Qatar
RE|REU|-21.15|55.5|Réunion
RO|ROU|46|25|Romania
RS|SRB|44|21|Serbia
RU|RUS|60|100|Russia
RW|RWA|-2|30|Rwanda
SA|SAU|25|45|Saudi Arabia
SB|SLB|-8|159|Solomon Islands
SC|SYC|-4.58333333|55.66666666|Seychelles
SD|SDN|15|30|Sudan
SE|SWE|62|15|Sweden
SG|SGP|1.36666666|103.8|Singapore
SH|SHN|-15.95|-5.72|Saint Helena, Ascension and Tristan da Cunha
SI|SVN|46.11666666|14.81666666|Slovenia
SJ|SJM|78|20|Svalbard and Jan Mayen
SK|SVK|48.66666666|19.5|Slovakia
SL|SLE|8.5|-11.5|Sierra Leone
SM|SMR|43.76666666|12.41666666|San Marino
SN|SEN|14|-14|Senegal
SO|SOM|10|49|Somalia
SR|SUR|4|-56|Suriname
SS|SSD|7|30|South Sudan
ST|STP|1|7|São Tomé and Príncipe
SV|SLV|13.83333333|-88.91666666|El Salvador
SX|SXM|18.033333|-63.05|Sint Maarten
SY|SYR|35|38|Syria
SZ|SWZ|-26.5|31.5|Eswatini
TC|TCA|21.75|-71.58333333|Turks and Caicos Islands
TD|TCD|15|19|Chad
TF|ATF|-49.25|69.167|French Southern and Antarctic Lands
TG|TGO|8|1.16666666|Togo
TH|THA|15|100|Thailand
TJ|TJK|39|71|Tajikistan
TK|TKL|-9|-172|Tokelau
TL|TLS|-8.83333333|125.91666666|Timor-Leste
TM|TKM|40|60|Turkmenistan
TN|TUN|34|9|Tunisia
TO|TON|-20|-175|Tonga
TR|TUR|39|35|Türkiye
TT|TTO|11|-61|Trinidad and Tobago
TV|TUV|-8|178|Tuvalu
TW|TWN|23.5|121|Taiwan
TZ|TZA|-6|35|Tanzania
UA|UKR|49|32|Ukraine
UG|UGA|1|32|Uganda
UM|UMI|19.3|166.633333|United States Minor Outlying Islands
US|USA|38|-97|United States
UY|URY|-33|-56|Uruguay
UZ|UZB|41|64|Uzbekistan
VA|VAT|41.9|12.45|Vatican City
VC|VCT|13.25|-61.2|Saint Vincent and the Grenadines
VE|VEN|8|-66|Venezuela
VG|VGB|18.431383|-64.62305|British Virgin Islands
VI|VIR|18.35|-64.933333|United States Virgin Islands
VN|VNM|16.16666666|107.83333333|Vietnam
VU|VUT|-16|167|Vanuatu
WF|WLF|-13.3|-176.2|Wallis and Futuna
WS|WSM|-13.58333333|-172.33333333|Samoa
XK|UNK|42.666667|21.166667|Kosovo
YE|YEM|15|48|Yemen
YT|MYT|-12.83333333|45.16666666|Mayotte
ZA|ZAF|-29|24|South Africa
ZM|ZMB|-15|30|Zambia
ZW|ZWE|-20|30|Zimbabwe
`;

const BY_ISO2 = new Map<string, CountryPoint>();
const BY_ISO3 = new Map<string, CountryPoint>();
const BY_NAME = new Map<string, CountryPoint>();
for (const line of ROWS.trim().split("\n")) {
  const [iso2, iso3, lat, lon, name] = line.split("|") as [string, string, string, string, string];
  const point = { iso2, iso3, lat: Number(lat), lon: Number(lon), name };
  BY_ISO2.set(iso2, point);
  BY_ISO3.set(iso3, point);
  BY_NAME.set(name.toLowerCase(), point);
}

/** Every country of the table, in code order. */
export const COUNTRY_POINTS: readonly CountryPoint[] = [...BY_ISO2.values()];

/** A country by ISO alpha-2 or alpha-3 code, or by its common English name; undefined when unknown. */
export function findCountry(codeOrName: string | undefined | null): CountryPoint | undefined {
  if (!codeOrName) return undefined;
  const key = codeOrName.trim();
  return BY_ISO2.get(key.toUpperCase()) ?? BY_ISO3.get(key.toUpperCase()) ?? BY_NAME.get(key.toLowerCase());
}
