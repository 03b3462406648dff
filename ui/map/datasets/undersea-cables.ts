// Backbone submarine cables with their landings and the share of each served country's capacity they carry.
// Trans-Pacific routes are written with their true longitudes; the map splits them at the antimeridian.
import { list, num, path, rows } from './rows';

export interface CableLandingPoint {
  country: string;
  countryName: string;
  city: string;
  lat: number;
  lon: number;
}

export interface CableCountryServed {
  country: string;
  capacityShare: number;
  isRedundant: boolean;
}

export interface UnderseaCable {
  id: string;
  name: string;
  points: [number, number][];
  major: boolean;
  capacityTbps: number;
  rfsYear: number;
  owners: string[];
  landingPoints: CableLandingPoint[];
  countriesServed: CableCountryServed[];
}

// id | name | major | Tbps | ready | owners | route (lon,lat ...) | landings (CC:Country:City:lat:lon;...) | served (CC:share:redundant;...)
const CABLES = `
marea|MAREA|1|200|2017|Microsoft;Meta;Telxius|-75.98,36.85 -40,42 -2.98,43.38|US:United States:Virginia Beach:36.85:-75.98;ES:Spain:Bilbao:43.38:-2.98|US:0.05:1;ES:0.35:1
grace_hopper|Grace Hopper|1|352|2022|Google|-72.94,40.75 -40,45 -10,48 -4.55,50.83|US:United States:New York:40.75:-72.94;GB:United Kingdom:Bude:50.83:-4.55;ES:Spain:Bilbao:43.38:-2.98|US:0.06:1;GB:0.15:1;ES:0.2:1
havfrue|Havfrue|1|108|2020|Aqua Comms;Bulk Infrastructure;Meta;Google|-74.03,40.15 -40,52 -9.22,54.21 8,58.15 8.13,55.63|US:United States:Wall Township:40.15:-74.03;IE:Ireland:Killala:54.21:-9.22;NO:Norway:Kristiansand:58.15:8;DK:Denmark:Blaabjerg:55.63:8.13|US:0.03:1;IE:0.2:1;NO:0.25:1;DK:0.3:1
faster|FASTER|1|60|2016|Google;China Mobile;China Telecom;KDDI;Singtel;Global Transit|-124.41,43.12 -150,45 -175,43 165,38 139.95,34.95|US:United States:Bandon:43.12:-124.41;JP:Japan:Chikura:34.95:139.95;JP:Japan:Shima:34.33:136.82;TW:Taiwan:Tanshui:25.17:121.44|US:0.04:1;JP:0.15:1;TW:0.1:1
southern_cross|Southern Cross|1|20|2000|Spark New Zealand;Telstra;Verizon|151.27,-33.77 165,-35 174.77,-36.79 178.44,-18.14 -170,0 -158.13,21.35 -140,35 -123.9,45.5|AU:Australia:Sydney:-33.77:151.27;NZ:New Zealand:Takapuna:-36.79:174.77;FJ:Fiji:Suva:-18.14:178.44;US:United States:Kahe Point:21.35:-158.13;US:United States:Hillsboro:45.5:-123.9|NZ:0.6:0;FJ:0.5:0;AU:0.1:1;US:0.01:1
curie|Curie|1|72|2020|Google|-118.42,33.92 -100,10 -85,-10 -71.62,-33.05|US:United States:El Segundo:33.92:-118.42;PA:Panama:Balboa:8.95:-79.57;CL:Chile:Valparaiso:-33.05:-71.62|US:0.01:1;CL:0.4:1;PA:0.2:1
seamewe6|SEA-ME-WE 6|1|100|2025|Singtel;Telecom Egypt;Orange;Bharti Airtel;Mobily;Microsoft|103.64,1.29 95,6 79.86,6.93 72.9,18.9 66.99,24.85 43.15,11.6 39.1,21.5 32.3,31.26 5.37,43.3|SG:Singapore:Tuas:1.29:103.64;LK:Sri Lanka:Colombo:6.93:79.86;IN:India:Mumbai:18.9:72.9;PK:Pakistan:Karachi:24.85:66.99;DJ:Djibouti:Djibouti:11.6:43.15;SA:Saudi Arabia:Jeddah:21.5:39.1;EG:Egypt:Port Said:31.26:32.3;FR:France:Marseille:43.3:5.37|SG:0.1:1;LK:0.3:1;IN:0.1:1;PK:0.25:1;DJ:0.3:1;SA:0.15:1;EG:0.1:1;FR:0.1:1
flag|FLAG Europe-Asia|1|10|1997|Global Cloud Xchange|-5.66,50.04 -10,40 -5.6,35.9 29.9,31.2 32.55,29.96 43.2,12.6 58,18 72.9,18.9 100,6 114.17,22.3 121.5,31 139.62,35.14|GB:United Kingdom:Porthcurno:50.04:-5.66;EG:Egypt:Alexandria:31.2:29.9;AE:United Arab Emirates:Fujairah:25.12:56.33;IN:India:Mumbai:18.9:72.9;TH:Thailand:Satun:6.6:100.07;HK:Hong Kong:Lantau:22.28:113.95;CN:China:Shanghai:31.2:121.5;JP:Japan:Miura:35.14:139.62|GB:0.05:1;EG:0.1:1;AE:0.1:1;IN:0.05:1;TH:0.1:1;JP:0.03:1
2africa|2Africa|1|180|2024|Meta;MTN;Orange;Vodafone;China Mobile;STC;Telecom Egypt;WIOCC|-4.55,50.83 -8.87,37.95 -17.4,14.7 -1.75,4.9 3.4,6.4 9,-5 11.8,-15 18.15,-33.35 25,-36 31.03,-29.87 39.66,-4.05 43.15,11.6 39.1,21.5 32.3,31.26 8.93,44.4|GB:United Kingdom:Bude:50.83:-4.55;PT:Portugal:Sines:37.95:-8.87;SN:Senegal:Dakar:14.7:-17.4;GH:Ghana:Accra:5.55:-0.2;NG:Nigeria:Lagos:6.4:3.4;ZA:South Africa:Yzerfontein:-33.35:18.15;KE:Kenya:Mombasa:-4.05:39.66;DJ:Djibouti:Djibouti:11.6:43.15;SA:Saudi Arabia:Jeddah:21.5:39.1;EG:Egypt:Port Said:31.26:32.3;IT:Italy:Genoa:44.4:8.93|NG:0.25:1;GH:0.3:1;SN:0.3:1;ZA:0.2:1;KE:0.3:1;EG:0.1:1;IT:0.05:1;PT:0.1:1
wacs|WACS|1|14.5|2012|MTN;Telkom;Vodacom;Angola Cables;Tata;Liquid|18.15,-33.35 14.5,-22.9 13.2,-8.8 12.35,-6 11.85,-4.8 9.7,4 3.4,6.4 1.22,6.13 -1.75,4.9 -4.03,5.3 -23.5,15 -15.4,28.1 -9.2,38.7 -2.98,51.22|ZA:South Africa:Yzerfontein:-33.35:18.15;NA:Namibia:Swakopmund:-22.68:14.53;AO:Angola:Sangano:-9.5:13.35;CD:DR Congo:Muanda:-5.93:12.35;CG:Republic of the Congo:Pointe-Noire:-4.8:11.85;CM:Cameroon:Limbe:4:9.2;NG:Nigeria:Lagos:6.4:3.4;TG:Togo:Lome:6.13:1.22;GH:Ghana:Accra:5.55:-0.2;CI:Cote d'Ivoire:Abidjan:5.3:-4.03;CV:Cape Verde:Praia:14.92:-23.51;PT:Portugal:Seixal:38.64:-9.1;GB:United Kingdom:Highbridge:51.22:-2.98|NA:0.7:0;CD:0.6:0;CG:0.6:0;TG:0.4:1;CM:0.4:1;AO:0.3:1;NG:0.15:1;CI:0.2:1;CV:0.5:0;ZA:0.1:1
eassy|EASSy|1|10|2010|WIOCC;MTN;Telkom;Safaricom;Airtel|31.75,-28.95 35.5,-25.97 40,-15 39.3,-6.8 39.66,-4.05 45.33,2.03 43.15,11.6 37.22,19.6|ZA:South Africa:Mtunzini:-28.95:31.75;MZ:Mozambique:Maputo:-25.97:32.57;MG:Madagascar:Toliara:-23.35:43.67;TZ:Tanzania:Dar es Salaam:-6.8:39.3;KE:Kenya:Mombasa:-4.05:39.66;SO:Somalia:Mogadishu:2.03:45.33;DJ:Djibouti:Djibouti:11.6:43.15;SD:Sudan:Port Sudan:19.6:37.22|MZ:0.5:0;MG:0.5:0;TZ:0.4:1;KE:0.3:1;SO:0.6:0;SD:0.5:0;ZA:0.05:1
sam1|SAm-1|1|19.2|2001|Telxius|-80.08,26.35 -66.1,18.47 -38.54,-3.72 -43.2,-22.9 -56.68,-36.34 -65,-50 -71.62,-33.05 -76.87,-12.27 -90.8,13.93|US:United States:Boca Raton:26.35:-80.08;PR:Puerto Rico:San Juan:18.47:-66.1;BR:Brazil:Fortaleza:-3.72:-38.54;BR:Brazil:Rio de Janeiro:-22.9:-43.2;AR:Argentina:Las Toninas:-36.34:-56.68;CL:Chile:Valparaiso:-33.05:-71.62;PE:Peru:Lurin:-12.27:-76.87;GT:Guatemala:Puerto San Jose:13.93:-90.8|AR:0.3:1;CL:0.3:1;PE:0.35:1;GT:0.3:1;BR:0.1:1;US:0.01:1
ellalink|EllaLink|1|100|2021|EllaLink|-38.54,-3.72 -30,5 -23.51,14.92 -16.9,32.65 -8.87,37.95|BR:Brazil:Fortaleza:-3.72:-38.54;CV:Cape Verde:Praia:14.92:-23.51;PT:Portugal:Sines:37.95:-8.87|BR:0.15:1;PT:0.15:1;CV:0.3:1
apg|APG|1|54.8|2016|NTT;KT;China Telecom;China Unicom;Chunghwa;VNPT;Meta;TM|139.97,35.3 126.6,35 121.5,31 121.44,25.17 113.95,22.28 108.2,16.07 100.9,12.7 103.4,4.2 103.64,1.29|JP:Japan:Maruyama:35.3:139.97;KR:South Korea:Busan:35.1:129.04;CN:China:Nanhui:31:121.9;TW:Taiwan:Toucheng:24.85:121.82;HK:Hong Kong:Chung Hom Kok:22.22:114.2;VN:Vietnam:Da Nang:16.07:108.2;TH:Thailand:Songkhla:7.2:100.6;MY:Malaysia:Kuantan:3.8:103.3;SG:Singapore:Tuas:1.29:103.64|VN:0.35:1;TW:0.15:1;KR:0.1:1;TH:0.2:1;MY:0.15:1;HK:0.1:1;JP:0.03:1
indigo|Indigo|1|36|2019|Google;Telstra;Singtel;AARNet;Indosat;SubPartners|103.64,1.29 106,-6 110,-12 115.75,-31.95 130,-38 151.21,-33.87|SG:Singapore:Changi:1.35:103.99;ID:Indonesia:Jakarta:-6.1:106.8;AU:Australia:Perth:-31.95:115.75;AU:Australia:Sydney:-33.87:151.21|AU:0.2:1;SG:0.05:1;ID:0.1:1
sjc|SJC|1|28|2013|Google;KDDI;China Mobile;China Telecom;Singtel;Globe;Telkom Indonesia|139.95,34.95 130,25 121.5,20 113.95,22.28 120.6,14.5 114.9,4.9 103.64,1.29 100.6,7.2|JP:Japan:Chikura:34.95:139.95;CN:China:Shantou:23.35:116.68;HK:Hong Kong:Chung Hom Kok:22.22:114.2;PH:Philippines:Nasugbu:14.07:120.63;BN:Brunei:Tungku:4.97:114.9;SG:Singapore:Tuas:1.29:103.64;TH:Thailand:Songkhla:7.2:100.6|PH:0.25:1;BN:0.5:0;SG:0.05:1;TH:0.1:1;JP:0.02:1
farice|FARICE|1|11|2004|Farice ehf|-14.0,65.26 -6.8,62 -3.35,58.61|IS:Iceland:Seydisfjordur:65.26:-14;FO:Faroe Islands:Funningsfjordur:62.23:-6.88;GB:United Kingdom:Dunnet Bay:58.61:-3.35|IS:0.5:1;FO:0.5:0
falcon|Falcon|1|2.6|2006|Global Cloud Xchange|72.9,18.9 65,22 58.6,23.6 56.33,25.12 51.5,25.3 50.6,26.2 48,29.4 44.98,12.79 37.22,19.6 32.55,29.96|IN:India:Mumbai:18.9:72.9;OM:Oman:Al Seeb:23.67:58.18;AE:United Arab Emirates:Fujairah:25.12:56.33;QA:Qatar:Doha:25.3:51.5;BH:Bahrain:Manama:26.2:50.6;KW:Kuwait:Kuwait City:29.4:48;IR:Iran:Bandar Abbas:27.14:56.21;IQ:Iraq:Al Faw:29.97:48.47;YE:Yemen:Aden:12.79:44.98;SD:Sudan:Port Sudan:19.6:37.22;EG:Egypt:Suez:29.96:32.55|IQ:0.4:0;IR:0.2:1;KW:0.2:1;BH:0.2:1;YE:0.3:0;QA:0.1:1;OM:0.1:1
`;

export const UNDERSEA_CABLES: readonly UnderseaCable[] = rows(CABLES).map(
  ([id, name, major, tbps, rfs, owners, route, landings, served]) => ({
    id: id!, name: name!, major: major === '1', capacityTbps: num(tbps), rfsYear: num(rfs), owners: list(owners),
    points: path(route!),
    landingPoints: list(landings).map((l) => {
      const [country, countryName, city, lat, lon] = l.split(':');
      return { country: country!, countryName: countryName!, city: city!, lat: num(lat), lon: num(lon) };
    }),
    countriesServed: list(served).map((s) => {
      const [country, share, redundant] = s.split(':');
      return { country: country!, capacityShare: num(share), isRedundant: redundant === '1' };
    }),
  }),
);
