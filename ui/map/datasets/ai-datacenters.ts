// AI compute clusters of 10,000 accelerators or more, existing and planned. Partial: the full list of 313
// sites is still to be compiled; the layer, clustering and tests work on what is here.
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
`;

export const AI_DATACENTERS: readonly AIDataCenter[] = rows(TABLE).map(([name, owner, country, lat, lon, status, chipType, chipCount, sector, mw], i) => ({
  id: `dc-${i + 1}`, name: name!, owner: owner!, country: country!, lat: num(lat), lon: num(lon), status: status as AIDataCenter['status'],
  chipType: chipType!, chipCount: num(chipCount), sector: opt(sector) as AIDataCenter['sector'], powerMW: optNum(mw),
}));
