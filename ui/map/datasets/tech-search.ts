// Tech variant lists that feed the search palette (not drawn): AI company offices, AI research labs and
// startup ecosystems.
import { list, num, opt, optNum, rows } from './rows';

interface Place { id: string; name: string; city: string; country: string; lat: number; lon: number }

export interface AICompanyOffice extends Place {
  sector: string; officeType: string; employees: number; foundedYear: number; keyProducts: string[]; valuation?: string; stockSymbol?: string;
}
export interface AIResearchLab extends Place {
  type: 'industry' | 'academic' | 'research institute'; foundedYear: number; focusAreas: string[]; notableWork: string[]; publications: number; faculty?: number;
}
export interface StartupEcosystem extends Place {
  ecosystemTier: 'tier1' | 'tier2' | 'tier3'; totalFunding2024: string; activeStartups: number; unicorns: number; topSectors: string[];
  majorVCs: string[]; notableStartups: string[]; avgSeedRound: string; avgSeriesA: string;
}

// id | name | sector | office type | city | country | lat | lon | employees | founded | products | valuation | symbol
const COMPANIES = `
openai|OpenAI|Foundation models|Headquarters|San Francisco|USA|37.7623|-122.4148|3000|2015|ChatGPT;GPT-5;Sora|$500B|
anthropic|Anthropic|Foundation models|Headquarters|San Francisco|USA|37.7897|-122.3972|2000|2021|Claude|$183B|
google-deepmind|Google DeepMind|Foundation models|Headquarters|London|UK|51.5332|-0.1258|6000|2010|Gemini;AlphaFold||GOOGL
meta-ai|Meta AI|Foundation models|Headquarters|Menlo Park|USA|37.4848|-122.1484|4000|2013|Llama||META
microsoft-ai|Microsoft AI|Platforms|Headquarters|Redmond|USA|47.6423|-122.1369|10000|2023|Copilot;Azure AI||MSFT
nvidia|NVIDIA|AI hardware|Headquarters|Santa Clara|USA|37.3705|-121.9642|36000|1993|H100;Blackwell;CUDA||NVDA
xai|xAI|Foundation models|Headquarters|Palo Alto|USA|37.4419|-122.143|1200|2023|Grok|$200B|
mistral|Mistral AI|Foundation models|Headquarters|Paris|France|48.8722|2.3304|700|2023|Le Chat;Mistral Large|$14B|
cohere|Cohere|Enterprise models|Headquarters|Toronto|Canada|43.6452|-79.3806|500|2019|Command;Embed|$6.8B|
arm|Arm|AI hardware|Headquarters|Cambridge|UK|52.2053|0.1218|8000|1990|Neoverse;Cortex||ARM
moonshot|Moonshot AI|Foundation models|Headquarters|Beijing|China|39.9836|116.3139|300|2023|Kimi|$3.3B|
zhipu|Zhipu AI|Foundation models|Headquarters|Beijing|China|39.9929|116.3308|800|2019|GLM;ChatGLM|$3B|
baidu-ai|Baidu AI Cloud|Platforms|Headquarters|Beijing|China|40.0567|116.3072|40000|2000|ERNIE||BIDU
alibaba-qwen|Alibaba Qwen|Foundation models|Research center|Hangzhou|China|30.2806|120.0264|2000|2023|Qwen||BABA
sakana|Sakana AI|Foundation models|Headquarters|Tokyo|Japan|35.6812|139.7671|100|2023|Evolutionary model merge|$2.6B|
preferred-networks|Preferred Networks|AI hardware|Headquarters|Tokyo|Japan|35.6812|139.7671|300|2014|MN-Core;PLaMo|$2B|
naver-clova|NAVER Cloud|Platforms|Headquarters|Seongnam|South Korea|37.3595|127.1052|4000|2017|HyperCLOVA X||035420.KS
aleph-alpha|Aleph Alpha|Enterprise models|Headquarters|Heidelberg|Germany|49.3988|8.6724|200|2019|PhariaAI|$0.5B|
stability|Stability AI|Generative media|Headquarters|London|UK|51.5155|-0.1415|200|2019|Stable Diffusion|$1B|
hugging-face|Hugging Face|Open-source platform|Headquarters|New York|USA|40.7433|-73.9888|250|2016|Hub;Transformers|$4.5B|
scale-ai|Scale AI|Data|Headquarters|San Francisco|USA|37.7793|-122.4193|900|2016|Data Engine|$29B|
databricks|Databricks|Data|Headquarters|San Francisco|USA|37.7907|-122.3969|8000|2013|Mosaic AI;Lakehouse|$100B|
perplexity|Perplexity|Search|Headquarters|San Francisco|USA|37.7818|-122.4057|300|2022|Perplexity|$20B|
character-ai|Character.AI|Consumer AI|Headquarters|Menlo Park|USA|37.4529|-122.1817|150|2021|Character.AI|$1B|
ai21|AI21 Labs|Enterprise models|Headquarters|Tel Aviv|Israel|32.0853|34.7818|250|2017|Jamba|$1.4B|
ibm-watsonx|IBM watsonx|Enterprise models|Headquarters|Armonk|USA|41.1084|-73.7207|280000|1911|watsonx;Granite||IBM
tsmc|TSMC|AI hardware|Headquarters|Hsinchu|Taiwan|24.7736|121.0106|76000|1987|N3;CoWoS||TSM
amd|AMD|AI hardware|Headquarters|Santa Clara|USA|37.3825|-121.9713|28000|1969|Instinct MI300||AMD
cerebras|Cerebras|AI hardware|Headquarters|Sunnyvale|USA|37.3861|-122.0301|500|2016|WSE-3|$8B|
graphcore|Graphcore|AI hardware|Headquarters|Bristol|UK|51.4545|-2.5879|400|2016|IPU|$0.6B|
samsung-ai|Samsung AI Center|AI hardware|Research center|Seoul|South Korea|37.5665|126.978|1000|2017|Gauss;HBM||005930.KS
sarvam|Sarvam AI|Foundation models|Headquarters|Bengaluru|India|12.9716|77.5946|150|2023|Sarvam-M|$1B|
`;

// id | name | type | city | country | lat | lon | founded | focus | notable work | publications | faculty
const LABS = `
mit-csail|MIT CSAIL|academic|Cambridge|USA|42.3616|-71.0906|2003|Robotics;Machine learning;Systems|Cilk;Roomba research lineage|12000|120
stanford-ai-lab|Stanford AI Lab|academic|Stanford|USA|37.4275|-122.1697|1963|Vision;NLP;Robotics|ImageNet;Stanford Cart|10000|90
berkeley-bair|Berkeley AI Research|academic|Berkeley|USA|37.8753|-122.2588|2016|Deep RL;Vision;Robotics|Caffe;DDPG research|8000|60
cmu-mld|CMU Machine Learning Department|academic|Pittsburgh|USA|40.4433|-79.9436|2006|Machine learning;Statistics|Libratus;Pluribus|9000|70
mila|Mila|research institute|Montreal|Canada|45.5306|-73.6128|1993|Deep learning;Generative models|GANs;Attention mechanisms|7000|140
vector-institute|Vector Institute|research institute|Toronto|Canada|43.6596|-79.3882|2017|Deep learning;Health AI|Neural ODEs|3000|60
oxford-ai|Oxford Machine Learning Research Group|academic|Oxford|UK|51.7596|-1.2589|2000|Probabilistic ML;Robotics|Bayesian deep learning|3000|40
cambridge-ml|Cambridge Machine Learning Group|academic|Cambridge|UK|52.2043|0.1149|1999|Probabilistic ML|Gaussian processes|3500|30
ucl-dark|UCL Centre for AI|academic|London|UK|51.5246|-0.134|2019|Reinforcement learning;NLP|DeepMind spinout research|2000|35
eth-ai-center|ETH AI Center|academic|Zurich|Switzerland|47.3763|8.5478|2020|Robotics;Trustworthy AI|ANYmal|2500|110
max-planck-is|Max Planck Institute for Intelligent Systems|research institute|Tubingen|Germany|48.5349|9.0606|2011|Perception;Learning|SMPL body model|4000|25
inria|Inria|research institute|Paris|France|48.8371|2.1017|1967|Machine learning;Software|scikit-learn|20000|3900
tsinghua-iai|Tsinghua Institute for AI|academic|Beijing|China|40.0003|116.3263|2018|Foundation models;Robotics|ChatGLM origins|6000|80
baai|Beijing Academy of AI|research institute|Beijing|China|39.9836|116.3139|2018|Foundation models|Wu Dao|1500|
shanghai-ai-lab|Shanghai AI Laboratory|research institute|Shanghai|China|31.1786|121.6006|2020|Foundation models|InternLM|2000|300
riken-aip|RIKEN AIP|research institute|Tokyo|Japan|35.6785|139.7397|2016|Machine learning theory|Fugaku LLM|3000|
kaist-ai|KAIST Graduate School of AI|academic|Daejeon|South Korea|36.3724|127.3604|2019|Machine learning;Vision|KAIST robotics|2500|30
iisc-ai|IISc Robert Bosch Centre for AI|academic|Bengaluru|India|13.0219|77.5671|2019|Data science;AI|Indic NLP|1000|20
technion-ai|Technion AI Hub|academic|Haifa|Israel|32.7767|35.0231|2020|Machine learning;Robotics|Tabnine origins|1500|40
google-deepmind-lab|Google DeepMind|industry|London|UK|51.5332|-0.1258|2010|RL;Foundation models;Science|AlphaGo;AlphaFold;Gemini|5000|
google-research|Google Research|industry|Mountain View|USA|37.422|-122.0841|2006|ML;Systems|Transformer;TensorFlow|15000|
meta-fair|Meta FAIR|industry|Menlo Park|USA|37.4848|-122.1484|2013|Self-supervised learning;Open models|PyTorch;Llama;SAM|5000|
microsoft-research|Microsoft Research|industry|Redmond|USA|47.6396|-122.1292|1991|AI;Systems;Theory|ResNet;Phi models|25000|
openai-research|OpenAI Research|industry|San Francisco|USA|37.7623|-122.4148|2015|Foundation models;Alignment|GPT;CLIP;DALL-E|800|
anthropic-research|Anthropic Research|industry|San Francisco|USA|37.7897|-122.3972|2021|Alignment;Interpretability|Constitutional AI;Claude|300|
nvidia-research|NVIDIA Research|industry|Santa Clara|USA|37.3705|-121.9642|2006|Graphics;Deep learning|StyleGAN;Megatron|4000|
ibm-research|IBM Research AI|industry|Yorktown Heights|USA|41.2094|-73.8023|1945|AI;Quantum|Watson;Deep Blue|30000|
allen-ai|Allen Institute for AI|research institute|Seattle|USA|47.6483|-122.3494|2014|Open models;NLP|OLMo;Semantic Scholar|1500|
samsung-sait|Samsung Advanced Institute of Technology|industry|Suwon|South Korea|37.2636|127.0286|1987|AI hardware;Materials|On-device AI|3000|
sony-ai|Sony AI|industry|Tokyo|Japan|35.6197|139.7279|2020|Game AI;Imaging|GT Sophy|300|
huawei-noahs-ark|Huawei Noah's Ark Lab|industry|Shenzhen|China|22.6517|114.0601|2012|NLP;Vision|PanGu|2500|
`;

// id | name | city | country | lat | lon | tier | funding 2024 | active startups | unicorns | sectors | VCs | notable | seed | series A
const ECOSYSTEMS = `
silicon-valley|Silicon Valley|San Francisco|USA|37.7749|-122.4194|tier1|$90B|40000|200|AI;Enterprise software;Fintech|Sequoia;a16z;Kleiner Perkins|OpenAI;Stripe;Databricks|$3M|$15M
new-york|New York City|New York|USA|40.7128|-74.006|tier1|$30B|25000|130|Fintech;Media;Health|Union Square Ventures;Tiger Global;Insight|Ramp;Datadog;Hugging Face|$2.5M|$12M
london|London|London|UK|51.5074|-0.1278|tier1|$15B|20000|50|Fintech;AI;Health|Index;Balderton;Atomico|Revolut;Monzo;Wise|$1.5M|$8M
beijing|Beijing|Beijing|China|39.9042|116.4074|tier1|$12B|25000|90|AI;Robotics;E-commerce|HongShan;Qiming;Hillhouse|ByteDance;Zhipu AI;Moonshot AI|$1M|$8M
boston|Boston|Boston|USA|42.3601|-71.0589|tier1|$12B|8000|35|Biotech;Robotics;AI|General Catalyst;Flagship;Bain Capital Ventures|Moderna;Toast;Boston Dynamics|$2.5M|$12M
los-angeles|Los Angeles|Los Angeles|USA|34.0522|-118.2437|tier1|$10B|9000|30|Space;Consumer;Media|Upfront;Greycroft;Crosscut|SpaceX;Snap;Anduril|$2M|$10M
shanghai|Shanghai|Shanghai|China|31.2304|121.4737|tier1|$8B|15000|60|AI;Fintech;EV|Qiming;GGV;Matrix China|MiniMax;NIO;Pinduoduo|$1M|$7M
paris|Paris|Paris|France|48.8566|2.3522|tier1|$8B|10000|25|AI;Deeptech;Fintech|Partech;Eurazeo;Elaia|Mistral AI;Doctolib;Qonto|$1.5M|$8M
bangalore|Bangalore|Bengaluru|India|12.9716|77.5946|tier1|$7B|12000|40|SaaS;Fintech;E-commerce|Peak XV;Accel India;Blume|Flipkart;Swiggy;Razorpay|$0.8M|$5M
tel-aviv|Tel Aviv|Tel Aviv|Israel|32.0853|34.7818|tier1|$9B|7000|25|Cybersecurity;AI;Fintech|Pitango;Vintage;Team8|Wiz;Monday.com;Snyk|$2M|$10M
singapore|Singapore|Singapore|Singapore|1.3521|103.8198|tier1|$6B|5000|15|Fintech;E-commerce;Logistics|Temasek;GIC;East Ventures|Grab;Sea;Carousell|$1M|$6M
seattle|Seattle|Seattle|USA|47.6062|-122.3321|tier2|$5B|4000|15|Cloud;AI;Biotech|Madrona;Pioneer Square Labs|Outreach;Convoy|$2M|$10M
austin|Austin|Austin|USA|30.2672|-97.7431|tier2|$4B|4000|12|SaaS;Hardware;Fintech|S3 Ventures;LiveOak|Tesla;BigCommerce|$1.5M|$8M
berlin|Berlin|Berlin|Germany|52.52|13.405|tier2|$5B|6000|15|Fintech;E-commerce;Mobility|Earlybird;Project A;Cherry|N26;Trade Republic;Delivery Hero|$1.5M|$8M
shenzhen|Shenzhen|Shenzhen|China|22.5431|114.0579|tier2|$5B|10000|30|Hardware;Robotics;Drones|Shenzhen Capital;Tencent|DJI;Unitree;UBTech|$1M|$6M
toronto|Toronto|Toronto|Canada|43.6532|-79.3832|tier2|$3B|5000|10|AI;Fintech;Health|OMERS Ventures;Georgian;Inovia|Cohere;Wealthsimple|$1.5M|$7M
stockholm|Stockholm|Stockholm|Sweden|59.3293|18.0686|tier2|$3B|4000|10|Fintech;Gaming;Climate|EQT Ventures;Creandum;Northzone|Spotify;Klarna;Lovable|$1.5M|$8M
tokyo|Tokyo|Tokyo|Japan|35.6762|139.6503|tier2|$4B|8000|8|AI;Robotics;Fintech|JAFCO;Globis;SBI|Sakana AI;Preferred Networks|$1M|$5M
seoul|Seoul|Seoul|South Korea|37.5665|126.978|tier2|$4B|7000|15|E-commerce;Gaming;AI|Altos;KB Investment;SoftBank Ventures Asia|Coupang;Toss;Upstage|$1M|$6M
amsterdam|Amsterdam|Amsterdam|Netherlands|52.3676|4.9041|tier2|$2B|3500|8|Fintech;Mobility;Climate|Prime Ventures;Peak|Adyen;Mollie;Bunq|$1.5M|$7M
sao-paulo|Sao Paulo|Sao Paulo|Brazil|-23.5505|-46.6333|tier2|$2B|6000|15|Fintech;E-commerce;Agtech|Kaszek;Monashees;Valor|Nubank;iFood;QuintoAndar|$1M|$5M
jakarta|Jakarta|Jakarta|Indonesia|-6.2088|106.8456|tier2|$1.5B|3000|10|E-commerce;Fintech;Logistics|East Ventures;Alpha JWC|GoTo;Traveloka|$0.5M|$4M
dubai|Dubai|Dubai|UAE|25.2048|55.2708|tier2|$2B|4000|6|Fintech;Proptech;Logistics|BECO;Global Ventures;Shorooq|Careem;Kitopi|$1M|$5M
munich|Munich|Munich|Germany|48.1351|11.582|tier2|$2B|2500|8|Deeptech;Mobility;SaaS|UVC Partners;Acton|Celonis;Personio;Helsing|$1.5M|$8M
miami|Miami|Miami|USA|25.7617|-80.1918|tier2|$2B|2500|5|Fintech;Crypto;Health|Founders Fund;Atomic|Pipe;Papa|$1.5M|$7M
mexico-city|Mexico City|Mexico City|Mexico|19.4326|-99.1332|tier3|$1B|2500|6|Fintech;E-commerce|ALLVP;DILA;Kaszek|Kavak;Clip;Bitso|$0.7M|$4M
lagos|Lagos|Lagos|Nigeria|6.5244|3.3792|tier3|$0.5B|2000|5|Fintech;Logistics;E-commerce|TLcom;Ventures Platform;Partech Africa|Flutterwave;Paystack;Moniepoint|$0.5M|$3M
nairobi|Nairobi|Nairobi|Kenya|-1.2921|36.8219|tier3|$0.5B|1200|1|Fintech;Climate;Agtech|Novastar;Norrsken22|M-KOPA;Twiga|$0.5M|$3M
cairo|Cairo|Cairo|Egypt|30.0444|31.2357|tier3|$0.3B|1500|1|Fintech;Logistics|Algebra;Sawari|MNT-Halan;Swvl|$0.4M|$3M
riyadh|Riyadh|Riyadh|Saudi Arabia|24.7136|46.6753|tier3|$1.5B|2000|3|Fintech;E-commerce;Gaming|STV;Raed;Sanabil|Tabby;Tamara;Salla|$1M|$6M
ho-chi-minh|Ho Chi Minh City|Ho Chi Minh City|Vietnam|10.8231|106.6297|tier3|$0.4B|2000|4|Fintech;E-commerce|Do Ventures;ThinkZone|MoMo;VNPay|$0.5M|$3M
warsaw|Warsaw|Warsaw|Poland|52.2297|21.0122|tier3|$0.6B|2500|3|SaaS;Fintech;Gaming|Inovo;Market One|Booksy;DocPlanner;ElevenLabs|$0.8M|$4M
barcelona|Barcelona|Barcelona|Spain|41.3874|2.1686|tier3|$0.8B|2000|4|Mobility;Travel;SaaS|Kibo;Seaya|Glovo;TravelPerk|$1M|$5M
sydney|Sydney|Sydney|Australia|-33.8688|151.2093|tier3|$2B|3000|10|SaaS;Fintech|Blackbird;Square Peg;AirTree|Canva;Atlassian;Airwallex|$1.5M|$7M
hong-kong|Hong Kong|Hong Kong|Hong Kong|22.3193|114.1694|tier3|$1B|4000|8|Fintech;Logistics;Web3|Horizons;Alibaba Entrepreneurs Fund|Lalamove;Animoca Brands|$1M|$5M
santiago|Santiago|Santiago|Chile|-33.4489|-70.6693|tier3|$0.4B|1500|2|Foodtech;Fintech|Kayyak;Fen|NotCo;Betterfly|$0.6M|$3M
taipei|Taipei|Taipei|Taiwan|25.033|121.5654|tier3|$0.5B|2000|3|Hardware;AI|AppWorks;Taiwania|Gogoro;Appier|$0.7M|$4M
`;

export const AI_COMPANY_OFFICES: readonly AICompanyOffice[] = rows(COMPANIES).map(([id, name, sector, officeType, city, country, lat, lon, employees, founded, products, valuation, symbol]) => ({
  id: id!, name: name!, sector: sector!, officeType: officeType!, city: city!, country: country!, lat: num(lat), lon: num(lon),
  employees: num(employees), foundedYear: num(founded), keyProducts: list(products), valuation: opt(valuation), stockSymbol: opt(symbol),
}));

export const AI_RESEARCH_LABS: readonly AIResearchLab[] = rows(LABS).map(([id, name, type, city, country, lat, lon, founded, focus, notable, pubs, faculty]) => ({
  id: id!, name: name!, type: type as AIResearchLab['type'], city: city!, country: country!, lat: num(lat), lon: num(lon),
  foundedYear: num(founded), focusAreas: list(focus), notableWork: list(notable), publications: num(pubs), faculty: optNum(faculty),
}));

export const STARTUP_ECOSYSTEMS: readonly StartupEcosystem[] = rows(ECOSYSTEMS).map(([id, name, city, country, lat, lon, tier, funding, active, unicorns, sectors, vcs, notable, seed, seriesA]) => ({
  id: id!, name: name!, city: city!, country: country!, lat: num(lat), lon: num(lon), ecosystemTier: tier as StartupEcosystem['ecosystemTier'],
  totalFunding2024: funding!, activeStartups: num(active), unicorns: num(unicorns), topSectors: list(sectors), majorVCs: list(vcs),
  notableStartups: list(notable), avgSeedRound: seed!, avgSeriesA: seriesA!,
}));
