// Tech variant: startup accelerators, incubators and venture studios.
import { num, opt, optNum, rows } from './rows';

export interface Accelerator {
  id: string; name: string; city: string; country: string; lat: number; lon: number;
  type: 'accelerator' | 'incubator' | 'studio'; founded?: number; notable?: string;
}

// id | name | city | country | lat | lon | type | founded | notable
const TABLE = `
y-combinator|Y Combinator|San Francisco|USA|37.7749|-122.4194|accelerator|2005|Airbnb, Stripe, Dropbox
techstars-boulder|Techstars Boulder|Boulder|USA|40.015|-105.2705|accelerator|2006|SendGrid
500-global|500 Global|San Francisco|USA|37.7858|-122.4064|accelerator|2010|Canva, Grab
plug-and-play|Plug and Play Tech Center|Sunnyvale|USA|37.3688|-122.0363|accelerator|2006|PayPal, Dropbox
alchemist|Alchemist Accelerator|San Francisco|USA|37.7749|-122.4194|accelerator|2012|
masschallenge-boston|MassChallenge Boston|Boston|USA|42.3467|-71.0428|accelerator|2009|
indiebio|IndieBio|San Francisco|USA|37.7793|-122.4193|accelerator|2014|
hax|HAX|Shenzhen|China|22.5431|114.0579|accelerator|2012|
entrepreneur-first-london|Entrepreneur First London|London|UK|51.5246|-0.0785|accelerator|2011|Tractable
seedcamp|Seedcamp|London|UK|51.5194|-0.0817|accelerator|2007|Revolut, Wise
founders-factory|Founders Factory|London|UK|51.5136|-0.1365|accelerator|2015|
station-f|Station F|Paris|France|48.8342|2.3708|incubator|2017|World's largest startup campus
antler-singapore|Antler Singapore|Singapore|Singapore|1.2789|103.85|accelerator|2017|
sparklabs-seoul|SparkLabs Seoul|Seoul|South Korea|37.5665|126.978|accelerator|2012|
flat6labs-cairo|Flat6Labs Cairo|Cairo|Egypt|30.0444|31.2357|accelerator|2011|
idealab|Idealab|Pasadena|USA|34.1478|-118.1445|studio|1996|Picasa, Tickets.com
betaworks|Betaworks|New York|USA|40.7411|-74.0018|studio|2008|Giphy, Tweetdeck
rocket-internet|Rocket Internet|Berlin|Germany|52.52|13.405|studio|2007|Zalando, HelloFresh
hexa|Hexa (eFounders)|Paris|France|48.8698|2.3488|studio|2011|Front, Aircall
capital-factory|Capital Factory|Austin|USA|30.2682|-97.7429|incubator|2009|
ihub|iHub|Nairobi|Kenya|-1.2921|36.7883|incubator||
cchub|Co-Creation Hub|Lagos|Nigeria|6.5095|3.3711|incubator||
cube-tel-aviv|The Junction|Tel Aviv|Israel|32.0853|34.7818|incubator||
t-hub|T-Hub|Hyderabad|India|17.4322|78.3772|incubator||
nasscom-10000|NASSCOM 10000 Startups|Bengaluru|India|12.9716|77.5946|incubator||
innoway|InnoWay|Beijing|China|39.9837|116.3074|incubator||
cyberport|Cyberport Incubation|Hong Kong|Hong Kong|22.2613|114.1295|incubator||
hub71|Hub71|Abu Dhabi|UAE|24.5016|54.3903|incubator||
cubo-itau|Cubo Itau|Sao Paulo|Brazil|-23.5951|-46.6853|incubator||
techstars-nyc|Techstars NYC|New York|USA|40.7128|-74.006|accelerator||
techstars-seattle|Techstars Seattle|Seattle|USA|47.6062|-122.3321|accelerator||
techstars-chicago|Techstars Chicago|Chicago|USA|41.8781|-87.6298|accelerator||
techstars-austin|Techstars Austin|Austin|USA|30.2672|-97.7431|accelerator||
techstars-la|Techstars Los Angeles|Los Angeles|USA|34.0522|-118.2437|accelerator||
techstars-boston|Techstars Boston|Boston|USA|42.3601|-71.0589|accelerator||
techstars-atlanta|Techstars Atlanta|Atlanta|USA|33.749|-84.388|accelerator||
techstars-london|Techstars London|London|UK|51.5074|-0.1278|accelerator||
techstars-berlin|Techstars Berlin|Berlin|Germany|52.52|13.405|accelerator||
techstars-paris|Techstars Paris|Paris|France|48.8566|2.3522|accelerator||
techstars-toronto|Techstars Toronto|Toronto|Canada|43.6532|-79.3832|accelerator||
techstars-tel-aviv|Techstars Tel Aviv|Tel Aviv|Israel|32.0853|34.7818|accelerator||
techstars-bangalore|Techstars Bangalore|Bengaluru|India|12.9716|77.5946|accelerator||
techstars-abu-dhabi|Techstars Abu Dhabi|Abu Dhabi|UAE|24.4539|54.3773|accelerator||
techstars-sao-paulo|Techstars Sao Paulo|Sao Paulo|Brazil|-23.5505|-46.6333|accelerator||
techstars-oakland|Techstars Oakland|Oakland|USA|37.8044|-122.2712|accelerator||
techstars-minneapolis|Techstars Minneapolis|Minneapolis|USA|44.9778|-93.265|accelerator||
techstars-detroit|Techstars Detroit|Detroit|USA|42.3314|-83.0458|accelerator||
techstars-denver|Techstars Denver|Denver|USA|39.7392|-104.9903|accelerator||
antler-nyc|Antler New York|New York|USA|40.7128|-74.006|accelerator||
antler-london|Antler London|London|UK|51.5074|-0.1278|accelerator||
antler-berlin|Antler Berlin|Berlin|Germany|52.52|13.405|accelerator||
antler-amsterdam|Antler Amsterdam|Amsterdam|Netherlands|52.3676|4.9041|accelerator||
antler-stockholm|Antler Stockholm|Stockholm|Sweden|59.3293|18.0686|accelerator||
antler-oslo|Antler Oslo|Oslo|Norway|59.9139|10.7522|accelerator||
antler-copenhagen|Antler Copenhagen|Copenhagen|Denmark|55.6761|12.5683|accelerator||
antler-sydney|Antler Sydney|Sydney|Australia|-33.8688|151.2093|accelerator||
antler-jakarta|Antler Jakarta|Jakarta|Indonesia|-6.2088|106.8456|accelerator||
antler-ho-chi-minh|Antler Vietnam|Ho Chi Minh City|Vietnam|10.8231|106.6297|accelerator||
antler-tokyo|Antler Tokyo|Tokyo|Japan|35.6762|139.6503|accelerator||
antler-seoul|Antler Korea|Seoul|South Korea|37.5665|126.978|accelerator||
antler-bengaluru|Antler India|Bengaluru|India|12.9716|77.5946|accelerator||
antler-nairobi|Antler Nairobi|Nairobi|Kenya|-1.2921|36.8219|accelerator||
antler-lagos|Antler Lagos|Lagos|Nigeria|6.5244|3.3792|accelerator||
antler-riyadh|Antler Saudi Arabia|Riyadh|Saudi Arabia|24.7136|46.6753|accelerator||
antler-austin|Antler Austin|Austin|USA|30.2672|-97.7431|accelerator||
ef-paris|Entrepreneur First Paris|Paris|France|48.8566|2.3522|accelerator||
ef-bangalore|Entrepreneur First Bangalore|Bengaluru|India|12.9716|77.5946|accelerator||
ef-singapore|Entrepreneur First Singapore|Singapore|Singapore|1.3521|103.8198|accelerator||
ef-sf|Entrepreneur First San Francisco|San Francisco|USA|37.7749|-122.4194|accelerator||
plug-and-play-berlin|Plug and Play Berlin|Berlin|Germany|52.52|13.405|accelerator||
plug-and-play-paris|Plug and Play Paris|Paris|France|48.8566|2.3522|accelerator||
plug-and-play-tokyo|Plug and Play Japan|Tokyo|Japan|35.6762|139.6503|accelerator||
plug-and-play-shanghai|Plug and Play China|Shanghai|China|31.2304|121.4737|accelerator||
plug-and-play-singapore|Plug and Play APAC|Singapore|Singapore|1.3521|103.8198|accelerator||
plug-and-play-abu-dhabi|Plug and Play Abu Dhabi|Abu Dhabi|UAE|24.4539|54.3773|accelerator||
flat6labs-riyadh|Flat6Labs Riyadh|Riyadh|Saudi Arabia|24.7136|46.6753|accelerator||
flat6labs-tunis|Flat6Labs Tunis|Tunis|Tunisia|36.8065|10.1815|accelerator||
flat6labs-amman|Flat6Labs Amman|Amman|Jordan|31.9454|35.9284|accelerator||
flat6labs-abu-dhabi|Flat6Labs Abu Dhabi|Abu Dhabi|UAE|24.4539|54.3773|accelerator||
masschallenge-switzerland|MassChallenge Switzerland|Lausanne|Switzerland|46.5197|6.6323|accelerator||
masschallenge-israel|MassChallenge Israel|Jerusalem|Israel|31.7683|35.2137|accelerator||
masschallenge-mexico|MassChallenge Mexico|Monterrey|Mexico|25.6866|-100.3161|accelerator||
startupbootcamp-amsterdam|Startupbootcamp Amsterdam|Amsterdam|Netherlands|52.3676|4.9041|accelerator||
startupbootcamp-dubai|Startupbootcamp Dubai|Dubai|UAE|25.2048|55.2708|accelerator||
sosv-orbit|Orbit Startups (SOSV)|Cork|Ireland|51.8985|-8.4756|accelerator||
sparklabs-taipei|SparkLabs Taipei|Taipei|Taiwan|25.033|121.5654|accelerator||
sparklabs-bahrain|SparkLabs Bahrain|Manama|Bahrain|26.2285|50.586|accelerator||
brinc|Brinc|Hong Kong|Hong Kong|22.2783|114.1747|accelerator||
chinaccelerator|Chinaccelerator|Shanghai|China|31.2304|121.4737|accelerator||
zeroth-ai|Zeroth|Hong Kong|Hong Kong|22.2855|114.1577|accelerator||
surge-sequoia|Peak XV Surge|Bengaluru|India|12.9716|77.5946|accelerator||
axilor|Axilor Ventures|Bengaluru|India|12.9352|77.6245|accelerator||
google-for-startups-sp|Google for Startups Accelerator Latin America|Sao Paulo|Brazil|-23.5629|-46.6544|accelerator||
startup-chile|Start-Up Chile|Santiago|Chile|-33.4489|-70.6693|accelerator||Betterfly, NotCo
wayra-madrid|Wayra Madrid|Madrid|Spain|40.4168|-3.7038|accelerator||
wayra-sao-paulo|Wayra Brazil|Sao Paulo|Brazil|-23.5505|-46.6333|accelerator||
nxtp-labs|NXTP Ventures|Buenos Aires|Argentina|-34.6037|-58.3816|accelerator||
parallel18|Parallel18|San Juan|Puerto Rico|18.4655|-66.1057|accelerator||
launchpad-africa|Google for Startups Accelerator Africa|Lagos|Nigeria|6.4541|3.3947|accelerator||
grindstone|Grindstone|Cape Town|South Africa|-33.9249|18.4241|accelerator||
mest|MEST Africa|Accra|Ghana|5.6037|-0.187|accelerator||
creative-destruction-lab|Creative Destruction Lab|Toronto|Canada|43.6629|-79.3957|accelerator||Kepler Communications, Ada
next-36|Next 36|Toronto|Canada|43.6532|-79.3832|accelerator||
dmz|DMZ|Toronto|Canada|43.6577|-79.3788|accelerator||
startx|StartX|Palo Alto|USA|37.4419|-122.143|accelerator||
skydeck|Berkeley SkyDeck|Berkeley|USA|37.8716|-122.2727|accelerator||
ercot-mit-delta-v|MIT delta v|Cambridge|USA|42.3601|-71.0942|accelerator||
ai2-incubator|AI2 Incubator|Seattle|USA|47.6483|-122.3494|accelerator||
pioneer-fund|Pioneer|San Francisco|USA|37.7749|-122.4194|accelerator||
on-deck|On Deck|San Francisco|USA|37.7749|-122.4194|accelerator||
south-park-commons|South Park Commons|San Francisco|USA|37.7806|-122.3979|accelerator||
neo|Neo|Palo Alto|USA|37.4419|-122.143|accelerator||
`;

export const ACCELERATORS: readonly Accelerator[] = rows(TABLE).map(([id, name, city, country, lat, lon, type, founded, notable]) => ({
  id: id!, name: name!, city: city!, country: country!, lat: num(lat), lon: num(lon), type: type as Accelerator['type'],
  founded: optNum(founded), notable: opt(notable),
}));
