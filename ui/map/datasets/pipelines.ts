// Major oil and gas pipelines with simplified routes (a few points each).
import { list, path, rows } from './rows';

export type PipelineType = 'oil' | 'gas' | 'products';

export interface Pipeline {
  id: string;
  name: string;
  type: PipelineType;
  status: 'operating' | 'construction';
  points: [number, number][];
  capacity: string;
  length: string;
  operator: string;
  countries: string[];
}

/** Display colours by type. */
export const PIPELINE_COLORS: Record<PipelineType, string> = { oil: '#ff6b35', gas: '#00b4d8', products: '#ffd166' };

// id | name | type | capacity | length | operator | countries | route (lon,lat ...)
const TABLE = `
druzhba_north|Druzhba (Northern Branch)|oil|1,000,000 bpd|4,000 km|Transneft|Russia;Belarus;Poland;Germany|52.3,54.9 32.7,52.85 29.25,52.05 19.7,52.55 14.28,53.06
druzhba_south|Druzhba (Southern Branch)|oil|600,000 bpd|1,800 km|Transneft|Russia;Belarus;Ukraine;Slovakia;Hungary|29.25,52.05 25.15,50.09 22.2,48.6 17.1,48.15 18.9,47.3
btc|Baku-Tbilisi-Ceyhan|oil|1,200,000 bpd|1,768 km|BP|Azerbaijan;Georgia;Turkey|49.87,40.41 46.36,40.68 44.8,41.7 42.98,41.64 42.7,41.11 41.27,39.9 35.8,36.88
cpc|Caspian Pipeline Consortium|oil|1,500,000 bpd|1,511 km|CPC|Kazakhstan;Russia|53.4,46.15 51.9,47.1 48.0,46.35 37.79,44.72
espo|Eastern Siberia-Pacific Ocean|oil|1,600,000 bpd|4,740 km|Transneft|Russia|98.0,55.94 108.0,56.8 123.9,54.0 125.8,53.45 128.12,51.38 128.47,50.92 135.07,48.48 132.97,42.73
espo_china|Skovorodino-Mohe-Daqing|oil|600,000 bpd|1,000 km|Transneft/CNPC|Russia;China|123.9,54.0 122.5,52.97 125.03,46.59
bps1|Baltic Pipeline System|oil|1,500,000 bpd|1,200 km|Transneft|Russia|39.9,57.6 32.0,59.45 28.6,60.35
bps2|Baltic Pipeline System-2|oil|600,000 bpd|1,000 km|Transneft|Russia|32.7,52.85 32.9,54.8 30.3,56.3 28.4,59.67
keystone|Keystone Pipeline|oil|622,000 bpd|4,324 km|South Bow|Canada;USA|-111.3,52.67 -97.0,40.0 -96.77,35.98
keystone_patoka|Keystone (Patoka Leg)|oil|590,000 bpd|1,600 km|South Bow|USA|-97.0,40.0 -94.5,39.1 -89.1,38.75
trans_mountain|Trans Mountain|oil|890,000 bpd|1,150 km|Trans Mountain Corp|Canada|-113.5,53.55 -120.3,50.67 -122.95,49.28
enbridge_mainline|Enbridge Mainline|oil|3,000,000 bpd|3,100 km|Enbridge|Canada;USA|-113.5,53.55 -104.6,50.45 -92.1,46.7 -84.7,45.8 -82.4,42.98
line_5|Enbridge Line 5|oil|540,000 bpd|1,038 km|Enbridge|USA;Canada|-92.1,46.7 -84.73,45.8 -82.4,42.98
dakota_access|Dakota Access|oil|750,000 bpd|1,886 km|Energy Transfer|USA|-102.4,48.3 -96.5,43.5 -91.5,41.5 -89.1,38.75
taps|Trans-Alaska Pipeline|oil|2,100,000 bpd|1,287 km|Alyeska|USA|-148.3,70.25 -147.7,64.8 -145.7,62.1 -146.35,61.13
seaway|Seaway Pipeline|oil|950,000 bpd|800 km|Enterprise/Enbridge|USA|-96.77,35.98 -95.6,32.0 -95.35,28.95
capline|Capline|oil|1,200,000 bpd|1,017 km|Plains/Marathon|USA|-90.85,30.0 -90.2,34.0 -89.1,38.75
gray_oak|Gray Oak Pipeline|oil|900,000 bpd|1,368 km|Phillips 66|USA|-102.35,31.4 -99.0,29.0 -97.4,27.8
flanagan_south|Flanagan South|oil|600,000 bpd|954 km|Enbridge|USA|-88.6,40.9 -92.5,39.0 -96.77,35.98
petroline|East-West Pipeline (Petroline)|oil|7,000,000 bpd|1,200 km|Saudi Aramco|Saudi Arabia|49.67,25.93 44.0,25.0 38.06,24.09
adcop|Habshan-Fujairah (ADCOP)|oil|1,500,000 bpd|370 km|ADNOC|UAE|53.6,23.85 55.3,24.8 56.0,25.25 56.36,25.17
kirkuk_ceyhan|Kirkuk-Ceyhan|oil|1,600,000 bpd|970 km|SOMO/BOTAS|Iraq;Turkey|44.4,35.47 42.47,37.25 42.46,37.52 41.34,37.42 40.74,37.31 38.8,37.17 35.8,36.88
sumed|SUMED Pipeline|oil|2,500,000 bpd|320 km|Arab Petroleum Pipelines Co|Egypt|32.36,29.6 31.2,30.3 29.7,31.1
goreh_jask|Goreh-Jask|oil|300,000 bpd|1,000 km|NIOC|Iran|50.55,29.95 54.5,27.5 57.77,25.64
kazakhstan_china_oil|Kazakhstan-China Oil Pipeline|oil|400,000 bpd|2,228 km|KazTransOil/CNPC|Kazakhstan;China|51.9,47.1 57.9,48.6 65.5,46.4 71.6,48.7 82.55,45.17
myanmar_china_oil|Myanmar-China Oil Pipeline|oil|440,000 bpd|771 km|CNPC|Myanmar;China|93.55,19.43 96.08,21.97 97.85,24.0 102.7,25.05
chad_cameroon|Chad-Cameroon Pipeline|oil|225,000 bpd|1,070 km|TOTCO/COTCO|Chad;Cameroon|16.85,8.65 14.0,6.5 9.9,2.95
greater_nile|Greater Nile Oil Pipeline|oil|450,000 bpd|1,610 km|GNPOC|South Sudan;Sudan|29.8,9.23 29.43,10.0 30.22,13.18 32.5,15.6 37.22,19.6
niger_benin|Niger-Benin Pipeline|oil|90,000 bpd|1,980 km|WAPCO|Niger;Benin|12.0,16.5 8.99,13.8 7.99,13.76 5.96,14.07 4.03,13.64 3.2,13.05 3.45,11.88 2.63,9.34 2.6,6.38
trans_panama|Trans-Panama Pipeline|oil|800,000 bpd|131 km|Petroterminal de Panama|Panama|-82.1,8.95 -82.86,8.27
ocensa|OCENSA Pipeline|oil|740,000 bpd|836 km|OCENSA|Colombia|-72.6,5.0 -74.2,7.0 -75.7,9.4
cano_limon|Cano Limon-Covenas|oil|220,000 bpd|780 km|Cenit|Colombia|-71.15,6.93 -71.87,6.95 -72.65,7.38 -73.6,8.6 -75.7,9.4
sote|Trans-Ecuadorian Pipeline (SOTE)|oil|360,000 bpd|497 km|EP Petroecuador|Ecuador|-76.88,0.09 -78.5,-0.2 -79.65,0.95
norperuano|Norperuano Pipeline|oil|200,000 bpd|854 km|Petroperu|Peru|-75.5,-4.5 -78.5,-5.2 -80.85,-5.8
tal|Transalpine Pipeline|oil|850,000 bpd|753 km|TAL Group|Italy;Austria;Germany|13.77,45.65 13.2,46.1 12.77,46.83 12.5,47.3 11.42,48.76
spse|South European Pipeline|oil|460,000 bpd|769 km|SPSE|France;Germany|4.88,43.4 4.85,45.75 6.02,47.24 7.75,48.58 8.4,49.0
janaf|Adria-JANAF Pipeline|oil|700,000 bpd|759 km|JANAF|Croatia;Hungary;Serbia|14.55,45.2 16.37,45.47 20.65,44.87
forties|Forties Pipeline System|oil|575,000 bpd|235 km|INEOS|UK|1.0,57.73 -1.85,57.4 -3.7,56.02
norpipe_oil|Norpipe Oil|oil|900,000 bpd|354 km|ConocoPhillips|Norway;UK|3.2,56.55 -1.15,54.62
brent_sullom_voe|Brent System|oil|400,000 bpd|150 km|EnQuest|UK|1.7,61.1 -1.28,60.46
eilat_ashkelon|Eilat-Ashkelon Pipeline|oil|600,000 bpd|254 km|EAPC|Israel|34.95,29.55 34.9,30.9 34.55,31.67
sakhalin2_oil|Sakhalin-2 Oil Pipeline|oil|180,000 bpd|800 km|Sakhalin Energy|Russia|143.2,52.8 142.9,49.0 142.9,46.6
baku_supsa|Baku-Supsa (Western Route)|oil|145,000 bpd|833 km|BP|Azerbaijan;Georgia|49.87,40.41 44.8,41.7 41.8,42.0
baku_novorossiysk|Baku-Novorossiysk (Northern Route)|oil|100,000 bpd|1,330 km|SOCAR/Transneft|Azerbaijan;Russia|49.87,40.41 47.5,42.98 45.7,43.3 37.79,44.72
odesa_brody|Odesa-Brody|oil|180,000 bpd|674 km|Ukrtransnafta|Ukraine|30.8,46.6 28.5,48.5 25.15,50.09
kenya_pipeline|Kenya Pipeline|oil|140,000 bpd|1,342 km|Kenya Pipeline Company|Kenya|39.66,-4.05 36.82,-1.29 34.76,-0.1
sarir_tobruk|Sarir-Tobruk|oil|400,000 bpd|513 km|Arabian Gulf Oil Company|Libya|22.3,27.6 23.5,30.5 24.0,32.07
turkstream|TurkStream|gas|31.5 bcm/year|930 km|Gazprom/BOTAS|Russia;Turkey|37.3,45.0 33.0,43.0 28.1,41.63 27.35,41.4
blue_stream|Blue Stream|gas|16 bcm/year|1,213 km|Gazprom/Eni|Russia;Turkey|38.7,44.3 36.33,41.28 32.85,39.93
power_of_siberia|Power of Siberia|gas|38 bcm/year|3,000 km|Gazprom|Russia;China|112.0,60.4 120.0,56.0 127.5,50.27 125.3,43.9 121.4,31.2
yamal_europe|Yamal-Europe|gas|33 bcm/year|2,000 km|Gazprom/EuRoPol Gaz|Russia;Belarus;Poland;Germany|34.97,57.04 27.56,53.9 23.7,52.1 14.55,52.34
tap|Trans Adriatic Pipeline|gas|10 bcm/year|878 km|TAP AG|Greece;Albania;Italy|26.25,40.95 22.9,40.6 19.55,40.72 18.33,40.28
tanap|Trans-Anatolian Pipeline|gas|16 bcm/year|1,850 km|TANAP|Turkey|42.72,41.52 37.0,39.75 30.5,39.78 26.38,40.92
south_caucasus|South Caucasus Pipeline|gas|25 bcm/year|692 km|BP|Azerbaijan;Georgia;Turkey|49.47,40.18 44.8,41.7 42.6,41.5
central_asia_china|Central Asia-China Gas Pipeline|gas|55 bcm/year|1,833 km|CNPC|Turkmenistan;Uzbekistan;Kazakhstan;China|63.6,39.0 64.4,39.77 69.6,42.3 71.4,42.9 76.0,43.6 80.4,44.2
west_east_gas|West-East Gas Pipeline|gas|17 bcm/year|4,000 km|PipeChina|China|84.2,41.8 103.8,36.06 113.65,34.75 121.47,31.23
myanmar_china_gas|Myanmar-China Gas Pipeline|gas|12 bcm/year|793 km|CNPC/MOGE|Myanmar;China|93.55,19.43 96.08,21.97 97.85,24.0 102.7,25.05 109.6,23.1
medgaz|Medgaz|gas|10.7 bcm/year|210 km|Sonatrach/Naturgy|Algeria;Spain|-1.38,35.3 -2.45,36.84
transmed|Trans-Mediterranean (Enrico Mattei)|gas|33 bcm/year|2,475 km|Sonatrach/Eni|Algeria;Tunisia;Italy|3.27,32.93 8.0,35.0 11.0,37.07 12.6,37.65
greenstream|Greenstream|gas|11 bcm/year|520 km|Eni/NOC|Libya;Italy|12.2,32.85 14.25,37.07
arab_gas|Arab Gas Pipeline|gas|10 bcm/year|1,200 km|EGAS|Egypt;Jordan;Syria;Lebanon|33.8,31.13 34.29,29.67 34.86,29.46 34.95,29.42 35.0,29.53 35.9,31.95 36.3,33.5
emg|East Mediterranean Gas|gas|7 bcm/year|90 km|EMG|Israel;Egypt|34.55,31.67 33.8,31.13
dolphin|Dolphin Gas Pipeline|gas|33 bcm/year|364 km|Dolphin Energy|Qatar;UAE;Oman|51.56,25.91 54.65,24.77 56.36,25.17
langeled|Langeled|gas|25.5 bcm/year|1,166 km|Gassco|Norway;UK|6.95,62.85 1.9,58.37 0.11,53.65
europipe_1|Europipe I|gas|18 bcm/year|620 km|Gassco|Norway;Germany|2.47,58.19 7.42,53.65
europipe_2|Europipe II|gas|24 bcm/year|658 km|Gassco|Norway;Germany|5.5,59.27 7.42,53.65
norpipe_gas|Norpipe Gas|gas|16 bcm/year|440 km|Gassco|Norway;Germany|3.2,56.55 7.2,53.37
franpipe|Franpipe|gas|19.6 bcm/year|840 km|Gassco|Norway;France|2.47,58.19 2.37,51.04
zeepipe|Zeepipe|gas|15 bcm/year|814 km|Gassco|Norway;Belgium|1.9,58.37 3.2,51.33
baltic_pipe|Baltic Pipe|gas|10 bcm/year|900 km|Energinet/Gaz-System|Norway;Denmark;Poland|4.5,57.5 8.6,55.7 12.2,55.25 14.1,54.75 15.07,54.1 14.8,53.56
balticconnector|Balticconnector|gas|2.6 bcm/year|151 km|Gasgrid/Elering|Finland;Estonia|24.0,60.05 24.05,59.35
interconnector_uk|Interconnector UK|gas|25.5 bcm/year|235 km|Fluxys|UK;Belgium|1.47,52.86 3.2,51.33
bbl|BBL Pipeline|gas|19 bcm/year|235 km|BBL Company|Netherlands;UK|4.78,52.9 1.47,52.86
iran_turkey|Tabriz-Ankara|gas|14 bcm/year|2,577 km|NIGC/BOTAS|Iran;Turkey|46.3,38.08 44.08,39.55 32.85,39.93
iran_armenia|Iran-Armenia Gas Pipeline|gas|2.3 bcm/year|140 km|NIGC/Gazprom Armenia|Iran;Armenia|46.3,38.08 46.24,38.9 46.03,39.52 45.47,39.69 44.7,39.83
wagp|West African Gas Pipeline|gas|5 bcm/year|678 km|WAPCo|Nigeria;Benin;Togo;Ghana|2.88,6.42 2.43,6.37 1.22,6.13 -1.75,4.9
rompco|ROMPCO Pipeline|gas|6 bcm/year|865 km|ROMPCO|Mozambique;South Africa|35.05,-21.75 32.0,-25.0 29.2,-26.5
tc_mainline|TC Canadian Mainline|gas|200 bcm/year|14,100 km|TC Energy|Canada|-110.0,50.95 -97.14,49.9 -94.5,49.75 -89.25,48.38 -83.66,49.69 -79.46,46.31 -79.4,43.7 -73.57,45.5
rockies_express|Rockies Express|gas|18 bcm/year|2,720 km|Tallgrass|USA|-107.9,40.04 -98.0,40.2 -87.0,39.8 -80.87,39.77
transco|Transco|gas|170 bcm/year|16,000 km|Williams|USA|-95.37,29.76 -90.0,31.5 -84.39,33.75 -77.0,38.0 -74.24,40.63
permian_highway|Permian Highway|gas|22 bcm/year|690 km|Kinder Morgan|USA|-103.5,31.2 -99.0,30.0 -95.82,29.79
coastal_gaslink|Coastal GasLink|gas|28 bcm/year|670 km|TC Energy|Canada|-120.23,55.76 -124.5,54.2 -128.65,54.05
skv|Sakhalin-Khabarovsk-Vladivostok|gas|30 bcm/year|1,800 km|Gazprom|Russia|142.9,46.6 141.0,52.0 135.07,48.48 134.75,47.53 134.27,46.82 133.73,45.93 132.8,44.6 131.88,43.11
korpeje_kordkuy|Korpeje-Kordkuy|gas|8 bcm/year|200 km|Turkmengaz/NIGC|Turkmenistan;Iran|54.1,38.5 54.12,36.79
gasbol|Bolivia-Brazil (GASBOL)|gas|11 bcm/year|3,150 km|TBG/YPFB|Bolivia;Brazil|-63.2,-17.8 -57.7,-19.0 -47.06,-22.9 -51.23,-30.03
camisea|Camisea Gas Pipeline|gas|6 bcm/year|729 km|TGP|Peru|-72.93,-11.85 -74.5,-13.0 -76.87,-12.27
sur_de_texas|Sur de Texas-Tuxpan|gas|26 bcm/year|800 km|TC Energy/CFE|USA;Mexico|-97.4,26.0 -97.0,23.0 -97.4,20.95
yamal_bovanenkovo|Bovanenkovo-Ukhta|gas|140 bcm/year|1,240 km|Gazprom|Russia|68.5,70.3 60.0,66.0 53.7,63.56
`;

export const PIPELINES: readonly Pipeline[] = rows(TABLE).map(([id, name, type, capacity, length, operator, countries, route]) => ({
  id: id!, name: name!, type: type as PipelineType, status: 'operating', capacity: capacity!, length: length!,
  operator: operator!, countries: list(countries), points: path(route!),
}));
