// AI compute clusters of 10,000 accelerators or more, existing and planned. Partial: the full list of 313
// sites is still to be compiled (100 so far); the layer, clustering and tests work on what is here.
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

/** The size of the complete list; the tests report how much of it is compiled. */
export const AI_DATACENTERS_TARGET = 313;

// name | owner | country | lat | lon | status | chip type | chip count | sector | MW   (ids are dc-1, dc-2, ... in order)
const TABLE = `
OpenAI/Microsoft Mt Pleasant, Wisconsin Phase 2|Microsoft, OpenAI|United States of America|42.71|-87.92|planned|NVIDIA GB200|700000|Private|
xAI Colossus Memphis|xAI|United States of America|35.06|-90.13|existing|NVIDIA H100/H200|200000|Private|300
xAI Colossus 2 Memphis|xAI|United States of America|34.99|-89.99|planned|NVIDIA GB200|550000|Private|1100
Stargate Abilene|OpenAI, Oracle, Crusoe|United States of America|32.45|-99.73|existing|NVIDIA GB200|400000|Private|1200
Microsoft Goodyear AI Cluster|Microsoft, OpenAI|United States of America|33.45|-112.36|existing|NVIDIA H100|100000|Private|
Microsoft Fairwater Atlanta|Microsoft|United States of America|33.75|-84.39|existing|NVIDIA GB200|150000|Private|
Meta Prometheus New Albany|Meta|United States of America|40.08|-82.81|planned|NVIDIA GB200|500000|Private|1000
Meta Hyperion Richland Parish|Meta|United States of America|32.42|-91.77|planned|NVIDIA GB200|1000000|Private|2000
Meta AI Research SuperCluster|Meta|United States of America|40.6|-83.1|existing|NVIDIA A100|16000|Private|
Meta Prineville H100 Cluster|Meta|United States of America|44.29|-120.84|existing|NVIDIA H100|24576|Private|
Google Council Bluffs TPU Cluster|Google|United States of America|41.22|-95.86|existing|Google TPU v5p|50000|Private|
Google The Dalles TPU Cluster|Google|United States of America|45.6|-121.18|existing|Google TPU v5e|50000|Private|
Google Mayes County|Google|United States of America|36.24|-95.33|existing|Google TPU v6e|40000|Private|
Amazon Project Rainier New Carlisle|Amazon, Anthropic|United States of America|41.7|-86.51|existing|AWS Trainium2|500000|Private|2200
AWS Ashburn GPU Cluster|Amazon|United States of America|39.04|-77.49|existing|NVIDIA H100|20000|Private|
Oracle Zettascale Cluster|Oracle|United States of America|35.47|-97.52|existing|NVIDIA GB200|131072|Private|
CoreWeave Plano|CoreWeave|United States of America|33.02|-96.7|existing|NVIDIA H100|22000|Private|
CoreWeave Lancaster|CoreWeave|United States of America|40.04|-76.31|planned|NVIDIA GB200|100000|Private|300
Lambda Dallas|Lambda|United States of America|32.78|-96.8|existing|NVIDIA H100|16000|Private|
Tesla Cortex Austin|Tesla|United States of America|30.22|-97.62|existing|NVIDIA H100/H200|100000|Private|130
Inflection AI Cluster|Inflection AI, CoreWeave|United States of America|41.5|-90.5|existing|NVIDIA H100|22000|Private|
Crusoe Cheyenne|Crusoe, Tallgrass|United States of America|41.14|-104.82|planned|NVIDIA GB200|100000|Private|1800
Stargate Shackelford County|OpenAI, Oracle, Vantage|United States of America|32.7|-99.35|planned|NVIDIA GB300|200000|Private|1400
Stargate Dona Ana County|OpenAI, Oracle|United States of America|32.3|-106.8|planned|NVIDIA GB300|150000|Private|
Stargate Lordstown|OpenAI, SoftBank|United States of America|41.17|-80.86|planned|NVIDIA GB300|100000|Private|
El Capitan (LLNL)|Lawrence Livermore National Laboratory|United States of America|37.69|-121.7|existing|AMD MI300A|44544|Public|35
Frontier (ORNL)|Oak Ridge National Laboratory|United States of America|35.93|-84.31|existing|AMD MI250X|37888|Public|21
Aurora (ANL)|Argonne National Laboratory|United States of America|41.71|-87.98|existing|Intel Max 1550|63744|Public|39
NVIDIA Eos|NVIDIA|United States of America|37.37|-121.96|existing|NVIDIA H100|10752|Private|
Microsoft Eagle|Microsoft|United States of America|47.23|-119.85|existing|NVIDIA H100|14400|Private|
Jupiter (JSC)|Forschungszentrum Julich|Germany|50.91|6.41|existing|NVIDIA GH200|24000|Public|17
Alps (CSCS)|Swiss National Supercomputing Centre|Switzerland|46.02|8.96|existing|NVIDIA GH200|10752|Public|
Isambard-AI Bristol|University of Bristol|United Kingdom|51.45|-2.6|existing|NVIDIA GH200|5448|Public|5
Nscale Loughton|Nscale, Microsoft|United Kingdom|51.65|0.07|planned|NVIDIA GB300|23040|Private|90
Stargate Norway Narvik|Nscale, Aker, OpenAI|Norway|68.44|17.43|planned|NVIDIA GB300|100000|Private|230
Mistral Compute Essonne|Mistral AI|France|48.63|2.44|planned|NVIDIA GB300|18000|Private|40
Fluidstack Paris|Fluidstack|France|48.86|2.35|planned|NVIDIA GB200|500000|Private|1000
Stargate UAE Abu Dhabi|G42, OpenAI, Oracle|United Arab Emirates|24.45|54.38|planned|NVIDIA GB300|200000|Private|1000
Humain Riyadh|Humain|Saudi Arabia|24.71|46.68|planned|NVIDIA GB300|18000|Public/Private|
Reliance Jamnagar AI Campus|Reliance Industries|India|22.35|69.85|planned|NVIDIA Blackwell|100000|Private|1000
Yotta Shakti Cloud Navi Mumbai|Yotta|India|19.03|73.03|existing|NVIDIA H100|16384|Private|
SoftBank Sakai AI Datacenter|SoftBank|Japan|34.57|135.47|planned|NVIDIA GB200|10000|Private|150
ABCI 3.0 (AIST)|AIST|Japan|35.9|140.13|existing|NVIDIA H200|6128|Public|
SK Telecom Ulsan AI Datacenter|SK Telecom, AWS|South Korea|35.54|129.31|planned|NVIDIA Blackwell|60000|Private|100
Alibaba Zhangbei Cluster|Alibaba|China|41.16|114.7|existing|NVIDIA A800|20000|Private|
ByteDance Ulanqab Cluster|ByteDance|China|41.0|113.13|existing|NVIDIA H800|20000|Private|
Tencent Qingyuan Cluster|Tencent|China|23.68|113.05|existing|NVIDIA H800|16000|Private|
Baidu Yangquan Cluster|Baidu|China|37.86|113.58|existing|Kunlun P800|30000|Private|
Huawei Ascend Gui'an Cluster|Huawei|China|26.38|106.47|existing|Huawei Ascend 910B|16000|Private|
Sunway OceanLight Wuxi|National Supercomputing Center Wuxi|China|31.49|120.31|existing|SW26010-Pro|107520|Public|
Microsoft Mumbai Cloud AI|Microsoft|India|19.08|72.88|planned|NVIDIA GB200|20000|Private|
Google Visakhapatnam AI Hub|Google|India|17.69|83.22|planned|Google TPU|50000|Private|1000
AWS Hyperscale Melbourne|Amazon|Australia|-37.81|144.96|planned|AWS Trainium2|20000|Private|
Firmus Launceston|Firmus|Australia|-41.43|147.14|planned|NVIDIA GB300|18000|Private|
CoreWeave Kenilworth|CoreWeave|United States of America|40.68|-74.29|existing|NVIDIA H100|12000|Private|
Microsoft Fairwater Mount Pleasant Phase 1|Microsoft|United States of America|42.7|-87.93|existing|NVIDIA GB200|200000|Private|
Google Pryor Oklahoma|Google|United States of America|36.31|-95.32|existing|Google TPU v6e|30000|Private|
Google Lenoir North Carolina|Google|United States of America|35.91|-81.54|existing|Google TPU v5e|20000|Private|
Google New Albany Ohio|Google|United States of America|40.09|-82.81|existing|Google TPU v5p|20000|Private|
Google Hamina|Google|Finland|60.54|27.11|existing|Google TPU v5e|15000|Private|
Google Eemshaven|Google|Netherlands|53.44|6.84|existing|Google TPU v5e|15000|Private|
Google St. Ghislain|Google|Belgium|50.45|3.82|existing|Google TPU v5e|15000|Private|
Meta Altoona|Meta|United States of America|41.65|-93.47|existing|NVIDIA H100|24000|Private|
Meta Fort Worth|Meta|United States of America|32.93|-97.29|existing|NVIDIA H100|24000|Private|
Meta El Paso|Meta|United States of America|31.76|-106.49|planned|NVIDIA GB200|100000|Private|1000
Meta Lulea|Meta|Sweden|65.58|22.15|existing|NVIDIA H100|16000|Private|
Amazon Mississippi Madison County|Amazon|United States of America|32.45|-90.1|planned|AWS Trainium2|100000|Private|
Amazon Hilliard Ohio|Amazon|United States of America|40.03|-83.16|existing|NVIDIA H200|20000|Private|
Microsoft San Antonio|Microsoft|United States of America|29.42|-98.49|existing|NVIDIA H100|30000|Private|
Microsoft Quincy|Microsoft|United States of America|47.23|-119.85|existing|NVIDIA H100|25000|Private|
Microsoft Dublin AI Region|Microsoft|Ireland|53.33|-6.25|existing|NVIDIA H100|15000|Private|
Microsoft Sines Start Campus|Microsoft, Start Campus|Portugal|37.95|-8.87|planned|NVIDIA GB300|12600|Private|
Oracle Port Washington|Oracle, OpenAI, Vantage|United States of America|43.39|-87.88|planned|NVIDIA GB300|150000|Private|
Oracle Milam County|Oracle, OpenAI, SB Energy|United States of America|30.79|-96.98|planned|NVIDIA GB300|100000|Private|
CoreWeave Denton|CoreWeave, Core Scientific|United States of America|33.21|-97.13|existing|NVIDIA GB200|40000|Private|260
CoreWeave Ellendale|CoreWeave, Applied Digital|United States of America|46.0|-98.53|existing|NVIDIA H100|20000|Private|100
Applied Digital Polaris Forge|Applied Digital|United States of America|46.0|-98.5|planned|NVIDIA GB300|50000|Private|400
Crusoe Abilene Phase 2|Crusoe|United States of America|32.5|-99.75|planned|NVIDIA GB300|200000|Private|
QTS Atlanta AI Campus|QTS|United States of America|33.79|-84.47|existing|NVIDIA H100|20000|Private|
Nebius Kansas City|Nebius|United States of America|39.1|-94.58|existing|NVIDIA H200|35000|Private|
Nebius Mantsala|Nebius|Finland|60.63|25.32|existing|NVIDIA H200|60000|Private|75
Nebius Vineland|Nebius, Microsoft|United States of America|39.49|-75.03|planned|NVIDIA GB300|100000|Private|300
Iris Energy Childress|IREN|United States of America|34.43|-100.2|existing|NVIDIA B200|20000|Private|
Fluidstack Lake Mariner|Fluidstack, TeraWulf|United States of America|43.3|-78.77|planned|Google TPU|50000|Private|200
Vantage Frontier Shackelford|Vantage Data Centers|United States of America|32.72|-99.33|planned|NVIDIA GB300|100000|Private|1400
Leonardo (CINECA)|CINECA|Italy|44.49|11.34|existing|NVIDIA A100|13824|Public|
MareNostrum 5 (BSC)|Barcelona Supercomputing Center|Spain|41.39|2.11|existing|NVIDIA H100|4480|Public|
Dawn and Isambard expansion|UK Research and Innovation|United Kingdom|52.2|0.12|planned|NVIDIA GB200|10000|Public|
Scaleway Paris AI Cluster|Scaleway|France|48.84|2.4|existing|NVIDIA H100|5000|Private|
Deutsche Telekom Industrial AI Cloud|Deutsche Telekom, NVIDIA|Germany|48.14|11.58|planned|NVIDIA Blackwell|10000|Private|
Khazna Abu Dhabi AI Campus|Khazna, G42|United Arab Emirates|24.4|54.6|planned|NVIDIA GB300|100000|Private|
Humain Dammam|Humain|Saudi Arabia|26.42|50.09|planned|NVIDIA GB300|50000|Public/Private|
Tata Communications AI Cloud|Tata Communications|India|19.08|72.88|existing|NVIDIA H100|10000|Private|
Adani AirTrunk Visakhapatnam|Google, Adani|India|17.69|83.22|planned|Google TPU|50000|Private|1000
KDDI Sakai|KDDI, Sharp|Japan|34.57|135.46|planned|NVIDIA GB200|10000|Private|
Sakura Internet Ishikari|Sakura Internet|Japan|43.23|141.34|existing|NVIDIA H100|10000|Private|
Alibaba Ulanqab|Alibaba|China|41.0|113.1|existing|NVIDIA H20|20000|Private|
China Mobile Hohhot Intelligent Computing Center|China Mobile|China|40.84|111.75|existing|Huawei Ascend 910B|20000|Public|
China Telecom Shanghai Lingang Cluster|China Telecom|China|30.9|121.93|existing|Huawei Ascend 910B|10000|Public|
Tencent Chongqing Cluster|Tencent|China|29.56|106.55|existing|NVIDIA H20|16000|Private|
`;

export const AI_DATACENTERS: readonly AIDataCenter[] = rows(TABLE).map(([name, owner, country, lat, lon, status, chipType, chipCount, sector, mw], i) => ({
  id: `dc-${i + 1}`, name: name!, owner: owner!, country: country!, lat: num(lat), lon: num(lon), status: status as AIDataCenter['status'],
  chipType: chipType!, chipCount: num(chipCount), sector: opt(sector) as AIDataCenter['sector'], powerMW: optNum(mw),
}));
