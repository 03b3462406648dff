// Nuclear power plants, weapons laboratories and enrichment sites.
import { num, rows } from './rows';

export type NuclearType = 'plant' | 'weapons' | 'enrichment' | 'research';
export type NuclearStatus = 'active' | 'inactive' | 'contested' | 'decommissioned';

export interface NuclearSite {
  id: string;
  name: string;
  lat: number;
  lon: number;
  type: NuclearType;
  status: NuclearStatus;
}

// id | name | lat | lon | type | status
const TABLE = `
palo_verde|Palo Verde|33.389|-112.862|plant|active
vogtle|Vogtle|33.142|-81.765|plant|active
browns_ferry|Browns Ferry|34.704|-87.119|plant|active
south_texas|South Texas Project|28.795|-96.048|plant|active
oconee|Oconee|34.794|-82.899|plant|active
peach_bottom|Peach Bottom|39.759|-76.269|plant|active
byron|Byron|42.074|-89.282|plant|active
braidwood|Braidwood|41.243|-88.229|plant|active
lasalle|LaSalle|41.245|-88.669|plant|active
limerick|Limerick|40.224|-75.587|plant|active
susquehanna|Susquehanna|41.089|-76.147|plant|active
comanche_peak|Comanche Peak|32.298|-97.785|plant|active
diablo_canyon|Diablo Canyon|35.211|-120.854|plant|active
catawba|Catawba|35.052|-81.069|plant|active
sequoyah|Sequoyah|35.226|-85.092|plant|active
watts_bar|Watts Bar|35.603|-84.789|plant|active
millstone|Millstone|41.311|-72.168|plant|active
salem_hope_creek|Salem/Hope Creek|39.463|-75.535|plant|active
calvert_cliffs|Calvert Cliffs|38.435|-76.442|plant|active
north_anna|North Anna|38.060|-77.790|plant|active
turkey_point|Turkey Point|25.436|-80.331|plant|active
columbia|Columbia Generating Station|46.471|-119.334|plant|active
bruce|Bruce|44.325|-81.600|plant|active
darlington|Darlington|43.873|-78.719|plant|active
pickering|Pickering|43.811|-79.066|plant|active
gravelines|Gravelines|51.015|2.136|plant|active
paluel|Paluel|49.858|0.636|plant|active
flamanville|Flamanville|49.537|-1.882|plant|active
cattenom|Cattenom|49.416|6.218|plant|active
tricastin_npp|Tricastin|44.330|4.732|plant|active
bugey|Bugey|45.798|5.270|plant|active
chinon|Chinon|47.230|0.170|plant|active
blayais|Blayais|45.256|-0.693|plant|active
daya_bay|Daya Bay|22.597|114.544|plant|active
ling_ao|Ling Ao|22.605|114.552|plant|active
taishan|Taishan|21.918|112.982|plant|active
yangjiang|Yangjiang|21.709|112.260|plant|active
tianwan|Tianwan|34.687|119.460|plant|active
qinshan|Qinshan|30.436|120.958|plant|active
sanmen|Sanmen|29.101|121.643|plant|active
haiyang|Haiyang|36.709|121.384|plant|active
fuqing|Fuqing|25.443|119.447|plant|active
ningde|Ningde|27.042|120.284|plant|active
hongyanhe|Hongyanhe|39.797|121.478|plant|active
leningrad_npp|Leningrad|59.834|29.034|plant|active
kursk_npp|Kursk|51.674|35.605|plant|active
novovoronezh|Novovoronezh|51.275|39.217|plant|active
kalinin_npp|Kalinin|57.903|35.060|plant|active
balakovo|Balakovo|52.091|47.956|plant|active
kola_npp|Kola|67.466|32.470|plant|active
kashiwazaki_kariwa|Kashiwazaki-Kariwa|37.428|138.602|plant|inactive
ohi|Ohi|35.541|135.652|plant|active
takahama|Takahama|35.522|135.504|plant|active
sendai_npp|Sendai|31.834|130.189|plant|active
genkai|Genkai|33.516|129.837|plant|active
ikata|Ikata|33.490|132.312|plant|active
kori|Kori|35.321|129.300|plant|active
hanbit|Hanbit|35.415|126.417|plant|active
hanul|Hanul|37.093|129.383|plant|active
wolsong|Wolsong|35.713|129.475|plant|active
kudankulam|Kudankulam|8.169|77.713|plant|active
tarapur|Tarapur|19.831|72.658|plant|active
rawatbhata|Rajasthan (Rawatbhata)|24.873|75.613|plant|active
zaporizhzhia|Zaporizhzhia|47.512|34.586|plant|contested
rivne|Rivne|51.328|25.892|plant|active
khmelnytskyi|Khmelnytskyi|50.302|26.650|plant|active
south_ukraine|South Ukraine|47.812|31.220|plant|active
heysham|Heysham|54.029|-2.916|plant|active
hartlepool|Hartlepool|54.635|-1.181|plant|active
sizewell|Sizewell B|52.213|1.620|plant|active
torness|Torness|55.968|-2.409|plant|active
almaraz|Almaraz|39.808|-5.697|plant|active
asco|Asco|41.200|0.569|plant|active
forsmark|Forsmark|60.403|18.167|plant|active
ringhals|Ringhals|57.260|12.111|plant|active
oskarshamn|Oskarshamn|57.415|16.671|plant|active
olkiluoto|Olkiluoto|61.237|21.441|plant|active
loviisa|Loviisa|60.370|26.347|plant|active
doel|Doel|51.325|4.259|plant|active
tihange|Tihange|50.535|5.274|plant|active
temelin|Temelin|49.180|14.376|plant|active
dukovany|Dukovany|49.085|16.148|plant|active
mochovce|Mochovce|48.263|18.457|plant|active
paks|Paks|46.573|18.854|plant|active
leibstadt|Leibstadt|47.603|8.183|plant|active
angra|Angra|-23.007|-44.458|plant|active
atucha|Atucha|-33.967|-59.205|plant|active
laguna_verde|Laguna Verde|19.720|-96.407|plant|active
koeberg|Koeberg|-33.676|18.432|plant|active
chashma|Chashma|32.391|71.463|plant|active
karachi_k2k3|Karachi K-2/K-3|24.846|66.788|plant|active
bushehr|Bushehr|28.830|50.886|plant|active
barakah|Barakah|23.967|52.256|plant|active
metsamor|Armenian (Metsamor)|40.181|44.149|plant|active
ostrovets|Belarusian (Ostrovets)|54.761|26.092|plant|active
cernavoda|Cernavoda|44.322|28.057|plant|active
kozloduy|Kozloduy|43.746|23.770|plant|active
krsko|Krsko|45.938|15.516|plant|active
borssele|Borssele|51.431|3.718|plant|active
maanshan|Maanshan|21.958|120.751|plant|inactive
fukushima_daiichi|Fukushima Daiichi|37.421|141.033|plant|inactive
chernobyl|Chernobyl|51.389|30.099|plant|inactive
ignalina|Ignalina|55.604|26.560|plant|inactive
isar|Isar|48.606|12.296|plant|inactive
emsland|Emsland|52.474|7.318|plant|inactive
neckarwestheim|Neckarwestheim|49.041|9.175|plant|inactive
indian_point|Indian Point|41.270|-73.952|plant|inactive
los_alamos|Los Alamos|35.881|-106.298|weapons|active
lawrence_livermore|Lawrence Livermore|37.688|-121.706|weapons|active
pantex|Pantex|35.315|-101.565|weapons|active
sarov|Sarov (VNIIEF)|54.934|43.324|weapons|active
snezhinsk|Snezhinsk (VNIITF)|56.085|60.733|weapons|active
dimona|Dimona|31.001|35.145|weapons|active
yongbyon|Yongbyon|39.796|125.755|weapons|active
aldermaston|AWE Aldermaston|51.367|-1.144|weapons|active
natanz|Natanz|33.724|51.727|enrichment|active
fordow|Fordow|34.885|50.996|enrichment|active
isfahan|Isfahan UCF|32.590|51.830|enrichment|active
gronau|Urenco Gronau|52.208|7.054|enrichment|active
almelo|Urenco Almelo|52.347|6.701|enrichment|active
capenhurst|Urenco Capenhurst|53.262|-2.949|enrichment|active
eunice|Urenco USA (Eunice)|32.434|-103.078|enrichment|active
tricastin|Georges Besse II|44.332|4.726|enrichment|active
`;

export const NUCLEAR_SITES: readonly NuclearSite[] = rows(TABLE).map(([id, name, lat, lon, type, status]) => ({
  id: id!, name: name!, lat: num(lat), lon: num(lon), type: type as NuclearType, status: status as NuclearStatus,
}));
