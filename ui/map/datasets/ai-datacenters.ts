// AI compute sites, existing and planned: the large training and inference clusters of the AI companies and
// clouds, the hyperscale and colocation campuses that host them, and the public AI supercomputers. Chip counts
// are public figures where published, else estimates at the scale reported for the site. Power is the
// published figure where there is one, else an estimate from the chip count (about 1 kW per accelerator for
// older parts, 1.4 kW for Hopper-class, 2 kW for Blackwell-class, cooling included); it is left empty for
// the unusual chips and for sites whose scale is too uncertain. Sector is left empty for multi-tenant
// campuses whose AI tenants are mixed.
import { num, opt, optNum, rows } from './rows';

export interface AIDataCenter {
  id: string;
  name: string;
  owner: string;
  country: string;
  lat: number;
  lon: number;
  status: 'existing' | 'planned' | 'decommissioned';
  chipType: string;
  chipCount: number;
  sector?: 'Private' | 'Public' | 'Public/Private';
  powerMW?: number;
}

// name | owner | country | lat | lon | status | chip type | chip count | sector | MW   (ids are dc-1, dc-2, ... in order)
const TABLE = `
OpenAI/Microsoft Mt Pleasant, Wisconsin Phase 2|Microsoft, OpenAI|United States of America|42.71|-87.92|planned|NVIDIA GB200|700000|Private|1400
xAI Colossus Memphis|xAI|United States of America|35.06|-90.13|existing|NVIDIA H100/H200|200000|Private|300
xAI Colossus 2 Memphis|xAI|United States of America|34.99|-89.99|planned|NVIDIA GB200|550000|Private|1100
Stargate Abilene|OpenAI, Oracle, Crusoe|United States of America|32.45|-99.73|existing|NVIDIA GB200|400000|Private|1200
Microsoft Goodyear AI Cluster|Microsoft, OpenAI|United States of America|33.45|-112.36|existing|NVIDIA H100|100000|Private|140
Microsoft Fairwater Atlanta|Microsoft|United States of America|33.75|-84.39|existing|NVIDIA GB200|150000|Private|300
Meta Prometheus New Albany|Meta|United States of America|40.08|-82.81|planned|NVIDIA GB200|500000|Private|1000
Meta Hyperion Richland Parish|Meta|United States of America|32.42|-91.77|planned|NVIDIA GB200|1000000|Private|2000
Meta AI Research SuperCluster|Meta|United States of America|40.6|-83.1|existing|NVIDIA A100|16000|Private|16
Meta Prineville H100 Cluster|Meta|United States of America|44.29|-120.84|existing|NVIDIA H100|24576|Private|34
Google Council Bluffs TPU Cluster|Google|United States of America|41.22|-95.86|existing|Google TPU v5p|50000|Private|50
Google The Dalles TPU Cluster|Google|United States of America|45.6|-121.18|existing|Google TPU v5e|50000|Private|50
Google Mayes County|Google|United States of America|36.24|-95.33|existing|Google TPU v6e|40000|Private|40
Amazon Project Rainier New Carlisle|Amazon, Anthropic|United States of America|41.7|-86.51|existing|AWS Trainium2|500000|Private|2200
AWS Ashburn GPU Cluster|Amazon|United States of America|39.04|-77.49|existing|NVIDIA H100|20000|Private|28
Oracle Zettascale Cluster|Oracle|United States of America|35.47|-97.52|existing|NVIDIA GB200|131072|Private|260
CoreWeave Plano|CoreWeave|United States of America|33.02|-96.7|existing|NVIDIA H100|22000|Private|31
CoreWeave Lancaster|CoreWeave|United States of America|40.04|-76.31|planned|NVIDIA GB200|100000|Private|300
Lambda Dallas|Lambda|United States of America|32.78|-96.8|existing|NVIDIA H100|16000|Private|22
Tesla Cortex Austin|Tesla|United States of America|30.22|-97.62|existing|NVIDIA H100/H200|100000|Private|130
Inflection AI Cluster|Inflection AI, CoreWeave|United States of America|41.5|-90.5|existing|NVIDIA H100|22000|Private|31
Crusoe Cheyenne|Crusoe, Tallgrass|United States of America|41.14|-104.82|planned|NVIDIA GB200|100000|Private|1800
Stargate Shackelford County|OpenAI, Oracle, Vantage|United States of America|32.7|-99.35|planned|NVIDIA GB300|200000|Private|1400
Stargate Dona Ana County|OpenAI, Oracle|United States of America|32.3|-106.8|planned|NVIDIA GB300|150000|Private|300
Stargate Lordstown|OpenAI, SoftBank|United States of America|41.17|-80.86|planned|NVIDIA GB300|100000|Private|200
El Capitan (LLNL)|Lawrence Livermore National Laboratory|United States of America|37.69|-121.7|existing|AMD MI300A|44544|Public|35
Frontier (ORNL)|Oak Ridge National Laboratory|United States of America|35.93|-84.31|existing|AMD MI250X|37888|Public|21
Aurora (ANL)|Argonne National Laboratory|United States of America|41.71|-87.98|existing|Intel Max 1550|63744|Public|39
NVIDIA Eos|NVIDIA|United States of America|37.37|-121.96|existing|NVIDIA H100|10752|Private|15
Microsoft Eagle|Microsoft|United States of America|47.23|-119.85|existing|NVIDIA H100|14400|Private|20
Jupiter (JSC)|Forschungszentrum Julich|Germany|50.91|6.41|existing|NVIDIA GH200|24000|Public|17
Alps (CSCS)|Swiss National Supercomputing Centre|Switzerland|46.02|8.96|existing|NVIDIA GH200|10752|Public|15
Isambard-AI Bristol|University of Bristol|United Kingdom|51.45|-2.6|existing|NVIDIA GH200|5448|Public|5
Nscale Loughton|Nscale, Microsoft|United Kingdom|51.65|0.07|planned|NVIDIA GB300|23040|Private|90
Stargate Norway Narvik|Nscale, Aker, OpenAI|Norway|68.44|17.43|planned|NVIDIA GB300|100000|Private|230
Mistral Compute Essonne|Mistral AI|France|48.63|2.44|planned|NVIDIA GB300|18000|Private|40
Fluidstack Paris|Fluidstack|France|48.86|2.35|planned|NVIDIA GB200|500000|Private|1000
Stargate UAE Abu Dhabi|G42, OpenAI, Oracle|United Arab Emirates|24.45|54.38|planned|NVIDIA GB300|200000|Private|1000
Humain Riyadh|Humain|Saudi Arabia|24.71|46.68|planned|NVIDIA GB300|18000|Public/Private|36
Reliance Jamnagar AI Campus|Reliance Industries|India|22.35|69.85|planned|NVIDIA Blackwell|100000|Private|1000
Yotta Shakti Cloud Navi Mumbai|Yotta|India|19.03|73.03|existing|NVIDIA H100|16384|Private|23
SoftBank Sakai AI Datacenter|SoftBank|Japan|34.57|135.47|planned|NVIDIA GB200|10000|Private|150
ABCI 3.0 (AIST)|AIST|Japan|35.9|140.13|existing|NVIDIA H200|6128|Public|9
SK Telecom Ulsan AI Datacenter|SK Telecom, AWS|South Korea|35.54|129.31|planned|NVIDIA Blackwell|60000|Private|100
Alibaba Zhangbei Cluster|Alibaba|China|41.16|114.7|existing|NVIDIA A800|20000|Private|
ByteDance Ulanqab Cluster|ByteDance|China|41.0|113.13|existing|NVIDIA H800|20000|Private|
Tencent Qingyuan Cluster|Tencent|China|23.68|113.05|existing|NVIDIA H800|16000|Private|
Baidu Yangquan Cluster|Baidu|China|37.86|113.58|existing|Kunlun P800|30000|Private|
Huawei Ascend Gui'an Cluster|Huawei|China|26.38|106.47|existing|Huawei Ascend 910B|16000|Private|
Sunway OceanLight Wuxi|National Supercomputing Center Wuxi|China|31.49|120.31|existing|SW26010-Pro|107520|Public|
Microsoft Mumbai Cloud AI|Microsoft|India|19.08|72.88|planned|NVIDIA GB200|20000|Private|40
Google Visakhapatnam AI Hub|Google|India|17.69|83.22|planned|Google TPU|50000|Private|1000
AWS Hyperscale Melbourne|Amazon|Australia|-37.81|144.96|planned|AWS Trainium2|20000|Private|20
Firmus Launceston|Firmus|Australia|-41.43|147.14|planned|NVIDIA GB300|18000|Private|36
CoreWeave Kenilworth|CoreWeave|United States of America|40.68|-74.29|existing|NVIDIA H100|12000|Private|17
Microsoft Fairwater Mount Pleasant Phase 1|Microsoft|United States of America|42.7|-87.93|existing|NVIDIA GB200|200000|Private|400
Google Pryor Oklahoma|Google|United States of America|36.31|-95.32|existing|Google TPU v6e|30000|Private|30
Google Lenoir North Carolina|Google|United States of America|35.91|-81.54|existing|Google TPU v5e|20000|Private|20
Google New Albany Ohio|Google|United States of America|40.09|-82.81|existing|Google TPU v5p|20000|Private|20
Google Hamina|Google|Finland|60.54|27.11|existing|Google TPU v5e|15000|Private|15
Google Eemshaven|Google|Netherlands|53.44|6.84|existing|Google TPU v5e|15000|Private|15
Google St. Ghislain|Google|Belgium|50.45|3.82|existing|Google TPU v5e|15000|Private|15
Meta Altoona|Meta|United States of America|41.65|-93.47|existing|NVIDIA H100|24000|Private|34
Meta Fort Worth|Meta|United States of America|32.93|-97.29|existing|NVIDIA H100|24000|Private|34
Meta El Paso|Meta|United States of America|31.76|-106.49|planned|NVIDIA GB200|100000|Private|1000
Meta Lulea|Meta|Sweden|65.58|22.15|existing|NVIDIA H100|16000|Private|22
Amazon Mississippi Madison County|Amazon|United States of America|32.45|-90.1|planned|AWS Trainium2|100000|Private|100
Amazon Hilliard Ohio|Amazon|United States of America|40.03|-83.16|existing|NVIDIA H200|20000|Private|28
Microsoft San Antonio|Microsoft|United States of America|29.42|-98.49|existing|NVIDIA H100|30000|Private|42
Microsoft Quincy|Microsoft|United States of America|47.23|-119.85|existing|NVIDIA H100|25000|Private|35
Microsoft Dublin AI Region|Microsoft|Ireland|53.33|-6.25|existing|NVIDIA H100|15000|Private|21
Microsoft Sines Start Campus|Microsoft, Start Campus|Portugal|37.95|-8.87|planned|NVIDIA GB300|12600|Private|25
Oracle Port Washington|Oracle, OpenAI, Vantage|United States of America|43.39|-87.88|planned|NVIDIA GB300|150000|Private|300
Oracle Milam County|Oracle, OpenAI, SB Energy|United States of America|30.79|-96.98|planned|NVIDIA GB300|100000|Private|200
CoreWeave Denton|CoreWeave, Core Scientific|United States of America|33.21|-97.13|existing|NVIDIA GB200|40000|Private|260
CoreWeave Ellendale|CoreWeave, Applied Digital|United States of America|46.0|-98.53|existing|NVIDIA H100|20000|Private|100
Applied Digital Polaris Forge|Applied Digital|United States of America|46.0|-98.5|planned|NVIDIA GB300|50000|Private|400
Crusoe Abilene Phase 2|Crusoe|United States of America|32.5|-99.75|planned|NVIDIA GB300|200000|Private|400
QTS Atlanta AI Campus|QTS|United States of America|33.79|-84.47|existing|NVIDIA H100|20000|Private|28
Nebius Kansas City|Nebius|United States of America|39.1|-94.58|existing|NVIDIA H200|35000|Private|49
Nebius Mantsala|Nebius|Finland|60.63|25.32|existing|NVIDIA H200|60000|Private|75
Nebius Vineland|Nebius, Microsoft|United States of America|39.49|-75.03|planned|NVIDIA GB300|100000|Private|300
Iris Energy Childress|IREN|United States of America|34.43|-100.2|existing|NVIDIA B200|20000|Private|40
Fluidstack Lake Mariner|Fluidstack, TeraWulf|United States of America|43.3|-78.77|planned|Google TPU|50000|Private|200
Fermi America Project Matador Amarillo|Fermi America|United States of America|35.3|-101.6|planned|NVIDIA GB300|100000|Private|1000
Leonardo (CINECA)|CINECA|Italy|44.49|11.34|existing|NVIDIA A100|13824|Public|14
MareNostrum 5 (BSC)|Barcelona Supercomputing Center|Spain|41.39|2.11|existing|NVIDIA H100|4480|Public|6
Dawn and Isambard expansion|UK Research and Innovation|United Kingdom|52.2|0.12|planned|NVIDIA GB200|10000|Public|20
Scaleway Paris AI Cluster|Scaleway|France|48.84|2.4|existing|NVIDIA H100|5000|Private|7
Deutsche Telekom Industrial AI Cloud|Deutsche Telekom, NVIDIA|Germany|48.14|11.58|planned|NVIDIA Blackwell|10000|Private|20
Khazna Abu Dhabi AI Campus|Khazna, G42|United Arab Emirates|24.4|54.6|planned|NVIDIA GB300|100000|Private|200
Humain Dammam|Humain|Saudi Arabia|26.42|50.09|planned|NVIDIA GB300|50000|Public/Private|100
Tata Communications AI Cloud|Tata Communications|India|19.08|72.88|existing|NVIDIA H100|10000|Private|14
Google West Memphis|Google|United States of America|35.15|-90.18|planned|Google TPU|50000|Private|50
KDDI Sakai|KDDI, Sharp|Japan|34.57|135.46|planned|NVIDIA GB200|10000|Private|20
Sakura Internet Ishikari|Sakura Internet|Japan|43.23|141.34|existing|NVIDIA H100|10000|Private|14
Alibaba Ulanqab|Alibaba|China|41.0|113.1|existing|NVIDIA H20|20000|Private|
China Mobile Hohhot Intelligent Computing Center|China Mobile|China|40.84|111.75|existing|Huawei Ascend 910B|20000|Public|
China Telecom Shanghai Lingang Cluster|China Telecom|China|30.9|121.93|existing|Huawei Ascend 910B|10000|Public|
Tencent Chongqing Cluster|Tencent|China|29.56|106.55|existing|NVIDIA H20|16000|Private|
Meta Eagle Mountain|Meta|United States of America|40.31|-112.01|existing|NVIDIA H100|24000|Private|34
Meta Kansas City|Meta|United States of America|39.27|-94.63|existing|NVIDIA H100|16000|Private|22
Meta Henrico County|Meta|United States of America|37.52|-77.32|existing|NVIDIA H100|16000|Private|22
Meta Gallatin|Meta|United States of America|36.39|-86.45|existing|NVIDIA H100|16000|Private|22
Meta DeKalb|Meta|United States of America|41.93|-88.75|existing|NVIDIA H100|16000|Private|22
Meta Los Lunas|Meta|United States of America|34.81|-106.73|existing|NVIDIA H100|16000|Private|22
Meta Stanton Springs|Meta|United States of America|33.6|-83.72|existing|NVIDIA H100|16000|Private|22
Meta Huntsville|Meta|United States of America|34.66|-86.71|existing|NVIDIA H100|16000|Private|22
Meta Sarpy County|Meta|United States of America|41.15|-96.04|existing|NVIDIA H100|16000|Private|22
Meta Forest City|Meta|United States of America|35.33|-81.87|existing|NVIDIA A100|10000|Private|10
Meta Mesa|Meta|United States of America|33.38|-111.63|existing|NVIDIA H100|16000|Private|22
Meta Kuna|Meta|United States of America|43.49|-116.42|planned|NVIDIA GB200|20000|Private|40
Meta Rosemount|Meta|United States of America|44.74|-93.13|planned|NVIDIA GB200|20000|Private|40
Meta Odense|Meta|Denmark|55.37|10.33|existing|NVIDIA H100|10000|Private|14
Meta Clonee|Meta|Ireland|53.41|-6.44|existing|NVIDIA H100|10000|Private|14
Google Midlothian|Google|United States of America|32.48|-96.99|existing|Google TPU v5e|20000|Private|20
Google Henderson|Google|United States of America|36.04|-114.98|existing|Google TPU v5e|15000|Private|15
Google Papillion|Google|United States of America|41.13|-96.06|existing|Google TPU v5p|20000|Private|20
Google Berkeley County|Google|United States of America|33.06|-80.04|existing|Google TPU v5e|20000|Private|20
Google Douglas County|Google|United States of America|33.75|-84.63|existing|Google TPU v5e|20000|Private|20
Google Clarksville|Google|United States of America|36.6|-87.28|existing|Google TPU v5e|15000|Private|15
Google Loudoun County|Google|United States of America|39.02|-77.5|existing|Google TPU v5p|20000|Private|20
Google Storey County|Google|United States of America|39.54|-119.45|existing|Google TPU v5e|15000|Private|15
Google Lancaster Ohio|Google|United States of America|39.71|-82.6|existing|Google TPU v5e|15000|Private|15
Google Bridgeport Alabama|Google|United States of America|34.95|-85.71|existing|Google TPU v5e|10000|Private|10
Google Kansas City North|Google|United States of America|39.29|-94.56|planned|Google TPU v6e|20000|Private|20
Google Mesa|Google|United States of America|33.42|-111.6|planned|Google TPU v6e|20000|Private|20
Google Dublin|Google|Ireland|53.32|-6.43|existing|Google TPU v5e|10000|Private|10
Google Fredericia|Google|Denmark|55.56|9.7|existing|Google TPU v5e|10000|Private|10
Google Middenmeer|Google|Netherlands|52.8|4.99|existing|Google TPU v5e|10000|Private|10
Google Hanau|Google|Germany|50.13|8.92|existing|Google TPU v5e|10000|Private|10
Google Waltham Cross|Google|United Kingdom|51.69|-0.03|planned|Google TPU v6e|10000|Private|10
Google Changhua|Google|Taiwan|24.08|120.54|existing|Google TPU v5e|10000|Private|10
Google Jurong West|Google|Singapore|1.35|103.7|existing|Google TPU v5e|10000|Private|10
Google Inzai|Google|Japan|35.83|140.15|existing|Google TPU v5e|10000|Private|10
Google Quilicura|Google|Chile|-33.36|-70.72|existing|Google TPU v5e|10000|Private|10
Google Chonburi|Google|Thailand|13.36|100.98|planned|Google TPU v6e|10000|Private|10
Google Elmina|Google|Malaysia|3.18|101.51|planned|Google TPU v6e|10000|Private|10
AWS Boardman|Amazon|United States of America|45.84|-119.7|existing|AWS Trainium2|50000|Private|50
AWS Louisa County|Amazon|United States of America|38.02|-77.99|planned|AWS Trainium2|50000|Private|50
AWS Salem Township Susquehanna|Amazon, Talen Energy|United States of America|41.09|-76.15|planned|AWS Trainium2|100000|Private|960
AWS Richmond County|Amazon|United States of America|34.93|-79.77|planned|AWS Trainium2|50000|Private|50
AWS Butts County|Amazon|United States of America|33.29|-83.95|planned|AWS Trainium2|50000|Private|50
AWS Tallaght|Amazon|Ireland|53.29|-6.37|existing|NVIDIA H100|10000|Private|14
AWS Frankfurt|Amazon|Germany|50.11|8.68|existing|NVIDIA H100|10000|Private|14
AWS Villanueva de Gallego|Amazon|Spain|41.77|-0.83|existing|AWS Trainium2|10000|Private|10
AWS Brandenburg Sovereign Cloud|Amazon|Germany|52.4|13.06|planned|AWS Trainium2|10000|Private|10
AWS Hyderabad|Amazon|India|17.38|78.48|existing|NVIDIA H100|10000|Private|14
Microsoft Boydton|Microsoft|United States of America|36.67|-78.39|existing|NVIDIA H100|20000|Private|28
Microsoft West Des Moines|Microsoft|United States of America|41.57|-93.79|existing|NVIDIA A100|10000|Private|10
Microsoft Cheyenne|Microsoft|United States of America|41.13|-104.8|existing|NVIDIA H100|15000|Private|21
Microsoft Middenmeer|Microsoft|Netherlands|52.81|4.98|existing|NVIDIA H100|10000|Private|14
Microsoft Gavle Sandviken|Microsoft|Sweden|60.67|17.14|existing|NVIDIA H100|10000|Private|14
Microsoft Hoje-Taastrup|Microsoft|Denmark|55.65|12.27|planned|NVIDIA GB200|10000|Private|20
Microsoft Pune|Microsoft|India|18.52|73.85|existing|NVIDIA H100|10000|Private|14
Microsoft Hyderabad|Microsoft|India|17.38|78.49|planned|NVIDIA GB200|20000|Private|40
Microsoft Johor|Microsoft|Malaysia|1.6|103.62|planned|NVIDIA GB200|10000|Private|20
Microsoft Queretaro|Microsoft|Mexico|20.59|-100.39|existing|NVIDIA H100|10000|Private|14
Microsoft G42 Olkaria|Microsoft, G42|Kenya|-0.88|36.3|planned|NVIDIA GB200|10000|Private|1000
Stargate Michigan Saline Township|OpenAI, Oracle, Related Digital|United States of America|42.17|-83.78|planned|NVIDIA GB300|150000|Private|1400
Stargate UK Cobalt Park|Nscale, OpenAI|United Kingdom|55.03|-1.52|planned|NVIDIA GB300|50000|Private|100
Core Scientific Austin|Core Scientific, CoreWeave|United States of America|30.27|-97.74|existing|NVIDIA H100|10000|Private|14
Core Scientific Muskogee|Core Scientific, CoreWeave|United States of America|35.75|-95.37|existing|NVIDIA H100|10000|Private|100
Core Scientific Pecos|Core Scientific, CoreWeave|United States of America|31.42|-103.49|planned|NVIDIA GB200|20000|Private|40
CoreWeave Crawley|CoreWeave|United Kingdom|51.11|-0.19|existing|NVIDIA H200|10000|Private|14
CoreWeave London Docklands|CoreWeave|United Kingdom|51.51|-0.01|existing|NVIDIA H200|10000|Private|14
CoreWeave Falun EcoDataCenter|CoreWeave, EcoDataCenter|Sweden|60.6|15.63|existing|NVIDIA GB200|10000||20
Lambda Kansas City|Lambda|United States of America|39.1|-94.59|existing|NVIDIA GB300|10000|Private|100
Crusoe Goodnight|Crusoe|United States of America|35.03|-101.18|planned|NVIDIA GB300|100000|Private|200
Crusoe Iceland atNorth|Crusoe, atNorth|Iceland|64.0|-22.56|existing|NVIDIA H200|10000||14
Applied Digital Harwood|Applied Digital|United States of America|46.98|-96.88|planned|NVIDIA GB300|50000|Private|280
IREN Sweetwater|IREN|United States of America|32.47|-100.41|planned|NVIDIA GB300|100000|Private|2000
IREN Prince George|IREN|Canada|53.92|-122.75|existing|NVIDIA H200|10000|Private|50
Cipher Mining Barber Lake|Cipher Mining, Fluidstack|United States of America|32.39|-100.86|planned|Google TPU|50000|Private|300
Hut 8 River Bend|Hut 8, Fluidstack, Anthropic|United States of America|30.76|-91.33|planned|Google TPU|50000|Private|300
Galaxy Helios|Galaxy Digital, CoreWeave|United States of America|33.62|-100.84|planned|NVIDIA GB300|100000|Private|800
Poolside Project Horizon|Poolside, CoreWeave|United States of America|30.89|-102.88|planned|NVIDIA GB300|40000|Private|2000
LUMI Kajaani|CSC|Finland|64.23|27.73|existing|AMD MI250X|11912|Public|8
Perlmutter (NERSC)|Lawrence Berkeley National Laboratory|United States of America|37.88|-122.25|existing|NVIDIA A100|7168|Public|7
Venado (LANL)|Los Alamos National Laboratory|United States of America|35.88|-106.3|existing|NVIDIA GH200|2560|Public|4
Fugaku (RIKEN)|RIKEN|Japan|34.65|135.22|existing|Fujitsu A64FX|158976|Public|30
HPC6 Ferrera Erbognone|Eni|Italy|45.11|8.86|existing|AMD MI250X|13824|Private|14
Alice Recoque (CEA)|CEA, GENCI|France|48.6|2.19|planned|AMD MI430X|10000|Public|20
Blue Lion (LRZ)|Leibniz Supercomputing Centre|Germany|48.26|11.67|planned|NVIDIA Vera Rubin|10000|Public|20
Mimer Linkoping|Linkoping University|Sweden|58.4|15.58|planned|NVIDIA GB200|1000|Public|2
Gefion Copenhagen|Danish Centre for AI Innovation|Denmark|55.68|12.57|existing|NVIDIA H100|1528|Public/Private|2
Israel-1|NVIDIA|Israel|32.08|34.78|existing|NVIDIA H100|2048|Private|3
Tencent Huailai|Tencent|China|40.42|115.52|existing|NVIDIA H800|10000|Private|
Pengcheng Cloud Brain II|Peng Cheng Laboratory|China|22.6|113.95|existing|Huawei Ascend 910|4096|Public|
Wuhan AI Computing Center|Wuhan East Lake High-tech Zone, Huawei|China|30.47|114.41|existing|Huawei Ascend 910|2000|Public|
Kuaishou Ulanqab|Kuaishou|China|40.99|113.14|existing|NVIDIA H800|10000|Private|
Naver Gak Sejong|Naver|South Korea|36.52|127.27|existing|NVIDIA H100|10000|Private|14
Foxconn Kaohsiung AI Factory|Foxconn, NVIDIA|Taiwan|22.62|120.3|planned|NVIDIA GB300|10000|Private|100
Yotta D1 Greater Noida|Yotta|India|28.47|77.5|existing|NVIDIA H100|8000|Private|11
YTL Kulai AI Data Centre|YTL, NVIDIA|Malaysia|1.66|103.6|existing|NVIDIA GB200|10000|Private|20
Indosat Surakarta AI Centre|Indosat, NVIDIA|Indonesia|-7.56|110.82|planned|NVIDIA H100|1000|Private|1
NEXTDC S3 Sydney|NEXTDC|Australia|-33.83|151.2|existing|NVIDIA H200|10000||80
CDC Marsden Park|CDC Data Centres|Australia|-33.7|150.83|planned|NVIDIA GB200|10000||20
Scala AI City Eldorado do Sul|Scala Data Centers|Brazil|-30.0|-51.3|planned|NVIDIA GB300|50000|Private|4750
Stargate Argentina Patagonia|Sur Energy, OpenAI|Argentina|-41.13|-71.31|planned|NVIDIA GB300|50000|Private|500
Cassava Johannesburg AI Factory|Cassava Technologies, NVIDIA|South Africa|-26.2|28.05|planned|NVIDIA H100|3000|Private|4
Telus Rimouski Sovereign AI Factory|Telus|Canada|48.45|-68.52|existing|NVIDIA H200|1000|Private|1
Bell AI Fabric Kamloops|Bell Canada|Canada|50.67|-120.33|planned|NVIDIA GB200|10000|Private|26
Verne Keflavik|Verne Global|Iceland|63.97|-22.6|existing|NVIDIA H100|10000||14
Nscale Glomfjord|Nscale|Norway|66.81|13.95|existing|AMD MI250X|10000|Private|30
Data4 Marcoussis|Data4|France|48.64|2.22|existing|NVIDIA H100|10000||14
Meta Talavera de la Reina|Meta|Spain|39.96|-4.83|planned|NVIDIA GB200|10000|Private|20
Microsoft Aragon|Microsoft|Spain|41.65|-0.88|planned|NVIDIA GB200|10000|Private|20
Brookfield Strangnas AI Campus|Brookfield|Sweden|59.38|17.03|planned|NVIDIA GB300|50000|Private|750
Equinix Ashburn Campus|Equinix|United States of America|39.02|-77.46|existing|NVIDIA H100|10000||14
Digital Realty Ashburn|Digital Realty|United States of America|39.03|-77.48|existing|NVIDIA H100|10000||14
Vantage Santa Clara|Vantage Data Centers|United States of America|37.39|-121.97|existing|NVIDIA H100|10000||14
CyrusOne Aurora|CyrusOne|United States of America|41.79|-88.32|existing|NVIDIA H100|10000||14
Switch Citadel Tahoe Reno|Switch|United States of America|39.53|-119.43|existing|NVIDIA H100|20000||28
Switch Las Vegas Core Campus|Switch|United States of America|36.07|-115.18|existing|NVIDIA H100|20000||28
Switch Pyramid Grand Rapids|Switch|United States of America|42.85|-85.6|existing|NVIDIA H100|10000||14
Switch Atlanta Keep|Switch|United States of America|33.78|-84.6|existing|NVIDIA H100|10000||14
Digital Realty Richardson|Digital Realty|United States of America|32.98|-96.72|existing|NVIDIA H100|10000||14
CyrusOne Carrollton|CyrusOne|United States of America|32.99|-96.9|existing|NVIDIA H100|10000||14
QTS Richmond|QTS|United States of America|37.51|-77.3|existing|NVIDIA H100|10000||14
QTS Chicago|QTS|United States of America|41.86|-87.65|existing|NVIDIA H100|10000||14
QTS Irving|QTS|United States of America|32.85|-96.99|existing|NVIDIA H100|10000||14
Equinix Silicon Valley|Equinix|United States of America|37.37|-121.93|existing|NVIDIA H100|10000||14
CoreSite Santa Clara|CoreSite|United States of America|37.38|-121.95|existing|NVIDIA H100|10000||14
Iron Mountain Manassas|Iron Mountain|United States of America|38.75|-77.48|existing|NVIDIA H100|10000||14
Stack Infrastructure Hillsboro|Stack Infrastructure|United States of America|45.52|-122.99|existing|NVIDIA H100|10000||14
NTT Hillsboro|NTT Data|United States of America|45.54|-122.94|existing|NVIDIA H100|10000||14
Microsoft Northlake|Microsoft|United States of America|41.91|-87.9|existing|NVIDIA H100|10000|Private|14
Microsoft El Mirage|Microsoft|United States of America|33.6|-112.32|existing|NVIDIA H100|20000|Private|28
AWS Dublin Ohio|Amazon|United States of America|40.1|-83.11|existing|NVIDIA H100|10000|Private|14
Apple Maiden|Apple|United States of America|35.58|-81.21|existing|Apple M2 Ultra|10000|Private|
Apple Reno|Apple|United States of America|39.53|-119.44|existing|Apple M2 Ultra|10000|Private|
xAI Atlanta|xAI|United States of America|33.76|-84.4|existing|NVIDIA H100|12000|Private|17
Nebius Paris|Nebius|France|48.92|2.36|existing|NVIDIA H200|2000|Private|3
Microsoft Amsterdam Westpoort|Microsoft|Netherlands|52.4|4.8|existing|NVIDIA H100|10000|Private|14
Equinix Amsterdam Science Park|Equinix|Netherlands|52.35|4.95|existing|NVIDIA H100|5000||7
Interxion Frankfurt|Digital Realty|Germany|50.11|8.73|existing|NVIDIA H100|10000||14
Equinix London Slough|Equinix|United Kingdom|51.52|-0.61|existing|NVIDIA H100|10000||14
Ark Longcross|Ark Data Centres|United Kingdom|51.38|-0.59|existing|NVIDIA H100|10000||14
Interxion Paris La Courneuve|Digital Realty|France|48.93|2.4|existing|NVIDIA H100|5000||7
Microsoft Frankfurt|Microsoft|Germany|50.1|8.63|existing|NVIDIA H100|10000|Private|14
Microsoft Milan|Microsoft|Italy|45.46|9.19|existing|NVIDIA H100|5000|Private|7
Microsoft Madrid|Microsoft|Spain|40.42|-3.7|existing|NVIDIA H100|5000|Private|7
Microsoft Warsaw|Microsoft|Poland|52.23|21.01|existing|NVIDIA H100|5000|Private|7
Microsoft Stavanger|Microsoft|Norway|58.97|5.73|existing|NVIDIA H100|5000|Private|7
AWS Katrineholm|Amazon|Sweden|58.99|16.2|existing|NVIDIA H100|5000|Private|7
OVHcloud Roubaix|OVHcloud|France|50.69|3.18|existing|NVIDIA H100|5000||7
OVHcloud Gravelines|OVHcloud|France|51.0|2.13|existing|NVIDIA H100|5000||7
Sber Christofari Neo|Sber|Russia|55.75|37.62|existing|NVIDIA A100|1000|Public/Private|
Yandex Vladimir|Yandex|Russia|56.13|40.41|existing|NVIDIA A100|5000|Private|
Yandex Sasovo|Yandex|Russia|54.35|41.92|existing|NVIDIA A100|5000|Private|
Alibaba Qiandao Lake|Alibaba|China|29.6|119.03|existing|NVIDIA A800|10000|Private|
Alibaba Nantong|Alibaba|China|32.0|120.86|existing|NVIDIA A800|10000|Private|
Alibaba Heyuan|Alibaba|China|23.73|114.7|existing|NVIDIA A800|10000|Private|
Tencent Gui'an Seven Star|Tencent|China|26.45|106.6|existing|NVIDIA H800|10000|Private|
Tencent Tianjin|Tencent|China|39.1|117.2|existing|NVIDIA H800|10000|Private|
Tencent Shanghai Qingpu|Tencent|China|31.15|121.12|existing|NVIDIA H800|10000|Private|
Baidu Baoding|Baidu|China|38.87|115.46|existing|Kunlun P800|10000|Private|
Huawei Langfang Cloud|Huawei|China|39.52|116.7|existing|Huawei Ascend 910B|10000|Private|
China Unicom Sanjiangyuan Xining|China Unicom|China|36.62|101.78|existing|Huawei Ascend 910B|5000|Public|
China Mobile Harbin|China Mobile|China|45.8|126.53|existing|Huawei Ascend 910B|10000|Public|
SenseTime Lingang AIDC|SenseTime|China|30.89|121.91|existing|NVIDIA A100|27000|Private|
iFlytek Feixing Hefei|iFlytek, Huawei|China|31.82|117.23|existing|Huawei Ascend 910B|10000|Private|
Zhejiang Lab Hangzhou|Zhejiang Lab|China|30.27|119.97|existing|Huawei Ascend 910|5000|Public|
Tianhe Tianjin|National Supercomputing Center Tianjin|China|39.03|117.72|existing|Matrix-2000|10000|Public|
Tianhe-2 Guangzhou|National Supercomputing Center Guangzhou|China|23.06|113.39|existing|Matrix-2000|32000|Public|
Bridge DC Johor Sedenak|Bridge Data Centres, ByteDance|Malaysia|1.63|103.53|existing|NVIDIA H20|10000||14
Tsubame 4.0 (Science Tokyo)|Institute of Science Tokyo|Japan|35.6|139.68|existing|NVIDIA H100|960|Public|
Miyabi Kashiwa|University of Tokyo, University of Tsukuba|Japan|35.9|139.94|existing|NVIDIA GH200|1120|Public|2
Microsoft Japan East Saitama|Microsoft|Japan|35.86|139.65|existing|NVIDIA H100|5000|Private|7
Kakao Ansan|Kakao|South Korea|37.3|126.83|existing|NVIDIA H100|5000|Private|7
Naver Gak Chuncheon|Naver|South Korea|37.88|127.73|existing|NVIDIA A100|5000|Private|5
KT Cloud Yongsan|KT|South Korea|37.53|126.96|existing|NVIDIA H100|5000|Private|7
Taiwania 2 (NCHC)|National Center for High-performance Computing|Taiwan|24.78|121.0|existing|NVIDIA V100|2016|Public|2
Nxera Tuas|Singtel|Singapore|1.32|103.64|existing|NVIDIA H100|5000||58
Aspire 2A (NSCC)|National Supercomputing Centre Singapore|Singapore|1.3|103.78|existing|NVIDIA A100|352|Public|
Nxtra Chennai|Bharti Airtel|India|13.08|80.27|existing|NVIDIA H100|5000||7
CtrlS Hyderabad|CtrlS|India|17.45|78.38|existing|NVIDIA H100|5000||7
AIRAWAT (C-DAC)|C-DAC|India|18.53|73.86|existing|NVIDIA A100|656|Public|
Condor Galaxy 1 Santa Clara|G42, Cerebras|United States of America|37.35|-121.95|existing|Cerebras CS-2|64|Private|
Shaheen III (KAUST)|KAUST|Saudi Arabia|22.31|39.1|existing|NVIDIA GH200|2800|Public|4
JUWELS Booster|Forschungszentrum Julich|Germany|50.9|6.42|existing|NVIDIA A100|3744|Public|4
HoreKa Karlsruhe|Karlsruhe Institute of Technology|Germany|49.09|8.43|existing|NVIDIA A100|740|Public|
Snellius Amsterdam|SURF|Netherlands|52.36|4.95|existing|NVIDIA H100|352|Public|
MeluXina Bissen|LuxProvide|Luxembourg|49.79|6.07|existing|NVIDIA A100|800|Public|
Karolina Ostrava|IT4Innovations|Czechia|49.83|18.16|existing|NVIDIA A100|576|Public|
Vega Maribor|IZUM|Slovenia|46.56|15.65|existing|NVIDIA A100|240|Public|
Deucalion Guimaraes|FCT|Portugal|41.45|-8.29|existing|NVIDIA A100|132|Public|
Discoverer Sofia|Sofia Tech Park|Bulgaria|42.67|23.37|existing|NVIDIA H200|32|Public|
Jean Zay (IDRIS)|CNRS|France|48.71|2.17|existing|NVIDIA H100|1456|Public|2
Adastra (CINES)|GENCI, CINES|France|43.63|3.86|existing|AMD MI250X|1352|Public|1
Hunter (HLRS)|University of Stuttgart|Germany|48.74|9.1|existing|AMD MI300A|752|Public|
Delta (NCSA)|University of Illinois|United States of America|40.1|-88.22|existing|NVIDIA A100|840|Public|
Vista (TACC)|Texas Advanced Computing Center|United States of America|30.39|-97.73|existing|NVIDIA GH200|600|Public|
Kestrel (NREL)|National Renewable Energy Laboratory|United States of America|39.74|-105.17|existing|NVIDIA H100|528|Public|
Polaris (ANL)|Argonne National Laboratory|United States of America|41.72|-87.99|existing|NVIDIA A100|2240|Public|2
Microsoft Quebec City|Microsoft|Canada|46.81|-71.21|existing|NVIDIA H100|5000|Private|7
Scala Tambore|Scala Data Centers|Brazil|-23.5|-46.84|existing|NVIDIA H100|5000||7
Ascenty Vinhedo|Ascenty|Brazil|-23.03|-46.98|existing|NVIDIA H100|5000||7
Santos Dumont (LNCC)|LNCC|Brazil|-22.5|-43.18|existing|NVIDIA H100|400|Public|
Teraco Isando JB1|Teraco|South Africa|-26.15|28.2|existing|NVIDIA H100|2000||3
AirTrunk SYD1 Huntingwood|AirTrunk|Australia|-33.8|150.88|existing|NVIDIA H100|10000||14
AirTrunk MEL1 Derrimut|AirTrunk|Australia|-37.79|144.77|existing|NVIDIA H100|10000||14
Gadi (NCI)|National Computational Infrastructure|Australia|-35.28|149.12|existing|NVIDIA V100|640|Public|
Setonix (Pawsey)|Pawsey Supercomputing Research Centre|Australia|-31.95|115.86|existing|AMD MI250X|768|Public|
Cyberport AI Supercomputing Centre|Cyberport|Hong Kong|22.26|114.13|existing|NVIDIA H800|1000|Public|1
FPT AI Factory Hanoi|FPT|Vietnam|21.03|105.78|existing|NVIDIA H100|4000|Private|6
Cerebras Oklahoma City|Cerebras|United States of America|35.43|-97.5|existing|Cerebras CS-3|300|Private|10
Cerebras Montreal Enovum|Cerebras, Enovum|Canada|45.5|-73.57|existing|Cerebras CS-3|100|Private|
Groq Helsinki|Groq, Equinix|Finland|60.17|24.94|existing|Groq LPU|10000|Private|
Groq Dammam|Groq, Aramco Digital|Saudi Arabia|26.39|50.2|existing|Groq LPU|19000|Private|
Condor Galaxy 2 Stockton|G42, Cerebras|United States of America|37.96|-121.29|existing|Cerebras CS-2|64|Private|
Condor Galaxy 3 Dallas|G42, Cerebras|United States of America|32.8|-96.82|existing|Cerebras CS-3|64|Private|
`;

export const AI_DATACENTERS: readonly AIDataCenter[] = rows(TABLE).map(([name, owner, country, lat, lon, status, chipType, chipCount, sector, mw], i) => ({
  id: `dc-${i + 1}`, name: name!, owner: owner!, country: country!, lat: num(lat), lon: num(lon), status: status as AIDataCenter['status'],
  chipType: chipType!, chipCount: num(chipCount), sector: opt(sector) as AIDataCenter['sector'], powerMW: optNum(mw),
}));
