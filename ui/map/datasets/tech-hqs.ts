// Tech variant: headquarters of the largest tech companies (the big eight, unicorns and listed companies),
// clustered on the map. Places are written once in a city table.
import { rows } from './rows';

export interface TechHQ {
  id: string; company: string; city: string; country: string; lat: number; lon: number;
  type: 'faang' | 'unicorn' | 'public'; marketCap?: string;
}

const CITIES: Record<string, [string, string, number, number]> = {
  cupertino: ['Cupertino', 'USA', 37.3349, -122.009], mtv: ['Mountain View', 'USA', 37.422, -122.0841], menlo: ['Menlo Park', 'USA', 37.4848, -122.1484],
  seattle: ['Seattle', 'USA', 47.6062, -122.3321], losgatos: ['Los Gatos', 'USA', 37.2358, -121.9624], redmond: ['Redmond', 'USA', 47.6423, -122.1369],
  santaclara: ['Santa Clara', 'USA', 37.3541, -121.9552], austin: ['Austin', 'USA', 30.2672, -97.7431], sf: ['San Francisco', 'USA', 37.7749, -122.4194],
  sanjose: ['San Jose', 'USA', 37.3382, -121.8863], paloalto: ['Palo Alto', 'USA', 37.4419, -122.143], sunnyvale: ['Sunnyvale', 'USA', 37.3688, -122.0363],
  nyc: ['New York', 'USA', 40.7128, -74.006], boston: ['Boston', 'USA', 42.3601, -71.0589], la: ['Los Angeles', 'USA', 34.0522, -118.2437],
  denver: ['Denver', 'USA', 39.7392, -104.9903], chicago: ['Chicago', 'USA', 41.8781, -87.6298], atlanta: ['Atlanta', 'USA', 33.749, -84.388],
  dallas: ['Dallas', 'USA', 32.7767, -96.797], miami: ['Miami', 'USA', 25.7617, -80.1918], saltlake: ['Salt Lake City', 'USA', 40.7608, -111.891],
  raleigh: ['Raleigh', 'USA', 35.7796, -78.6382], armonk: ['Armonk', 'USA', 41.1084, -73.7207], sandiego: ['San Diego', 'USA', 32.7157, -117.1611],
  roundrock: ['Round Rock', 'USA', 30.5083, -97.6789], houston: ['Houston', 'USA', 29.7604, -95.3698], phoenix: ['Phoenix', 'USA', 33.4484, -112.074],
  london: ['London', 'UK', 51.5074, -0.1278], cambridgeuk: ['Cambridge', 'UK', 52.2053, 0.1218], dublin: ['Dublin', 'Ireland', 53.3498, -6.2603],
  paris: ['Paris', 'France', 48.8566, 2.3522], berlin: ['Berlin', 'Germany', 52.52, 13.405], munich: ['Munich', 'Germany', 48.1351, 11.582],
  walldorf: ['Walldorf', 'Germany', 49.3064, 8.6428], stockholm: ['Stockholm', 'Sweden', 59.3293, 18.0686], amsterdam: ['Amsterdam', 'Netherlands', 52.3676, 4.9041],
  veldhoven: ['Veldhoven', 'Netherlands', 51.4085, 5.4046], helsinki: ['Helsinki', 'Finland', 60.1699, 24.9384], espoo: ['Espoo', 'Finland', 60.2055, 24.6559],
  zurich: ['Zurich', 'Switzerland', 47.3769, 8.5417], copenhagen: ['Copenhagen', 'Denmark', 55.6761, 12.5683], oslo: ['Oslo', 'Norway', 59.9139, 10.7522],
  tallinn: ['Tallinn', 'Estonia', 59.437, 24.7536], vilnius: ['Vilnius', 'Lithuania', 54.6872, 25.2797], madrid: ['Madrid', 'Spain', 40.4168, -3.7038],
  barcelona: ['Barcelona', 'Spain', 41.3874, 2.1686], lisbon: ['Lisbon', 'Portugal', 38.7223, -9.1393], warsaw: ['Warsaw', 'Poland', 52.2297, 21.0122],
  prague: ['Prague', 'Czech Republic', 50.0755, 14.4378], telaviv: ['Tel Aviv', 'Israel', 32.0853, 34.7818], dubai: ['Dubai', 'UAE', 25.2048, 55.2708],
  riyadh: ['Riyadh', 'Saudi Arabia', 24.7136, 46.6753], bangalore: ['Bengaluru', 'India', 12.9716, 77.5946], mumbai: ['Mumbai', 'India', 19.076, 72.8777],
  gurgaon: ['Gurugram', 'India', 28.4595, 77.0266], pune: ['Pune', 'India', 18.5204, 73.8567], noida: ['Noida', 'India', 28.5355, 77.391],
  beijing: ['Beijing', 'China', 39.9042, 116.4074], shanghai: ['Shanghai', 'China', 31.2304, 121.4737], shenzhen: ['Shenzhen', 'China', 22.5431, 114.0579],
  hangzhou: ['Hangzhou', 'China', 30.2741, 120.1551], guangzhou: ['Guangzhou', 'China', 23.1291, 113.2644], hefei: ['Hefei', 'China', 31.8206, 117.2272],
  ningde: ['Ningde', 'China', 26.6657, 119.5479], hongkong: ['Hong Kong', 'Hong Kong', 22.3193, 114.1694], taipei: ['Taipei', 'Taiwan', 25.033, 121.5654],
  hsinchu: ['Hsinchu', 'Taiwan', 24.8138, 120.9675], tokyo: ['Tokyo', 'Japan', 35.6762, 139.6503], kyoto: ['Kyoto', 'Japan', 35.0116, 135.7681],
  seoul: ['Seoul', 'South Korea', 37.5665, 126.978], suwon: ['Suwon', 'South Korea', 37.2636, 127.0286], seongnam: ['Seongnam', 'South Korea', 37.42, 127.1265],
  singapore: ['Singapore', 'Singapore', 1.3521, 103.8198], jakarta: ['Jakarta', 'Indonesia', -6.2088, 106.8456], sydney: ['Sydney', 'Australia', -33.8688, 151.2093],
  melbourne: ['Melbourne', 'Australia', -37.8136, 144.9631], toronto: ['Toronto', 'Canada', 43.6532, -79.3832], ottawa: ['Ottawa', 'Canada', 45.4215, -75.6972],
  waterloo: ['Waterloo', 'Canada', 43.4643, -80.5204], montreal: ['Montreal', 'Canada', 45.5017, -73.5673], vancouver: ['Vancouver', 'Canada', 49.2827, -123.1207],
  saopaulo: ['Sao Paulo', 'Brazil', -23.5505, -46.6333], buenosaires: ['Buenos Aires', 'Argentina', -34.6037, -58.3816], montevideo: ['Montevideo', 'Uruguay', -34.9011, -56.1645],
  mexico: ['Mexico City', 'Mexico', 19.4326, -99.1332], lagos: ['Lagos', 'Nigeria', 6.5244, 3.3792], capetown: ['Cape Town', 'South Africa', -33.9249, 18.4241],
  johannesburg: ['Johannesburg', 'South Africa', -26.2041, 28.0473], nairobi: ['Nairobi', 'Kenya', -1.2921, 36.8219], bogota: ['Bogota', 'Colombia', 4.711, -74.0721],
  santiago: ['Santiago', 'Chile', -33.4489, -70.6693], dallasirving: ['Irving', 'USA', 32.814, -96.9489], burlingame: ['Burlingame', 'USA', 37.5841, -122.3661],
};

// id | company | city key | type | market cap
const TABLE = `
apple|Apple|cupertino|faang|$3.9T
alphabet|Alphabet|mtv|faang|$3.0T
meta|Meta|menlo|faang|$1.9T
amazon|Amazon|seattle|faang|$2.4T
netflix|Netflix|losgatos|faang|$500B
microsoft|Microsoft|redmond|faang|$3.8T
nvidia|NVIDIA|santaclara|faang|$4.4T
tesla|Tesla|austin|faang|$1.4T
tsmc|TSMC|hsinchu|public|$1.2T
broadcom|Broadcom|paloalto|public|$1.6T
oracle|Oracle|austin|public|$800B
samsung|Samsung Electronics|suwon|public|$400B
tencent|Tencent|shenzhen|public|$600B
alibaba|Alibaba|hangzhou|public|$350B
salesforce|Salesforce|sf|public|$250B
sap|SAP|walldorf|public|$320B
asml|ASML|veldhoven|public|$300B
amd|AMD|santaclara|public|$260B
cisco|Cisco|sanjose|public|$270B
ibm|IBM|armonk|public|$260B
adobe|Adobe|sanjose|public|$150B
palantir|Palantir|denver|public|$400B
intel|Intel|santaclara|public|$100B
qualcomm|Qualcomm|sandiego|public|$180B
servicenow|ServiceNow|santaclara|public|$190B
uber|Uber|sf|public|$190B
shopify|Shopify|ottawa|public|$200B
sony|Sony|tokyo|public|$170B
arista|Arista Networks|santaclara|public|$170B
texas-instruments|Texas Instruments|dallas|public|$170B
meituan|Meituan|beijing|public|$80B
xiaomi|Xiaomi|beijing|public|$150B
pinduoduo|PDD Holdings|shanghai|public|$160B
byd|BYD|shenzhen|public|$130B
sk-hynix|SK Hynix|seoul|public|$150B
booking|Booking Holdings|nyc|public|$170B
paypal|PayPal|sanjose|public|$65B
airbnb|Airbnb|sf|public|$80B
spotify|Spotify|stockholm|public|$140B
micron|Micron|saltlake|public|$120B
intuit|Intuit|mtv|public|$180B
applied-materials|Applied Materials|santaclara|public|$140B
dell|Dell Technologies|roundrock|public|
hp|HP Inc|paloalto|public|
hpe|Hewlett Packard Enterprise|houston|public|
workday|Workday|sanjose|public|
snowflake|Snowflake|sanjose|public|
crowdstrike|CrowdStrike|austin|public|
palo-alto-networks|Palo Alto Networks|santaclara|public|
fortinet|Fortinet|sunnyvale|public|
zscaler|Zscaler|sanjose|public|
cloudflare|Cloudflare|sf|public|
datadog|Datadog|nyc|public|
mongodb|MongoDB|nyc|public|
atlassian|Atlassian|sydney|public|
xero|Xero|melbourne|public|
wisetech|WiseTech Global|sydney|public|
block|Block|sf|public|
coinbase|Coinbase|sf|public|
robinhood|Robinhood|menlo|public|
doordash|DoorDash|sf|public|
snap|Snap|la|public|
pinterest|Pinterest|sf|public|
reddit|Reddit|sf|public|
roblox|Roblox|sanjose|public|
unity|Unity|sf|public|
zoom|Zoom|sanjose|public|
dropbox|Dropbox|sf|public|
twilio|Twilio|sf|public|
okta|Okta|sf|public|
hubspot|HubSpot|boston|public|
toast|Toast|boston|public|
akamai|Akamai|boston|public|
etsy|Etsy|nyc|public|
ebay|eBay|sanjose|public|
expedia|Expedia|seattle|public|
zillow|Zillow|seattle|public|
docusign|DocuSign|sf|public|
nutanix|Nutanix|sanjose|public|
netapp|NetApp|sanjose|public|
western-digital|Western Digital|sanjose|public|
seagate|Seagate|dublin|public|
accenture|Accenture|dublin|public|
infosys|Infosys|bangalore|public|
wipro|Wipro|bangalore|public|
tcs|Tata Consultancy Services|mumbai|public|
hcl|HCLTech|noida|public|
zomato|Eternal (Zomato)|gurgaon|public|
paytm|Paytm|noida|public|
naver|NAVER|seongnam|public|
kakao|Kakao|seongnam|public|
lg-electronics|LG Electronics|seoul|public|
coupang|Coupang|seoul|public|
baidu|Baidu|beijing|public|
jd|JD.com|beijing|public|
netease|NetEase|hangzhou|public|
kuaishou|Kuaishou|beijing|public|
lenovo|Lenovo|hongkong|public|
catl|CATL|ningde|public|
iflytek|iFlytek|hefei|public|
zte|ZTE|shenzhen|public|
smic|SMIC|shanghai|public|
mediatek|MediaTek|hsinchu|public|
foxconn|Foxconn (Hon Hai)|taipei|public|
asus|ASUS|taipei|public|
quanta|Quanta Computer|taipei|public|
softbank|SoftBank Group|tokyo|public|
nintendo|Nintendo|kyoto|public|
keyence|Keyence|tokyo|public|
tokyo-electron|Tokyo Electron|tokyo|public|
rakuten|Rakuten|tokyo|public|
sea|Sea Limited|singapore|public|
grab|Grab|singapore|public|
goto|GoTo|jakarta|public|
nokia|Nokia|espoo|public|
ericsson|Ericsson|stockholm|public|
adyen|Adyen|amsterdam|public|
prosus|Prosus|amsterdam|public|
dassault|Dassault Systemes|paris|public|
capgemini|Capgemini|paris|public|
infineon|Infineon|munich|public|
siemens|Siemens|munich|public|
deliveryhero|Delivery Hero|berlin|public|
zalando|Zalando|berlin|public|
arm|Arm Holdings|cambridgeuk|public|
wise|Wise|london|public|
checkpoint|Check Point|telaviv|public|
wix|Wix|telaviv|public|
monday|monday.com|telaviv|public|
mercadolibre|MercadoLibre|montevideo|public|
nubank|Nu Holdings|saopaulo|public|
globant|Globant|buenosaires|public|
naspers|Naspers|capetown|public|
opentext|OpenText|waterloo|public|
cgi|CGI|montreal|public|
lyft|Lyft|sf|public|
autodesk|Autodesk|sf|public|$65B
synopsys|Synopsys|sunnyvale|public|$70B
cadence|Cadence Design Systems|sanjose|public|
marvell|Marvell Technology|santaclara|public|
trip-com|Trip.com|shanghai|public|
bilibili|Bilibili|shanghai|public|
openai|OpenAI|sf|unicorn|
anthropic|Anthropic|sf|unicorn|
xai|xAI|paloalto|unicorn|
spacex|SpaceX|la|unicorn|
bytedance|ByteDance|beijing|unicorn|
stripe|Stripe|sf|unicorn|
databricks|Databricks|sf|unicorn|
shein|Shein|singapore|unicorn|
revolut|Revolut|london|unicorn|
scale-ai|Scale AI|sf|unicorn|
anduril|Anduril|la|unicorn|
safe-superintelligence|Safe Superintelligence|paloalto|unicorn|
perplexity|Perplexity|sf|unicorn|
canva|Canva|sydney|unicorn|
ramp|Ramp|nyc|unicorn|
rippling|Rippling|sf|unicorn|
chime|Chime|sf|unicorn|
plaid|Plaid|sf|unicorn|
brex|Brex|sf|unicorn|
figure-ai|Figure AI|sunnyvale|unicorn|
mistral|Mistral AI|paris|unicorn|
cohere|Cohere|toronto|unicorn|
hugging-face|Hugging Face|nyc|unicorn|
cursor-anysphere|Anysphere (Cursor)|sf|unicorn|
glean|Glean|paloalto|unicorn|
notion|Notion|sf|unicorn|
discord|Discord|sf|unicorn|
epic-games|Epic Games|raleigh|unicorn|
checkout-com|Checkout.com|london|unicorn|
monzo|Monzo|london|unicorn|
deel|Deel|sf|unicorn|
gusto|Gusto|sf|unicorn|
miro|Miro|amsterdam|unicorn|
celonis|Celonis|munich|unicorn|
n26|N26|berlin|unicorn|
trade-republic|Trade Republic|berlin|unicorn|
personio|Personio|munich|unicorn|
helsing|Helsing|munich|unicorn|
qonto|Qonto|paris|unicorn|
doctolib|Doctolib|paris|unicorn|
backmarket|Back Market|paris|unicorn|
contentsquare|Contentsquare|paris|unicorn|
bolt|Bolt|tallinn|unicorn|
vinted|Vinted|vilnius|unicorn|
glovo|Glovo|barcelona|unicorn|
travelperk|TravelPerk|barcelona|unicorn|
docplanner|Docplanner|warsaw|unicorn|
einride|Einride|stockholm|unicorn|
lovable|Lovable|stockholm|unicorn|
oura|Oura|helsinki|unicorn|
wolt|Wolt|helsinki|unicorn|
synthesia|Synthesia|london|unicorn|
elevenlabs|ElevenLabs|london|unicorn|
wayve|Wayve|london|unicorn|
deepl|DeepL|berlin|unicorn|
aleph-alpha|Aleph Alpha|berlin|unicorn|
wiz|Wiz|nyc|unicorn|
cato-networks|Cato Networks|telaviv|unicorn|
snyk|Snyk|boston|unicorn|
tabby|Tabby|riyadh|unicorn|
careem|Careem|dubai|unicorn|
kitopi|Kitopi|dubai|unicorn|
flutterwave|Flutterwave|lagos|unicorn|
opay|OPay|lagos|unicorn|
moniepoint|Moniepoint|lagos|unicorn|
m-kopa|M-KOPA|nairobi|unicorn|
rappi|Rappi|bogota|unicorn|
notco|NotCo|santiago|unicorn|
kavak|Kavak|mexico|unicorn|
clip|Clip|mexico|unicorn|
quintoandar|QuintoAndar|saopaulo|unicorn|
ifood|iFood|saopaulo|unicorn|
creditas|Creditas|saopaulo|unicorn|
uala|Uala|buenosaires|unicorn|
flipkart|Flipkart|bangalore|unicorn|
phonepe|PhonePe|bangalore|unicorn|
razorpay|Razorpay|bangalore|unicorn|
zepto|Zepto|mumbai|unicorn|
cred|CRED|bangalore|unicorn|
dream11|Dream11|mumbai|unicorn|
ola|Ola|bangalore|unicorn|
oyo|OYO|gurgaon|unicorn|
meesho|Meesho|bangalore|unicorn|
groww|Groww|bangalore|unicorn|
physicswallah|PhysicsWallah|noida|unicorn|
xiaohongshu|Xiaohongshu|shanghai|unicorn|
ant-group|Ant Group|hangzhou|unicorn|
unitree|Unitree Robotics|hangzhou|unicorn|
deepseek|DeepSeek|hangzhou|unicorn|
moonshot-ai|Moonshot AI|beijing|unicorn|
zhipu|Zhipu AI|beijing|unicorn|
minimax|MiniMax|shanghai|unicorn|
dji|DJI|shenzhen|unicorn|
honor|Honor|shenzhen|unicorn|
sakana|Sakana AI|tokyo|unicorn|
preferred-networks|Preferred Networks|tokyo|unicorn|
smarthr|SmartHR|tokyo|unicorn|
toss|Viva Republica (Toss)|seoul|unicorn|
upstage|Upstage|seoul|unicorn|
traveloka|Traveloka|jakarta|unicorn|
xendit|Xendit|jakarta|unicorn|
ninja-van|Ninja Van|singapore|unicorn|
airwallex|Airwallex|melbourne|unicorn|
safetyculture|SafetyCulture|sydney|unicorn|
wealthsimple|Wealthsimple|toronto|unicorn|
faire|Faire|sf|unicorn|
flexport|Flexport|sf|unicorn|
grammarly|Grammarly|sf|unicorn|
vercel|Vercel|sf|unicorn|
retool|Retool|sf|unicorn|
airtable|Airtable|sf|unicorn|
webflow|Webflow|sf|unicorn|
replit|Replit|sf|unicorn|
harvey|Harvey|sf|unicorn|
sierra|Sierra|sf|unicorn|
character-ai|Character.AI|menlo|unicorn|
runway|Runway|nyc|unicorn|
mercor|Mercor|sf|unicorn|
cerebras|Cerebras Systems|sunnyvale|unicorn|
sambanova|SambaNova|paloalto|unicorn|
groq|Groq|mtv|unicorn|
lambda|Lambda|sf|unicorn|
crusoe|Crusoe|denver|unicorn|
shield-ai|Shield AI|sandiego|unicorn|
relativity|Relativity Space|la|unicorn|
ripple|Ripple|sf|unicorn|
kraken|Kraken|sf|unicorn|
consensys|Consensys|nyc|unicorn|
chainalysis|Chainalysis|nyc|unicorn|
fireblocks|Fireblocks|nyc|unicorn|
betterup|BetterUp|sf|unicorn|
gong|Gong|sf|unicorn|
navan|Navan|paloalto|unicorn|
`;

export const TECH_HQS: readonly TechHQ[] = rows(TABLE).map(([id, company, cityKey, type, cap]) => {
  const place = CITIES[cityKey!];
  if (!place) throw new Error(`unknown city key ${cityKey}`);
  const [city, country, lat, lon] = place;
  return { id: id!, company: company!, city, country, lat, lon, type: type as TechHQ['type'], ...(cap ? { marketCap: cap } : {}) };
});
