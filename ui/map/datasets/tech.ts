// Tech variant: startup hubs and cloud regions (the longer tech lists follow in their own modules).
import { num, opt, optNum, rows } from './rows';

export interface StartupHub {
  id: string; name: string; city: string; country: string; lat: number; lon: number;
  tier: 'mega' | 'major' | 'emerging'; unicorns?: number; description?: string;
}
export interface CloudRegion {
  id: string; provider: 'aws' | 'gcp' | 'azure' | 'cloudflare'; name: string; city: string; country: string; lat: number; lon: number; zones?: number;
}

// id | name | city | country | lat | lon | tier | unicorns | description
const HUBS = `
sf-bay|Silicon Valley|San Francisco|USA|37.7749|-122.4194|mega|200|The world's leading startup ecosystem.
nyc|New York|New York|USA|40.7128|-74.0060|mega|130|Fintech, media and enterprise software.
london|London|London|UK|51.5074|-0.1278|mega|50|Europe's largest startup hub; fintech leader.
beijing|Beijing|Beijing|China|39.9042|116.4074|mega|90|China's AI and deep-tech capital.
shanghai|Shanghai|Shanghai|China|31.2304|121.4737|mega|60|Hardware, e-commerce and EV startups.
boston|Boston|Boston|USA|42.3601|-71.0589|major|35|
los-angeles|Los Angeles|Los Angeles|USA|34.0522|-118.2437|major|30|
seattle|Seattle|Seattle|USA|47.6062|-122.3321|major|15|
austin|Austin|Austin|USA|30.2672|-97.7431|major|12|
tel-aviv|Tel Aviv|Tel Aviv|Israel|32.0853|34.7818|major|25|
berlin|Berlin|Berlin|Germany|52.52|13.405|major|15|
paris|Paris|Paris|France|48.8566|2.3522|major|25|
bangalore|Bangalore|Bengaluru|India|12.9716|77.5946|major|40|
shenzhen|Shenzhen|Shenzhen|China|22.5431|114.0579|major|30|
singapore|Singapore|Singapore|Singapore|1.3521|103.8198|major|15|
tokyo|Tokyo|Tokyo|Japan|35.6762|139.6503|major|8|
toronto|Toronto|Toronto|Canada|43.6532|-79.3832|major|10|
seoul|Seoul|Seoul|South Korea|37.5665|126.978|major|15|
stockholm|Stockholm|Stockholm|Sweden|59.3293|18.0686|emerging|8|
amsterdam|Amsterdam|Amsterdam|Netherlands|52.3676|4.9041|emerging||
sao-paulo|Sao Paulo|Sao Paulo|Brazil|-23.5505|-46.6333|emerging||
jakarta|Jakarta|Jakarta|Indonesia|-6.2088|106.8456|emerging||
dubai|Dubai|Dubai|UAE|25.2048|55.2708|emerging||
lagos|Lagos|Lagos|Nigeria|6.5244|3.3792|emerging||
nairobi|Nairobi|Nairobi|Kenya|-1.2921|36.8219|emerging||
mexico-city|Mexico City|Mexico City|Mexico|19.4326|-99.1332|emerging||
miami|Miami|Miami|USA|25.7617|-80.1918|emerging||
sydney|Sydney|Sydney|Australia|-33.8688|151.2093|emerging||
munich|Munich|Munich|Germany|48.1351|11.582|emerging||
barcelona|Barcelona|Barcelona|Spain|41.3874|2.1686|emerging||
warsaw|Warsaw|Warsaw|Poland|52.2297|21.0122|emerging||
ho-chi-minh|Ho Chi Minh City|Ho Chi Minh City|Vietnam|10.8231|106.6297|emerging||
`;

// id | provider | region name | city | country | lat | lon | zones
const REGIONS = `
aws-us-east-1|aws|us-east-1|Ashburn|USA|39.0438|-77.4874|6
aws-us-west-2|aws|us-west-2|Boardman|USA|45.8399|-119.7006|4
aws-eu-west-1|aws|eu-west-1|Dublin|Ireland|53.3498|-6.2603|3
aws-eu-central-1|aws|eu-central-1|Frankfurt|Germany|50.1109|8.6821|3
aws-ap-northeast-1|aws|ap-northeast-1|Tokyo|Japan|35.6762|139.6503|4
aws-ap-southeast-1|aws|ap-southeast-1|Singapore|Singapore|1.3521|103.8198|3
aws-ap-south-1|aws|ap-south-1|Mumbai|India|19.076|72.8777|3
aws-sa-east-1|aws|sa-east-1|Sao Paulo|Brazil|-23.5505|-46.6333|3
aws-me-central-1|aws|me-central-1|Dubai|UAE|25.2048|55.2708|3
aws-af-south-1|aws|af-south-1|Cape Town|South Africa|-33.9249|18.4241|3
gcp-us-central1|gcp|us-central1|Council Bluffs|USA|41.2619|-95.8608|4
gcp-europe-west4|gcp|europe-west4|Eemshaven|Netherlands|53.4386|6.8355|3
gcp-europe-west1|gcp|europe-west1|St. Ghislain|Belgium|50.4491|3.8188|3
gcp-asia-east1|gcp|asia-east1|Changhua|Taiwan|24.0518|120.5161|3
gcp-asia-northeast1|gcp|asia-northeast1|Tokyo|Japan|35.6895|139.6917|3
gcp-australia-southeast1|gcp|australia-southeast1|Sydney|Australia|-33.8688|151.2093|3
gcp-me-central2|gcp|me-central2|Dammam|Saudi Arabia|26.4207|50.0888|3
azure-eastus|azure|East US|Boydton|USA|36.6676|-78.3875|3
azure-westeurope|azure|West Europe|Amsterdam|Netherlands|52.3676|4.9041|3
azure-northeurope|azure|North Europe|Dublin|Ireland|53.3331|-6.2489|3
azure-southeastasia|azure|Southeast Asia|Singapore|Singapore|1.283|103.833|3
azure-uaenorth|azure|UAE North|Dubai|UAE|25.2667|55.3167|3
azure-japaneast|azure|Japan East|Tokyo|Japan|35.68|139.77|
cf-sfo|cloudflare|SFO|San Francisco|USA|37.7749|-122.4194|
cf-lhr|cloudflare|LHR|London|UK|51.47|-0.4543|
cf-sin|cloudflare|SIN|Singapore|Singapore|1.3644|103.9915|
`;

export const STARTUP_HUBS: readonly StartupHub[] = rows(HUBS).map(([id, name, city, country, lat, lon, tier, unicorns, description]) => ({
  id: id!, name: name!, city: city!, country: country!, lat: num(lat), lon: num(lon), tier: tier as StartupHub['tier'],
  unicorns: optNum(unicorns), description: opt(description),
}));

export const CLOUD_REGIONS: readonly CloudRegion[] = rows(REGIONS).map(([id, provider, name, city, country, lat, lon, zones]) => ({
  id: id!, provider: provider as CloudRegion['provider'], name: name!, city: city!, country: country!, lat: num(lat), lon: num(lon), zones: optNum(zones),
}));
