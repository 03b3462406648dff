// Large renewable power installations for the positive-news variant. Loaded on demand.
import { num, rows } from '../rows';

export interface RenewableInstallation {
  id: string;
  name: string;
  type: 'wind' | 'solar' | 'hydro' | 'geothermal';
  capacityMW: number;
  country: string;
  lat: number;
  lon: number;
  status: 'operational' | 'under_construction';
  year: number;
}

// id | name | type | MW | CC | lat | lon | status | year
const TABLE = `
gansu-jiuquan-wind|Gansu Jiuquan Wind Base|wind|20000|CN|40.2|97.0|operational|2015
alta-wind|Alta Wind Energy Center|wind|1548|US|35.05|-118.3|operational|2014
hornsea-2|Hornsea 2|wind|1386|GB|53.95|1.8|operational|2022
hornsea-1|Hornsea 1|wind|1218|GB|53.88|1.92|operational|2020
walney-extension|Walney Extension|wind|659|GB|54.08|-3.6|operational|2018
london-array|London Array|wind|630|GB|51.63|1.49|operational|2013
gemini|Gemini Offshore Wind|wind|600|NL|54.03|5.96|operational|2017
borssele-1-2|Borssele 1 and 2|wind|752|NL|51.7|3.0|operational|2020
hollandse-kust-zuid|Hollandse Kust Zuid|wind|1520|NL|52.35|4.2|operational|2023
muppandal|Muppandal Wind Farm|wind|1500|IN|8.26|77.55|operational|2008
jaisalmer-wind|Jaisalmer Wind Park|wind|1064|IN|26.9|70.9|operational|2012
shepherds-flat|Shepherds Flat|wind|845|US|45.6|-120.1|operational|2012
roscoe|Roscoe Wind Farm|wind|782|US|32.45|-100.5|operational|2009
horse-hollow|Horse Hollow Wind Energy Center|wind|735|US|32.2|-100.0|operational|2006
fantanele-cogealac|Fantanele-Cogealac|wind|600|RO|44.58|28.55|operational|2012
markbygden|Markbygden Wind Farm|wind|1000|SE|65.5|20.8|operational|2021
lake-turkana|Lake Turkana Wind Power|wind|310|KE|2.5|36.8|operational|2019
tafila|Tafila Wind Farm|wind|117|JO|30.8|35.6|operational|2015
gabal-el-zeit|Gabal el Zeit Wind Farm|wind|580|EG|27.9|33.4|operational|2018
dogger-bank-a|Dogger Bank A|wind|1200|GB|54.75|1.9|under_construction|2025
whitelee|Whitelee Wind Farm|wind|539|GB|55.68|-4.27|operational|2009
fosen-vind|Fosen Vind|wind|1057|NO|63.9|10.2|operational|2020
chinchilla-coopers-gap|Coopers Gap Wind Farm|wind|453|AU|-26.75|151.45|operational|2020
stockyard-hill|Stockyard Hill Wind Farm|wind|530|AU|-37.6|143.3|operational|2022
taiba-ndiaye|Taiba Ndiaye Wind Farm|wind|159|SN|15.0|-16.9|operational|2021
cerro-dragon|Parque Eolico Cerro Dragon|wind|25|AR|-45.8|-67.7|operational|2015
ventos-do-araripe|Ventos do Araripe III|wind|359|BR|-7.6|-40.5|operational|2019
lagoa-dos-ventos|Lagoa dos Ventos|wind|716|BR|-8.0|-41.5|operational|2021
oaxaca-la-venta|La Venta Wind Farms|wind|1200|MX|16.55|-94.85|operational|2012
jeju-tamra|Tamra Offshore Wind|wind|30|KR|33.35|126.2|operational|2017
hywind-tampen|Hywind Tampen|wind|88|NO|61.33|2.27|operational|2023
east-anglia-one|East Anglia One|wind|714|GB|52.23|2.5|operational|2020
changhua-1|Changhua Offshore Wind|wind|900|TW|24.1|120.1|operational|2022
yunlin-offshore|Yunlin Offshore Wind|wind|640|TW|23.75|120.05|under_construction|2025
bhadla-solar|Bhadla Solar Park|solar|2245|IN|27.54|71.92|operational|2020
pavagada-solar|Pavagada Solar Park|solar|2050|IN|14.25|77.45|operational|2019
kamuthi-solar|Kamuthi Solar Power Project|solar|648|IN|9.35|78.4|operational|2016
tengger-desert|Tengger Desert Solar Park|solar|1547|CN|37.55|105.05|operational|2017
longyangxia|Longyangxia Dam Solar Park|solar|850|CN|36.1|100.9|operational|2015
golmud-solar|Golmud Solar Park|solar|2800|CN|36.4|95.0|operational|2020
midong-solar|Midong Solar Project|solar|3500|CN|44.0|87.8|operational|2024
noor-abu-dhabi|Noor Abu Dhabi|solar|1177|AE|24.4|55.0|operational|2019
al-dhafra-solar|Al Dhafra Solar PV|solar|2000|AE|24.0|54.3|operational|2023
mbr-solar-park|Mohammed bin Rashid Solar Park|solar|3460|AE|24.76|55.37|operational|2013
benban-solar|Benban Solar Park|solar|1650|EG|24.45|32.74|operational|2019
noor-ouarzazate|Noor Ouarzazate|solar|580|MA|31.0|-6.86|operational|2018
villanueva-solar|Villanueva Solar Park|solar|828|MX|25.6|-103.3|operational|2018
solar-star|Solar Star|solar|579|US|34.83|-118.4|operational|2015
topaz-solar|Topaz Solar Farm|solar|550|US|35.38|-120.05|operational|2014
desert-sunlight|Desert Sunlight Solar Farm|solar|550|US|33.82|-115.4|operational|2015
copper-mountain|Copper Mountain Solar Facility|solar|802|US|35.78|-114.98|operational|2016
mount-signal|Mount Signal Solar|solar|794|US|32.67|-115.64|operational|2018
edwards-sanborn|Edwards and Sanborn Solar|solar|875|US|35.0|-118.0|operational|2023
ivanpah|Ivanpah Solar|solar|392|US|35.56|-115.47|operational|2014
sweihan-solar|Sweihan Photovoltaic|solar|1177|AE|24.45|55.33|operational|2019
sudair-solar|Sudair Solar PV|solar|1500|SA|25.6|45.6|operational|2023
francisco-pizarro|Francisco Pizarro Solar|solar|590|ES|39.4|-5.6|operational|2022
nunez-de-balboa|Nunez de Balboa Solar|solar|500|ES|38.4|-6.4|operational|2020
witznitz-solar|Witznitz Energy Park|solar|650|DE|51.17|12.4|operational|2024
sao-goncalo|Sao Goncalo Solar|solar|864|BR|-7.0|-42.2|operational|2021
el-romero|El Romero Solar|solar|246|CL|-28.9|-70.6|operational|2016
kurnool-solar|Kurnool Ultra Mega Solar Park|solar|1000|IN|15.7|78.2|operational|2017
garissa-solar|Garissa Solar Plant|solar|55|KE|-0.45|39.65|operational|2018
jasper-solar|Jasper Solar Project|solar|96|ZA|-28.3|23.4|operational|2014
sakaka-solar|Sakaka Solar Plant|solar|300|SA|29.9|40.2|operational|2019
kenhardt-solar|Kenhardt Solar and Storage|solar|540|ZA|-29.3|21.2|under_construction|2025
dunhuang-solar|Dunhuang Solar Park|solar|3000|CN|40.1|94.7|operational|2019
three-gorges|Three Gorges Dam|hydro|22500|CN|30.82|111.0|operational|2012
baihetan|Baihetan Dam|hydro|16000|CN|27.2|102.9|operational|2022
itaipu|Itaipu Dam|hydro|14000|BR|-25.41|-54.59|operational|1984
xiluodu|Xiluodu Dam|hydro|13860|CN|28.26|103.64|operational|2014
belo-monte|Belo Monte Dam|hydro|11233|BR|-3.13|-51.78|operational|2019
guri|Guri Dam|hydro|10235|VE|7.77|-62.99|operational|1986
wudongde|Wudongde Dam|hydro|10200|CN|26.33|102.63|operational|2021
tucurui|Tucurui Dam|hydro|8370|BR|-3.83|-49.65|operational|1984
grand-coulee|Grand Coulee Dam|hydro|6809|US|47.96|-118.98|operational|1942
xiangjiaba|Xiangjiaba Dam|hydro|6448|CN|28.64|104.38|operational|2014
sayano-shushenskaya|Sayano-Shushenskaya Dam|hydro|6400|RU|52.83|91.37|operational|1978
robert-bourassa|Robert-Bourassa Generating Station|hydro|5616|CA|53.79|-77.44|operational|1981
churchill-falls|Churchill Falls|hydro|5428|CA|53.53|-63.97|operational|1971
gerd|Grand Ethiopian Renaissance Dam|hydro|5150|ET|11.21|35.09|under_construction|2025
kariba|Kariba Dam|hydro|1626|ZW|-16.52|28.76|operational|1959
the-geysers|The Geysers|geothermal|1517|US|38.79|-122.76|operational|1960
larderello|Larderello|geothermal|795|IT|43.24|10.88|operational|1913
cerro-prieto|Cerro Prieto|geothermal|570|MX|32.42|-115.24|operational|1973
olkaria|Olkaria Geothermal|geothermal|799|KE|-0.88|36.3|operational|1981
hellisheidi|Hellisheidi Power Station|geothermal|303|IS|64.04|-21.4|operational|2006
nesjavellir|Nesjavellir Power Station|geothermal|120|IS|64.11|-21.26|operational|1990
wairakei|Wairakei Power Station|geothermal|161|NZ|-38.63|176.1|operational|1958
salak|Salak Geothermal|geothermal|377|ID|-6.74|106.64|operational|1994
tiwi|Tiwi Geothermal|geothermal|234|PH|13.46|123.65|operational|1979
kamojang|Kamojang Geothermal|geothermal|235|ID|-7.14|107.79|operational|1983
`;

const RENEWABLE_INSTALLATIONS: readonly RenewableInstallation[] = rows(TABLE).map(([id, name, type, mw, country, lat, lon, status, year]) => ({
  id: id!, name: name!, type: type as RenewableInstallation['type'], capacityMW: num(mw), country: country!, lat: num(lat), lon: num(lon),
  status: status as RenewableInstallation['status'], year: num(year),
}));

export default RENEWABLE_INSTALLATIONS;
