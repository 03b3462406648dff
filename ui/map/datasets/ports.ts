// Ports that matter for trade, energy and navies; trade routes and the cascade analysis refer to them by id.
import { num, optNum, rows } from './rows';

export type PortType = 'container' | 'mixed' | 'oil' | 'naval' | 'lng' | 'bulk';

export interface Port {
  id: string;
  name: string;
  lat: number;
  lon: number;
  country: string;
  type: PortType;
  rank?: number;
  note: string;
}

// id | name | lat | lon | country | type | world rank | note
const TABLE = `
shanghai|Port of Shanghai|31.23|121.49|China|container|1|World's busiest container port. 47M+ TEU.
singapore|Port of Singapore|1.264|103.84|Singapore|container|2|World's largest transshipment hub. 39M+ TEU.
ningbo|Ningbo-Zhoushan|29.87|121.56|China|container|3|Largest port by cargo tonnage.
shenzhen|Port of Shenzhen|22.5|113.9|China|container|4|Pearl River Delta gateway. 30M+ TEU.
qingdao|Port of Qingdao|36.07|120.32|China|container|5|Northern China hub and crude import port.
guangzhou|Port of Guangzhou|22.75|113.6|China|container|6|Nansha terminals on the Pearl River.
busan|Port of Busan|35.1|129.04|South Korea|container|7|Korea's main port and northeast Asia transshipment hub.
tianjin|Port of Tianjin|38.98|117.78|China|container|8|Gateway to Beijing.
jebel_ali|Jebel Ali|25.01|55.06|UAE|container|9|Largest port in the Middle East.
hong_kong|Port of Hong Kong|22.3|114.17|China (SAR)|container|10|Historic entrepot of southern China.
rotterdam|Port of Rotterdam|51.95|4.14|Netherlands|mixed|11|Europe's largest port. Oil, containers and bulk.
klang|Port Klang|3.0|101.39|Malaysia|container|12|Malaysia's main port on the Malacca Strait.
antwerp|Port of Antwerp-Bruges|51.26|4.4|Belgium|mixed|13|Europe's second port and chemicals cluster.
xiamen|Port of Xiamen|24.45|118.08|China|container|14|Fujian port facing Taiwan.
tanjung_pelepas|Tanjung Pelepas|1.36|103.55|Malaysia|container|15|Transshipment hub at the Malacca Strait exit.
kaohsiung|Port of Kaohsiung|22.61|120.28|Taiwan|container|16|Taiwan's largest port.
los_angeles|Port of Los Angeles|33.73|-118.26|USA|container|17|Busiest US container port.
long_beach|Port of Long Beach|33.76|-118.21|USA|container|18|Second busiest US container port.
hamburg|Port of Hamburg|53.54|9.97|Germany|container|19|Germany's largest port.
laem_chabang|Laem Chabang|13.08|100.88|Thailand|container|20|Thailand's main deep-sea port.
new_york_nj|Port of New York and New Jersey|40.67|-74.05|USA|container|21|Busiest port on the US East Coast.
colombo|Port of Colombo|6.95|79.85|Sri Lanka|container|22|Indian Ocean transshipment hub.
felixstowe|Port of Felixstowe|51.95|1.32|UK|container||Britain's busiest container port.
algeciras|Port of Algeciras|36.13|-5.44|Spain|container||Transshipment hub at the Strait of Gibraltar.
piraeus|Port of Piraeus|37.94|23.64|Greece|container||COSCO-run gateway to Southern Europe.
nhava_sheva|Nhava Sheva (JNPA)|18.95|72.95|India|container||India's busiest container port.
salalah|Port of Salalah|16.94|54.0|Oman|container||Arabian Sea transshipment hub.
tanger_med|Tanger Med|35.88|-5.5|Morocco|container||Largest port in Africa by containers.
mundra|Mundra Port|22.74|69.7|India|mixed||India's largest private port.
santos|Port of Santos|-23.96|-46.3|Brazil|mixed||Latin America's largest port. Soy, sugar, iron ore and coffee.
djibouti|Port of Djibouti|11.6|43.14|Djibouti|mixed||Ethiopia's outlet to the sea at the Bab el-Mandeb.
gwadar|Gwadar Port|25.12|62.33|Pakistan|mixed||Terminus of the China-Pakistan Economic Corridor.
colon|Colon (Cristobal)|9.36|-79.9|Panama|mixed||Atlantic entrance of the Panama Canal.
balboa|Port of Balboa|8.95|-79.57|Panama|mixed||Pacific entrance of the Panama Canal.
port_said|Port Said|31.26|32.3|Egypt|mixed||Northern entrance of the Suez Canal.
suez_port|Port of Suez|29.96|32.55|Egypt|mixed||Southern entrance of the Suez Canal.
aden|Port of Aden|12.79|44.98|Yemen|mixed||Historic port at the Gulf of Aden.
hodeidah|Port of Hodeidah|14.83|42.93|Yemen|mixed||Houthi-held Red Sea port; aid lifeline.
le_havre|Port of Le Havre|49.48|0.1|France|mixed||France's largest container port.
marseille_fos|Marseille-Fos|43.4|4.88|France|mixed||France's largest port; oil and LNG.
valencia|Port of Valencia|39.44|-0.32|Spain|mixed||Busiest port of the Mediterranean.
savannah|Port of Savannah|32.08|-81.09|USA|mixed||Fastest-growing US East Coast port.
houston|Port of Houston|29.73|-95.27|USA|mixed||Largest US port by tonnage; petrochemicals.
vancouver|Port of Vancouver|49.29|-123.11|Canada|mixed||Canada's largest port.
durban|Port of Durban|-29.87|31.03|South Africa|mixed||Busiest port in sub-Saharan Africa.
yokohama|Port of Yokohama|35.45|139.65|Japan|mixed||Main port of the Tokyo Bay area.
tokyo|Port of Tokyo|35.62|139.78|Japan|mixed||Japan's busiest container port.
karachi|Port of Karachi|24.84|66.98|Pakistan|mixed||Pakistan's main port.
chittagong|Port of Chittagong|22.31|91.8|Bangladesh|mixed||Bangladesh's main port; garment exports.
ras_tanura|Ras Tanura|26.64|50.16|Saudi Arabia|oil||World's largest offshore oil loading terminal.
fujairah|Port of Fujairah|25.17|56.36|UAE|oil||Bunkering hub outside the Strait of Hormuz.
kharg_island|Kharg Island|29.23|50.32|Iran|oil||Handles about 90% of Iranian crude exports.
novorossiysk|Novorossiysk|44.72|37.79|Russia|oil||Russia's main Black Sea oil port; CPC terminal.
basra_oil_terminal|Basra Oil Terminal|29.68|48.81|Iraq|oil||Iraq's main crude export terminal.
bandar_abbas|Bandar Abbas|27.14|56.21|Iran|naval||Iranian navy HQ and Shahid Rajaee port at Hormuz.
gibraltar|Gibraltar|36.14|-5.35|UK (Gibraltar)|naval||Royal Navy base at the Strait of Gibraltar.
tartus|Tartus|34.89|35.87|Syria|naval||Russian naval facility in the Mediterranean.
zhanjiang|Zhanjiang|21.2|110.4|China|naval||PLA Navy Southern Theater fleet HQ.
norfolk|Norfolk|36.95|-76.33|USA|naval||Largest naval base in the world.
ras_laffan|Ras Laffan|25.91|51.56|Qatar|lng||World's largest LNG export complex.
sabine_pass|Sabine Pass|29.73|-93.87|USA|lng||Largest US LNG export terminal.
port_hedland|Port Hedland|-20.31|118.58|Australia|bulk||World's largest iron ore export port.
`;

export const PORTS: readonly Port[] = rows(TABLE).map(([id, name, lat, lon, country, type, rank, note]) => ({
  id: id!, name: name!, lat: num(lat), lon: num(lon), country: country!, type: type as PortType, rank: optNum(rank), note: note!,
}));
