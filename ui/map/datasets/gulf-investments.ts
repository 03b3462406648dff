// Saudi and Emirati direct investments in foreign critical infrastructure (ports, energy, industry).
import { list, num, opt, optNum, rows } from './rows';

export type GulfSector = 'energy' | 'ports' | 'manufacturing' | 'telecoms' | 'mining' | 'datacenters' | 'railways';
export type GulfInvestmentStatus = 'operational' | 'under-construction' | 'announced';

export interface GulfInvestment {
  id: string;
  investingEntity: string;
  investingCountry: 'UAE' | 'SA';
  targetCountry: string;
  targetCountryIso: string;
  sector: GulfSector;
  assetType: string;
  assetName: string;
  lat: number;
  lon: number;
  investmentUSD?: number;
  stakePercent?: number;
  status: GulfInvestmentStatus;
  yearAnnounced?: number;
  yearOperational?: number;
  description: string;
  tags: string[];
  sourceUrl?: string;
}

// id | entity | country | target | ISO | sector | asset type | asset | lat | lon | USD m | stake % | status | announced | operational | description | tags | source
const TABLE = `
dpw-london-gateway|DP World|UAE|United Kingdom|GB|ports|Container terminal|London Gateway|51.505|0.46|2000|100|operational|2007|2013|Deep-sea container port on the Thames estuary.|container;uk;logistics|
dpw-southampton|DP World|UAE|United Kingdom|GB|ports|Container terminal|Southampton Container Terminal|50.91|-1.45||51|operational|2006|2006|Britain's second container port.|container;uk|
dpw-antwerp|DP World|UAE|Belgium|BE|ports|Container terminal|Antwerp Gateway|51.28|4.27||60|operational|2005|2007|Deep-water terminal on the Scheldt.|container;eu|
dpw-ndayane|DP World|UAE|Senegal|SN|ports|Deep-water port|Port of Ndayane|14.55|-17.15|1100|100|under-construction|2020|2027|New deep-water port south of Dakar.|container;west africa|
dpw-berbera|DP World|UAE|Somalia|SO|ports|Container terminal|Berbera Port|10.44|45.01|442|51|operational|2016|2021|Port in Somaliland on the Gulf of Aden.|horn of africa;red sea|
dpw-posorja|DP World|UAE|Ecuador|EC|ports|Deep-water port|Posorja Port|-2.7|-80.25|1200|100|operational|2016|2019|Deep-water port near Guayaquil.|container;latam|
dpw-callao|DP World|UAE|Peru|PE|ports|Container terminal|Muelle Sur Callao|-12.05|-77.15||100|operational|2006|2010|Main container terminal of Lima.|container;latam|
dpw-sokhna|DP World|UAE|Egypt|EG|ports|Container terminal|Sokhna Port|29.6|32.35|1000|90|operational|2008|2008|Red Sea port at the southern Suez Canal.|suez;container|
dpw-constanta|DP World|UAE|Romania|RO|ports|Container terminal|Constanta South Terminal|44.1|28.65|250|100|operational|2003|2004|Black Sea container terminal.|black sea;eu|
dpw-maputo|DP World|UAE|Mozambique|MZ|ports|Container terminal|Maputo Container Terminal|-25.97|32.55|300|60|operational|2008|2008|Gateway for southern Africa.|container;africa|
dpw-santos|DP World|UAE|Brazil|BR|ports|Container terminal|DP World Santos|-23.93|-46.33|1100|100|operational|2011|2013|Terminal in Latin America's largest port.|container;brazil|
dpw-fraser-surrey|DP World|UAE|Canada|CA|ports|Multipurpose terminal|Fraser Surrey Docks|49.2|-122.9|800|100|operational|2019|2019|Terminal on the Fraser River near Vancouver.|canada;pacific|
adports-karachi|AD Ports Group|UAE|Pakistan|PK|ports|Container terminal|Karachi Gateway Terminal|24.81|66.98|220|60|operational|2023|2023|Concession in the Port of Karachi.|pakistan;container|
adports-pointe-noire|AD Ports Group|UAE|Republic of the Congo|CG|ports|Multipurpose terminal|Pointe-Noire New Mole|-4.78|11.83|220|100|under-construction|2024|2026|New multipurpose terminal.|central africa|
adports-luanda|AD Ports Group|UAE|Angola|AO|ports|Multipurpose terminal|Luanda Multipurpose Terminal|-8.79|13.25|250|100|operational|2023|2024|20-year concession in Luanda.|angola;africa|
dpw-tartus|DP World|UAE|Syria|SY|ports|Port concession|Port of Tartus|34.9|35.87|800|100|announced|2025||Concession to develop the Mediterranean port.|syria;mediterranean|
masdar-london-array|Masdar|UAE|United Kingdom|GB|energy|Offshore wind|London Array|51.63|1.49|1800|20|operational|2009|2013|One of the largest offshore wind farms.|wind;renewables|
masdar-baynouna|Masdar|UAE|Jordan|JO|energy|Solar PV|Baynouna Solar Park|31.83|36.43|187|100|operational|2018|2020|Largest solar plant in Jordan.|solar;renewables|
masdar-zarafshan|Masdar|UAE|Uzbekistan|UZ|energy|Onshore wind|Zarafshan Wind Farm|41.57|64.2|600|100|operational|2021|2024|500 MW wind farm in the Navoi region.|wind;central asia|
adnoc-omv|ADNOC (XRG)|UAE|Austria|AT|energy|Equity stake|OMV|48.2|16.37|4000|24.9|operational|2019|2019|Strategic stake in the Austrian energy group.|oil;gas;europe|
mubadala-cepsa|Mubadala|UAE|Spain|ES|energy|Equity stake|Moeve (Cepsa)|40.46|-3.69|4800|61.5|operational|2011|2011|Spanish integrated energy group.|oil;refining;europe|
mubadala-globalfoundries|Mubadala|UAE|United States|US|manufacturing|Semiconductor fab|GlobalFoundries Fab 8|42.97|-73.76|10000|82|operational|2009|2011|Chip foundry in Malta, New York.|semiconductors;chips|
adnoc-covestro|ADNOC (XRG)|UAE|Germany|DE|manufacturing|Acquisition|Covestro|51.02|7.0|16300|100|operational|2024|2025|Takeover of the German chemicals maker.|chemicals;europe|
eand-vodafone|e&|UAE|United Kingdom|GB|telecoms|Equity stake|Vodafone Group|51.41|-0.3|5000|14.6|operational|2022|2022|Largest shareholder of Vodafone.|telecoms;europe|
g42-kenya-dc|G42|UAE|Kenya|KE|datacenters|Data centre|Olkaria Geothermal Data Centre|-0.88|36.3|1000||announced|2024||Geothermal-powered green data centre with Microsoft.|ai;cloud;geothermal|
hafeet-rail|Etihad Rail/Mubadala|UAE|Oman|OM|railways|Railway|Hafeet Rail|24.2|55.8|3000|33.3|under-construction|2022|2029|Rail link between Abu Dhabi and Sohar.|rail;gcc|
acwa-noor-ouarzazate|ACWA Power|SA|Morocco|MA|energy|Concentrated solar|Noor Ouarzazate|31.0|-6.86|2200|75|operational|2013|2018|World's largest concentrated solar complex.|solar;csp;africa|https://www.acwapower.com/en/projects/noor-energy-1/
acwa-benban|ACWA Power|SA|Egypt|EG|energy|Solar PV|Benban Solar Park|24.45|32.74|250|100|operational|2017|2019|Plants within one of the largest solar parks.|solar;africa|
acwa-redstone|ACWA Power|SA|South Africa|ZA|energy|Concentrated solar|Redstone CSP|-28.36|22.82|800|49|operational|2015|2023|100 MW tower with 12 hours of storage.|solar;csp|
acwa-bokpoort|ACWA Power|SA|South Africa|ZA|energy|Concentrated solar|Bokpoort CSP|-28.73|21.99|600|40|operational|2013|2016|Parabolic trough plant in the Northern Cape.|solar;csp|
acwa-kom-ombo|ACWA Power|SA|Egypt|EG|energy|Solar PV|Kom Ombo Solar|24.47|32.95|125|100|operational|2019|2022|200 MW solar plant in Aswan.|solar;africa|
acwa-bash-wind|ACWA Power|SA|Uzbekistan|UZ|energy|Onshore wind|Bash and Dzhankeldy Wind|40.18|64.37|1300|100|under-construction|2022|2026|1 GW of wind in Bukhara region.|wind;central asia|
acwa-khizi-absheron|ACWA Power|SA|Azerbaijan|AZ|energy|Onshore wind|Khizi-Absheron Wind|40.62|49.42|300|100|operational|2022|2025|240 MW wind farm near Baku.|wind;caucasus|
acwa-vinh-hao|ACWA Power|SA|Vietnam|VN|energy|Solar PV|Vinh Hao 6 Solar|11.3|108.72|70|100|operational|2019|2020|Solar plant in Binh Thuan.|solar;asia|
aramco-motiva|Saudi Aramco|SA|United States|US|energy|Refinery|Motiva Port Arthur Refinery|29.9|-93.93|12000|100|operational|2017|2017|Largest refinery in North America.|oil;refining|
aramco-s-oil|Saudi Aramco|SA|South Korea|KR|energy|Refinery|S-Oil Onsan Refinery|35.45|129.35|7000|63.4|operational|1991|1991|Korean refiner with Shaheen petrochemical project.|oil;refining;asia|
aramco-rongsheng|Saudi Aramco|SA|China|CN|energy|Equity stake|Rongsheng Petrochemical|30.05|122.16|3400|10|operational|2023|2023|Stake in Zhejiang refining and chemicals.|oil;refining;china|
aramco-prefchem|Saudi Aramco|SA|Malaysia|MY|energy|Refinery|Pengerang Integrated Complex|1.37|104.12|7000|50|operational|2017|2019|Joint venture with Petronas in Johor.|oil;refining;asia|
pif-lucid|Public Investment Fund|SA|United States|US|manufacturing|Vehicle plant|Lucid AMP-1 Casa Grande|32.87|-111.76|5400|60|operational|2018|2021|Electric vehicle factory in Arizona.|ev;automotive|
sabic-fujian|SABIC|SA|China|CN|manufacturing|Petrochemical complex|SABIC Fujian Petrochemical Complex|24.2|118.2|6400|51|under-construction|2022|2026|Steam cracker complex in Zhangzhou.|chemicals;china|
stc-telefonica|STC Group|SA|Spain|ES|telecoms|Equity stake|Telefonica|40.52|-3.66|2300|9.9|operational|2023|2024|Stake in the Spanish telecoms group.|telecoms;europe|
manara-vale|Manara Minerals|SA|Brazil|BR|mining|Equity stake|Vale Base Metals|-20.32|-40.34|2600|10|operational|2023|2024|Stake in copper and nickel unit of Vale.|copper;nickel;mining|
`;

export const GULF_INVESTMENTS: readonly GulfInvestment[] = rows(TABLE).map(
  ([id, entity, country, target, iso, sector, assetType, asset, lat, lon, usd, stake, status, announced, operational, description, tags, source]) => ({
    id: id!, investingEntity: entity!, investingCountry: country as 'UAE' | 'SA', targetCountry: target!, targetCountryIso: iso!,
    sector: sector as GulfSector, assetType: assetType!, assetName: asset!, lat: num(lat), lon: num(lon),
    investmentUSD: optNum(usd), stakePercent: optNum(stake), status: status as GulfInvestmentStatus,
    yearAnnounced: optNum(announced), yearOperational: optNum(operational), description: description!, tags: list(tags), sourceUrl: opt(source),
  }),
);
