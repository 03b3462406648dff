// Displacement: population exposure of an event, estimated offline from the largest urban areas within the
// event's radius (millions, rounded UN urban-agglomeration figures). It undercounts rural populations by
// design and says so in `method`; no upstream is asked.
import type { AdapterFactory } from './registry';
import { distanceKm } from './upstream-values';

const PATH = '/api/displacement/v1/get-population-exposure';
const MAX_RADIUS_KM = 500;

// name | lat | lon | millions
const CITIES = `
Tokyo|35.68|139.69|37.4
Delhi|28.61|77.21|32.9
Shanghai|31.23|121.47|29.2
Dhaka|23.81|90.41|23.2
Sao Paulo|-23.55|-46.63|22.6
Cairo|30.04|31.24|22.2
Mexico City|19.43|-99.13|22.3
Beijing|39.90|116.41|21.8
Mumbai|19.08|72.88|21.3
Osaka|34.69|135.50|19.0
Chongqing|29.56|106.55|17.3
Karachi|24.86|67.01|17.2
Kinshasa|-4.44|15.27|16.3
Lagos|6.52|3.38|15.9
Istanbul|41.01|28.98|15.8
Buenos Aires|-34.60|-58.38|15.5
Kolkata|22.57|88.36|15.3
Manila|14.60|120.98|14.7
Guangzhou|23.13|113.26|14.3
Tianjin|39.34|117.36|14.0
Lahore|31.55|74.34|13.9
Rio de Janeiro|-22.91|-43.17|13.7
Bangalore|12.97|77.59|13.6
Shenzhen|22.54|114.06|13.1
Moscow|55.76|37.62|12.7
Chennai|13.08|80.27|11.8
Bogota|4.71|-74.07|11.5
Jakarta|-6.21|106.85|11.2
Lima|-12.05|-77.04|11.2
Paris|48.86|2.35|11.2
Bangkok|13.76|100.50|11.1
Hyderabad|17.39|78.49|10.8
Seoul|37.57|126.98|10.0
Nagoya|35.18|136.91|9.5
London|51.51|-0.13|9.6
Tehran|35.69|51.39|9.5
Chicago|41.88|-87.63|8.9
Ho Chi Minh City|10.82|106.63|9.3
Luanda|-8.84|13.23|9.3
New York|40.71|-74.01|18.9
Los Angeles|34.05|-118.24|12.5
Baghdad|33.31|44.36|7.5
Riyadh|24.71|46.68|7.7
Khartoum|15.50|32.56|6.2
Kyiv|50.45|30.52|3.0
Kharkiv|49.99|36.23|1.4
Damascus|33.51|36.28|2.5
Aleppo|36.20|37.13|2.2
Gaza|31.50|34.47|0.8
Tel Aviv|32.09|34.78|4.2
Beirut|33.89|35.50|2.4
Sanaa|15.37|44.19|3.3
Kabul|34.56|69.21|4.6
Yangon|16.87|96.20|5.6
Addis Ababa|9.03|38.74|5.5
Nairobi|-1.29|36.82|5.3
Johannesburg|-26.20|28.05|6.2
Taipei|25.03|121.57|7.0
Pyongyang|39.04|125.76|3.1
Caracas|10.48|-66.90|2.9
Port-au-Prince|18.54|-72.34|2.9
Mogadishu|2.05|45.32|2.6
Tripoli|32.89|13.19|1.2
`;

const TABLE = CITIES.trim().split('\n').map((line) => {
  const [name, lat, lon, millions] = line.split('|');
  return { name: name!, lat: Number(lat), lon: Number(lon), people: Number(millions) * 1_000_000 };
});

export function exposureAt(lat: number, lon: number, radiusKm: number) {
  const radius = Math.min(Math.max(radiusKm || 50, 1), MAX_RADIUS_KM);
  const cities = TABLE.filter((c) => distanceKm(lat, lon, c.lat, c.lon) <= radius);
  return {
    exposedPopulation: cities.reduce((s, c) => s + c.people, 0),
    radiusKm: radius,
    citiesAffected: cities.map((c) => c.name),
    method: 'major-city estimate',
  };
}

export const populationExposureAdapter: AdapterFactory = () => ({
  name: 'population-exposure',
  handlers: {
    [PATH]: async (values) => {
      const lat = Number(values.lat);
      const lon = Number(values.lon);
      if (!Number.isFinite(lat) || !Number.isFinite(lon)) return { exposure: null };
      return { exposure: exposureAt(lat, lon, Number(values.radius) || 0) };
    },
  },
});
