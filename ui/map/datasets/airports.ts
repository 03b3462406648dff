// Airports watched for delays and closures; the US subset drives the aviation service's FAA lookups.
import { num, rows } from './rows';

export type AirportRegion = 'americas' | 'europe' | 'apac' | 'mena' | 'africa';

export interface MonitoredAirport {
  iata: string;
  icao: string;
  name: string;
  city: string;
  country: string;
  lat: number;
  lon: number;
  region: AirportRegion;
}

// iata | icao | name | city | country | lat | lon | region
const TABLE = `
ATL|KATL|Hartsfield-Jackson Atlanta International|Atlanta|USA|33.6407|-84.4277|americas
LAX|KLAX|Los Angeles International|Los Angeles|USA|33.9416|-118.4085|americas
ORD|KORD|O'Hare International|Chicago|USA|41.9742|-87.9073|americas
DFW|KDFW|Dallas/Fort Worth International|Dallas|USA|32.8998|-97.0403|americas
DEN|KDEN|Denver International|Denver|USA|39.8561|-104.6737|americas
JFK|KJFK|John F. Kennedy International|New York|USA|40.6413|-73.7781|americas
SFO|KSFO|San Francisco International|San Francisco|USA|37.6213|-122.3790|americas
SEA|KSEA|Seattle-Tacoma International|Seattle|USA|47.4502|-122.3088|americas
LAS|KLAS|Harry Reid International|Las Vegas|USA|36.0840|-115.1537|americas
MCO|KMCO|Orlando International|Orlando|USA|28.4312|-81.3081|americas
EWR|KEWR|Newark Liberty International|Newark|USA|40.6895|-74.1745|americas
MIA|KMIA|Miami International|Miami|USA|25.7959|-80.2870|americas
BOS|KBOS|Logan International|Boston|USA|42.3656|-71.0096|americas
IAD|KIAD|Washington Dulles International|Washington|USA|38.9531|-77.4565|americas
PHX|KPHX|Phoenix Sky Harbor International|Phoenix|USA|33.4373|-112.0078|americas
IAH|KIAH|George Bush Intercontinental|Houston|USA|29.9902|-95.3368|americas
YYZ|CYYZ|Toronto Pearson International|Toronto|Canada|43.6777|-79.6248|americas
YVR|CYVR|Vancouver International|Vancouver|Canada|49.1967|-123.1815|americas
MEX|MMMX|Mexico City International|Mexico City|Mexico|19.4361|-99.0719|americas
GRU|SBGR|Sao Paulo/Guarulhos International|Sao Paulo|Brazil|-23.4356|-46.4731|americas
BOG|SKBO|El Dorado International|Bogota|Colombia|4.7016|-74.1469|americas
SCL|SCEL|Arturo Merino Benitez International|Santiago|Chile|-33.3930|-70.7858|americas
LHR|EGLL|Heathrow|London|UK|51.4700|-0.4543|europe
LGW|EGKK|Gatwick|London|UK|51.1537|-0.1821|europe
CDG|LFPG|Charles de Gaulle|Paris|France|49.0097|2.5479|europe
ORY|LFPO|Orly|Paris|France|48.7262|2.3652|europe
FRA|EDDF|Frankfurt|Frankfurt|Germany|50.0379|8.5622|europe
MUC|EDDM|Munich|Munich|Germany|48.3537|11.7750|europe
AMS|EHAM|Schiphol|Amsterdam|Netherlands|52.3105|4.7683|europe
MAD|LEMD|Adolfo Suarez Madrid-Barajas|Madrid|Spain|40.4983|-3.5676|europe
BCN|LEBL|Barcelona-El Prat|Barcelona|Spain|41.2974|2.0833|europe
FCO|LIRF|Leonardo da Vinci-Fiumicino|Rome|Italy|41.8003|12.2389|europe
MXP|LIMC|Milan Malpensa|Milan|Italy|45.6306|8.7281|europe
ZRH|LSZH|Zurich|Zurich|Switzerland|47.4582|8.5555|europe
VIE|LOWW|Vienna International|Vienna|Austria|48.1103|16.5697|europe
CPH|EKCH|Copenhagen|Copenhagen|Denmark|55.6180|12.6508|europe
OSL|ENGM|Oslo Gardermoen|Oslo|Norway|60.1976|11.1004|europe
ARN|ESSA|Stockholm Arlanda|Stockholm|Sweden|59.6498|17.9238|europe
WAW|EPWA|Warsaw Chopin|Warsaw|Poland|52.1657|20.9671|europe
DUB|EIDW|Dublin|Dublin|Ireland|53.4264|-6.2499|europe
HND|RJTT|Haneda|Tokyo|Japan|35.5494|139.7798|apac
NRT|RJAA|Narita International|Tokyo|Japan|35.7720|140.3929|apac
KIX|RJBB|Kansai International|Osaka|Japan|34.4320|135.2304|apac
ICN|RKSI|Incheon International|Seoul|South Korea|37.4602|126.4407|apac
PEK|ZBAA|Beijing Capital International|Beijing|China|40.0799|116.6031|apac
PKX|ZBAD|Beijing Daxing International|Beijing|China|39.5098|116.4105|apac
PVG|ZSPD|Shanghai Pudong International|Shanghai|China|31.1443|121.8083|apac
CAN|ZGGG|Guangzhou Baiyun International|Guangzhou|China|23.3924|113.2988|apac
SZX|ZGSZ|Shenzhen Bao'an International|Shenzhen|China|22.6393|113.8107|apac
HKG|VHHH|Hong Kong International|Hong Kong|Hong Kong|22.3080|113.9185|apac
TPE|RCTP|Taiwan Taoyuan International|Taipei|Taiwan|25.0797|121.2342|apac
SIN|WSSS|Changi|Singapore|Singapore|1.3644|103.9915|apac
BKK|VTBS|Suvarnabhumi|Bangkok|Thailand|13.6900|100.7501|apac
KUL|WMKK|Kuala Lumpur International|Kuala Lumpur|Malaysia|2.7456|101.7099|apac
CGK|WIII|Soekarno-Hatta International|Jakarta|Indonesia|-6.1256|106.6559|apac
MNL|RPLL|Ninoy Aquino International|Manila|Philippines|14.5086|121.0194|apac
DEL|VIDP|Indira Gandhi International|Delhi|India|28.5562|77.1000|apac
BOM|VABB|Chhatrapati Shivaji Maharaj International|Mumbai|India|19.0896|72.8656|apac
SYD|YSSY|Sydney Kingsford Smith|Sydney|Australia|-33.9399|151.1753|apac
MEL|YMML|Melbourne|Melbourne|Australia|-37.6690|144.8410|apac
DXB|OMDB|Dubai International|Dubai|UAE|25.2532|55.3657|mena
DWC|OMDW|Al Maktoum International|Dubai|UAE|24.8963|55.1614|mena
AUH|OMAA|Zayed International|Abu Dhabi|UAE|24.4330|54.6511|mena
DOH|OTHH|Hamad International|Doha|Qatar|25.2731|51.6081|mena
BAH|OBBI|Bahrain International|Manama|Bahrain|26.2708|50.6336|mena
KWI|OKKK|Kuwait International|Kuwait City|Kuwait|29.2266|47.9689|mena
MCT|OOMS|Muscat International|Muscat|Oman|23.5933|58.2844|mena
RUH|OERK|King Khalid International|Riyadh|Saudi Arabia|24.9576|46.6988|mena
JED|OEJN|King Abdulaziz International|Jeddah|Saudi Arabia|21.6796|39.1565|mena
DMM|OEDF|King Fahd International|Dammam|Saudi Arabia|26.4712|49.7979|mena
MED|OEMA|Prince Mohammad bin Abdulaziz|Medina|Saudi Arabia|24.5534|39.7051|mena
IKA|OIIE|Imam Khomeini International|Tehran|Iran|35.4161|51.1522|mena
THR|OIII|Mehrabad International|Tehran|Iran|35.6892|51.3134|mena
MHD|OIMM|Mashhad International|Mashhad|Iran|36.2352|59.6410|mena
IFN|OIFM|Isfahan International|Isfahan|Iran|32.7508|51.8613|mena
SYZ|OISS|Shiraz International|Shiraz|Iran|29.5392|52.5898|mena
BGW|ORBI|Baghdad International|Baghdad|Iraq|33.2625|44.2346|mena
EBL|ORER|Erbil International|Erbil|Iraq|36.2376|43.9632|mena
BSR|ORMM|Basra International|Basra|Iraq|30.5491|47.6621|mena
DAM|OSDI|Damascus International|Damascus|Syria|33.4114|36.5156|mena
ALP|OSAP|Aleppo International|Aleppo|Syria|36.1807|37.2244|mena
BEY|OLBA|Beirut-Rafic Hariri International|Beirut|Lebanon|33.8209|35.4884|mena
AMM|OJAI|Queen Alia International|Amman|Jordan|31.7226|35.9932|mena
TLV|LLBG|Ben Gurion|Tel Aviv|Israel|32.0055|34.8854|mena
CAI|HECA|Cairo International|Cairo|Egypt|30.1219|31.4056|mena
HRG|HEGN|Hurghada International|Hurghada|Egypt|27.1783|33.7994|mena
SSH|HESH|Sharm el-Sheikh International|Sharm el-Sheikh|Egypt|27.9773|34.3950|mena
IST|LTFM|Istanbul|Istanbul|Turkey|41.2753|28.7519|mena
SAW|LTFJ|Sabiha Gokcen|Istanbul|Turkey|40.8986|29.3092|mena
ESB|LTAC|Esenboga|Ankara|Turkey|40.1281|32.9951|mena
SAH|OYSN|Sanaa International|Sanaa|Yemen|15.4763|44.2197|mena
ADE|OYAA|Aden International|Aden|Yemen|12.8295|45.0288|mena
CMN|GMMN|Mohammed V International|Casablanca|Morocco|33.3675|-7.5898|mena
ALG|DAAG|Houari Boumediene|Algiers|Algeria|36.6910|3.2154|mena
TUN|DTTA|Tunis-Carthage|Tunis|Tunisia|36.8510|10.2272|mena
MJI|HLLM|Mitiga International|Tripoli|Libya|32.8941|13.2760|mena
JNB|FAOR|O. R. Tambo International|Johannesburg|South Africa|-26.1367|28.2411|africa
CPT|FACT|Cape Town International|Cape Town|South Africa|-33.9715|18.6021|africa
LOS|DNMM|Murtala Muhammed International|Lagos|Nigeria|6.5774|3.3212|africa
ABV|DNAA|Nnamdi Azikiwe International|Abuja|Nigeria|9.0068|7.2632|africa
NBO|HKJK|Jomo Kenyatta International|Nairobi|Kenya|-1.3192|36.9278|africa
ADD|HAAB|Bole International|Addis Ababa|Ethiopia|8.9779|38.7993|africa
ACC|DGAA|Kotoka International|Accra|Ghana|5.6052|-0.1668|africa
DSS|GOBD|Blaise Diagne International|Dakar|Senegal|14.6700|-17.0733|africa
DAR|HTDA|Julius Nyerere International|Dar es Salaam|Tanzania|-6.8781|39.2026|africa
KRT|HSSK|Khartoum International|Khartoum|Sudan|15.5895|32.5532|africa
KGL|HRYR|Kigali International|Kigali|Rwanda|-1.9686|30.1395|africa
`;

export const MONITORED_AIRPORTS: readonly MonitoredAirport[] = rows(TABLE).map(([iata, icao, name, city, country, lat, lon, region]) => ({
  iata: iata!, icao: icao!, name: name!, city: city!, country: country!, lat: num(lat), lon: num(lon), region: region as AirportRegion,
}));

/** IATA codes of the US airports, for the aviation side's FAA status lookups. */
export const US_AIRPORT_CODES: readonly string[] = MONITORED_AIRPORTS.filter((a) => a.country === 'USA').map((a) => a.iata);
