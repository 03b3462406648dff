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
marea|MAREA|1|200|2017|Microsoft;Meta;Telxius|-75.98,36.85 -6,46 -2.98,43.38|US:United States:Virginia Beach:36.85:-75.98;ES:Spain:Bilbao:43.38:-2.98|US:0.05:1;ES:0.35:1
grace_hopper|Grace Hopper|1|352|2022|Google|-72.94,40.75 -40,45 -10,48 -4.55,50.83|US:United States:New York:40.75:-72.94;GB:United Kingdom:Bude:50.83:-4.55;ES:Spain:Bilbao:43.38:-2.98|US:0.06:1;GB:0.15:1;ES:0.2:1
havfrue|Havfrue|1|108|2020|Aqua Comms;Bulk Infrastructure;Meta;Google|-74.03,40.15 -50,44 -25,54 -10,54.6 -9.22,54.21 -10.5,56.5 -6,59.2 -2,59.65 4,58.8 7,57.8 8,58.15 7.5,57 7.8,56 8.13,55.63|US:United States:Wall Township:40.15:-74.03;IE:Ireland:Killala:54.21:-9.22;NO:Norway:Kristiansand:58.15:8;DK:Denmark:Blaabjerg:55.63:8.13|US:0.03:1;IE:0.2:1;NO:0.25:1;DK:0.3:1
faster|FASTER|1|60|2016|Google;China Mobile;China Telecom;KDDI;Singtel;Global Transit|-124.41,43.12 -150,45 -175,43 165,38 139.95,34.95|US:United States:Bandon:43.12:-124.41;JP:Japan:Chikura:34.95:139.95;JP:Japan:Shima:34.33:136.82;TW:Taiwan:Tanshui:25.17:121.44|US:0.04:1;JP:0.15:1;TW:0.1:1
southern_cross|Southern Cross|1|20|2000|Spark New Zealand;Telstra;Verizon|151.27,-33.77 165,-35 174.77,-36.79 176,-30 178.44,-18.14 179.3,-18.6 -179,-16.5 -170,0 -158.13,21.35 -140,35 -123.9,45.5|AU:Australia:Sydney:-33.77:151.27;NZ:New Zealand:Takapuna:-36.79:174.77;FJ:Fiji:Suva:-18.14:178.44;US:United States:Kahe Point:21.35:-158.13;US:United States:Hillsboro:45.5:-123.9|NZ:0.6:0;FJ:0.5:0;AU:0.1:1;US:0.01:1
curie|Curie|1|72|2020|Google|-118.42,33.92 -121,31 -106,14 -82,2 -83,-3 -79,-15 -73,-30 -71.62,-33.05|US:United States:El Segundo:33.92:-118.42;PA:Panama:Balboa:8.95:-79.57;CL:Chile:Valparaiso:-33.05:-71.62|US:0.01:1;CL:0.4:1;PA:0.2:1
seamewe6|SEA-ME-WE 6|1|100|2025|Singtel;Telecom Egypt;Orange;Bharti Airtel;Mobily;Microsoft|103.64,1.29 101.5,2.5 100,4 98.3,5.6 95.3,6.3 86,5.3 80,5.6 79.86,6.93 76.5,7.5 72,12 71.8,18 72.9,18.9 70,19.5 67.5,23.5 66.99,24.85 62,23.5 60.5,22 57,17.5 52,14 46,12.2 43.15,11.6 43.8,11.8 43.55,12.5 42.5,13.6 41.3,15.8 38.7,21.3 39.1,21.5 38.5,22 36.5,25 34,27.4 33.7,28 33.1,28.6 32.8,29.2 32.6,29.6 32.55,29.96 32.3,31.26 31.5,32.3 28,33.8 24,34.3 15,36 12,37.3 7.5,38.5 6,42 5.37,43.3|SG:Singapore:Tuas:1.29:103.64;LK:Sri Lanka:Colombo:6.93:79.86;IN:India:Mumbai:18.9:72.9;PK:Pakistan:Karachi:24.85:66.99;DJ:Djibouti:Djibouti:11.6:43.15;SA:Saudi Arabia:Jeddah:21.5:39.1;EG:Egypt:Port Said:31.26:32.3;FR:France:Marseille:43.3:5.37|SG:0.1:1;LK:0.3:1;IN:0.1:1;PK:0.25:1;DJ:0.3:1;SA:0.15:1;EG:0.1:1;FR:0.1:1
flag|FLAG Europe-Asia|1|10|1997|Global Cloud Xchange|-5.66,50.04 -7,49 -10.5,44 -10,37 -6.5,36 -5.6,35.95 -2,36.3 1,37.2 8,38 11.6,37.4 15,35.5 25,33.5 29.9,31.2 32.55,29.96 32.6,29.6 32.8,29.2 33.1,28.6 33.7,28 34,27.4 36.5,25 38.5,22 38.7,21.3 41.3,15.8 42.5,13.6 43.55,12.5 46,12.2 52,14 58,17.5 60.5,22 57.5,24.8 56.33,25.12 57.5,24.8 60.5,22 69,19.5 72.9,18.9 71.8,18 72,12 76.5,7.5 80,5.3 86,5.3 95.3,6.3 98.5,6.8 100.07,6.6 100.6,7.2 104,8 106.5,7.8 109.5,11.5 111,16 114.5,21.5 113.95,22.28 115.5,21.8 119.6,23.8 122.5,28 123,30.7 121.95,30.95 123,30.5 129.5,29.5 135,32.5 139.7,34.6 139.62,35.14|GB:United Kingdom:Porthcurno:50.04:-5.66;EG:Egypt:Alexandria:31.2:29.9;AE:United Arab Emirates:Fujairah:25.12:56.33;IN:India:Mumbai:18.9:72.9;TH:Thailand:Satun:6.6:100.07;HK:Hong Kong:Lantau:22.28:113.95;CN:China:Shanghai:31.2:121.5;JP:Japan:Miura:35.14:139.62|GB:0.05:1;EG:0.1:1;AE:0.1:1;IN:0.05:1;TH:0.1:1;JP:0.03:1
2africa|2Africa|1|180|2024|Meta;MTN;Orange;Vodafone;China Mobile;STC;Telecom Egypt;WIOCC|-4.55,50.83 -6.2,50.9 -8,49 -11,44 -10,38.5 -8.87,37.95 -10,36.5 -14,31 -19,29.5 -19.5,25 -18.5,20 -17.4,14.7 -18,12 -14,7 -8,3.5 -1,4.8 -0.2,5.55 2,5.6 3.4,6.4 5,3 7,-2 9,-5 11,-15 14,-30 16.5,-33.5 18.15,-33.35 17.5,-35.2 25,-36 30,-32.5 31.8,-30 33.5,-28 36.5,-24.5 36.5,-20 41.5,-15 41,-10 40.3,-5.5 39.66,-4.05 41,-3 48,2.5 52.5,10 51.8,12.6 46,12.2 43.15,11.6 43.8,11.8 43.55,12.5 42.5,13.6 41.3,15.8 38.7,21.3 39.1,21.5 38.5,22 36.5,25 34,27.4 33.7,28 33.1,28.6 32.8,29.2 32.6,29.6 32.55,29.96 32.3,31.26 31.5,32.3 28,33.8 24,34.3 15,36 12,37.3 11,39.5 9.9,43.4 8.93,44.4|GB:United Kingdom:Bude:50.83:-4.55;PT:Portugal:Sines:37.95:-8.87;SN:Senegal:Dakar:14.7:-17.4;GH:Ghana:Accra:5.55:-0.2;NG:Nigeria:Lagos:6.4:3.4;ZA:South Africa:Yzerfontein:-33.35:18.15;KE:Kenya:Mombasa:-4.05:39.66;DJ:Djibouti:Djibouti:11.6:43.15;SA:Saudi Arabia:Jeddah:21.5:39.1;EG:Egypt:Port Said:31.26:32.3;IT:Italy:Genoa:44.4:8.93|NG:0.25:1;GH:0.3:1;SN:0.3:1;ZA:0.2:1;KE:0.3:1;EG:0.1:1;IT:0.05:1;PT:0.1:1
wacs|WACS|1|14.5|2012|MTN;Telkom;Vodacom;Angola Cables;Tata;Liquid|18.15,-33.35 17.5,-33.3 15.5,-29 14,-23 14.53,-22.68 13.5,-22.7 11.8,-19.5 11,-16 12.2,-11 13.35,-9.5 13,-9.6 12.5,-9 12,-6.5 12.35,-5.93 11.9,-6 11.3,-5.2 11.85,-4.8 11.2,-5 9,-2.5 8.3,-0.6 9.2,3.2 9.2,4 6,4 3.4,6.4 1.22,6.13 0.8,5.6 -0.2,5.55 -2,4.5 -4.03,5.3 -9,3.5 -17,8 -19,11 -23.51,14.92 -21.5,15.5 -19.5,28 -12,36.5 -10,38.2 -9.1,38.64 -9.4,38.6 -10.5,39.5 -10.5,44 -6,49.8 -5,51.2 -3.5,51.3 -2.98,51.22|ZA:South Africa:Yzerfontein:-33.35:18.15;NA:Namibia:Swakopmund:-22.68:14.53;AO:Angola:Sangano:-9.5:13.35;CD:DR Congo:Muanda:-5.93:12.35;CG:Republic of the Congo:Pointe-Noire:-4.8:11.85;CM:Cameroon:Limbe:4:9.2;NG:Nigeria:Lagos:6.4:3.4;TG:Togo:Lome:6.13:1.22;GH:Ghana:Accra:5.55:-0.2;CI:Cote d'Ivoire:Abidjan:5.3:-4.03;CV:Cape Verde:Praia:14.92:-23.51;PT:Portugal:Seixal:38.64:-9.1;GB:United Kingdom:Highbridge:51.22:-2.98|NA:0.7:0;CD:0.6:0;CG:0.6:0;TG:0.4:1;CM:0.4:1;AO:0.3:1;NG:0.15:1;CI:0.2:1;CV:0.5:0;ZA:0.1:1
eassy|EASSy|1|10|2010|WIOCC;MTN;Telkom;Safaricom;Airtel|31.75,-28.95 32.3,-29.2 33.6,-27.5 33.3,-25.9 32.57,-25.97 36,-25 43,-23.3 43.67,-23.35 43,-23.3 42,-18 41.2,-12 40.3,-7.5 39.3,-6.8 40,-6.8 40.2,-5 39.66,-4.05 41.5,-2.5 45.33,2.03 46,1.8 49,4.5 52.5,10 51.8,12.6 46,12.2 43.15,11.6 43.8,11.8 43.55,12.5 42.5,13.6 41.3,15.8 38.5,19.5 37.22,19.6|ZA:South Africa:Mtunzini:-28.95:31.75;MZ:Mozambique:Maputo:-25.97:32.57;MG:Madagascar:Toliara:-23.35:43.67;TZ:Tanzania:Dar es Salaam:-6.8:39.3;KE:Kenya:Mombasa:-4.05:39.66;SO:Somalia:Mogadishu:2.03:45.33;DJ:Djibouti:Djibouti:11.6:43.15;SD:Sudan:Port Sudan:19.6:37.22|MZ:0.5:0;MG:0.5:0;TZ:0.4:1;KE:0.3:1;SO:0.6:0;SD:0.5:0;ZA:0.05:1
sam1|SAm-1|1|19.2|2001|Telxius|-80.08,26.35 -79.3,27.3 -76.5,27.5 -67,20.5 -66.1,18.47 -63,19 -59.5,16 -45,2 -38.54,-3.72 -37.5,-2.5 -34.5,-5 -34.2,-8 -37,-14 -38.5,-20 -40.5,-22.5 -42,-23.3 -43.2,-22.9 -46,-26 -48,-30 -54,-35.5 -56.68,-36.34 -55,-40 -62,-47 -64,-55.5 -66,-57 -72,-57 -78,-53 -77,-45 -75.5,-40 -73,-33.5 -71.62,-33.05 -74,-28 -78,-14 -76.87,-12.27 -78.5,-11.5 -81.5,-7 -82.5,-3 -83,4 -90,11 -90.8,13.93|US:United States:Boca Raton:26.35:-80.08;PR:Puerto Rico:San Juan:18.47:-66.1;BR:Brazil:Fortaleza:-3.72:-38.54;BR:Brazil:Rio de Janeiro:-22.9:-43.2;AR:Argentina:Las Toninas:-36.34:-56.68;CL:Chile:Valparaiso:-33.05:-71.62;PE:Peru:Lurin:-12.27:-76.87;GT:Guatemala:Puerto San Jose:13.93:-90.8|AR:0.3:1;CL:0.3:1;PE:0.35:1;GT:0.3:1;BR:0.1:1;US:0.01:1
ellalink|EllaLink|1|100|2021|EllaLink|-38.54,-3.72 -30,5 -23.51,14.92 -21.5,15.5 -17.5,32 -8.87,37.95|BR:Brazil:Fortaleza:-3.72:-38.54;CV:Cape Verde:Praia:14.92:-23.51;PT:Portugal:Sines:37.95:-8.87|BR:0.15:1;PT:0.15:1;CV:0.3:1
apg|APG|1|54.8|2016|NTT;KT;China Telecom;China Unicom;Chunghwa;VNPT;Meta;TM|139.85,35.05 139.7,34.5 138,33.8 133.5,32.3 131.4,30.95 130.6,30.85 129.5,31.2 128.5,32 128.4,33.6 129.04,35.1 128.5,34.2 127.5,33.7 126.8,32.9 122.5,31 121.9,31 123,30 122.3,25.5 121.82,24.85 122,24.5 121,21.5 117,21.5 114.2,22.22 113,20.5 110,17.5 108.8,16 108.2,16.07 108.8,16 109.8,14 109.7,12 108.5,10.3 107.5,9.5 104.5,7.5 100.6,7.2 101.5,7.3 103,6 103.6,4.5 103.33,3.8 104.6,2 104.3,1.25 103.8,1.2 103.64,1.29|JP:Japan:Maruyama:35.05:139.85;KR:South Korea:Busan:35.1:129.04;CN:China:Nanhui:31:121.9;TW:Taiwan:Toucheng:24.85:121.82;HK:Hong Kong:Chung Hom Kok:22.22:114.2;VN:Vietnam:Da Nang:16.07:108.2;TH:Thailand:Songkhla:7.2:100.6;MY:Malaysia:Kuantan:3.8:103.3;SG:Singapore:Tuas:1.29:103.64|VN:0.35:1;TW:0.15:1;KR:0.1:1;TH:0.2:1;MY:0.15:1;HK:0.1:1;JP:0.03:1
indigo|Indigo|1|36|2019|Google;Telstra;Singtel;AARNet;Indosat;SubPartners|103.64,1.29 103.8,1.2 104.4,1.28 104.8,1.2 105,0 105.2,-0.5 106.5,-1.3 107.2,-2.6 107.1,-4.5 106.8,-6.1 106.3,-5.75 105.85,-5.85 105.75,-6.1 105.6,-6.4 105,-6.5 110,-15 112,-25 115,-32 115.75,-31.95 114.5,-34.5 115,-35.2 125,-35.5 130,-34.5 137,-36.5 141,-39.2 146,-39.5 148.5,-38.9 150.5,-37.5 151.8,-34.5 151.21,-33.87|SG:Singapore:Changi:1.35:103.99;ID:Indonesia:Jakarta:-6.1:106.8;AU:Australia:Perth:-31.95:115.75;AU:Australia:Sydney:-33.87:151.21|AU:0.2:1;SG:0.05:1;ID:0.1:1
sjc|SJC|1|28|2013|Google;KDDI;China Mobile;China Telecom;Singtel;Globe;Telkom Indonesia|139.95,34.95 138,33.5 134,32 130,27.5 126.5,25.3 122.5,25.9 120.5,25 117.5,23 116.9,23.2 116.68,23.35 116.9,23.2 116,22.2 114.2,22.22 115,21 119.5,15.5 119.8,14.2 120.5,14.15 120.63,14.07 120.5,14.15 119.95,14.15 119,13 118.5,12 116.5,10 115,6.5 114.9,4.97 112,4 105.5,2.2 104.3,1.3 103.64,1.29 104.4,1.25 104.6,2.5 103,6 101.5,7.3 100.6,7.2|JP:Japan:Chikura:34.95:139.95;CN:China:Shantou:23.35:116.68;HK:Hong Kong:Chung Hom Kok:22.22:114.2;PH:Philippines:Nasugbu:14.07:120.63;BN:Brunei:Tungku:4.97:114.9;SG:Singapore:Tuas:1.29:103.64;TH:Thailand:Songkhla:7.2:100.6|PH:0.25:1;BN:0.5:0;SG:0.05:1;TH:0.1:1;JP:0.02:1
farice|FARICE|1|11|2004|Farice ehf|-14.0,65.26 -6.8,62 -3.35,58.61|IS:Iceland:Seydisfjordur:65.26:-14;FO:Faroe Islands:Funningsfjordur:62.23:-6.88;GB:United Kingdom:Dunnet Bay:58.61:-3.35|IS:0.5:1;FO:0.5:0
falcon|Falcon|1|2.6|2006|Global Cloud Xchange|72.9,18.9 65,22 59,23.9 58.18,23.67 57.8,24.5 57.5,24.8 56.33,25.12 57,25.5 56.6,26.5 56.45,26.85 56.21,27.14 56.45,26.85 56.2,26.45 55.2,26.35 53.5,26.2 51.6,25.3 51.8,26.2 50.6,26.25 50,27.8 48,29.4 48.9,29.4 48.6,29.85 50,28 53.5,26.2 55.2,26.35 56.6,26.5 57.5,24.8 60.5,22 57,17.5 52,14 46,12.2 44.98,12.79 44.9,12.6 43.6,12.4 43.55,12.5 42.5,13.6 41.3,15.8 38.5,19.5 37.6,20 37.22,19.6 37.6,20 37.3,22.5 36,25 34,27.4 33.7,28 33.1,28.6 32.8,29.2 32.6,29.6 32.55,29.96|IN:India:Mumbai:18.9:72.9;OM:Oman:Al Seeb:23.67:58.18;AE:United Arab Emirates:Fujairah:25.12:56.33;QA:Qatar:Doha:25.3:51.5;BH:Bahrain:Manama:26.2:50.6;KW:Kuwait:Kuwait City:29.4:48;IR:Iran:Bandar Abbas:27.14:56.21;IQ:Iraq:Al Faw:29.97:48.47;YE:Yemen:Aden:12.79:44.98;SD:Sudan:Port Sudan:19.6:37.22;EG:Egypt:Suez:29.96:32.55|IQ:0.4:0;IR:0.2:1;KW:0.2:1;BH:0.2:1;YE:0.3:0;QA:0.1:1;OM:0.1:1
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
