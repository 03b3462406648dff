// Mines that dominate the supply of battery and magnet minerals.
export interface MineralProject {
  id: string;
  name: string;
  lat: number;
  lon: number;
  mineral: string;
  country: string;
  operator: string;
  status: 'producing' | 'development' | 'exploration';
  significance: string;
}

const m = (id: string, name: string, lat: number, lon: number, mineral: string, country: string, operator: string, significance: string): MineralProject =>
  ({ id, name, lat, lon, mineral, country, operator, status: 'producing', significance });

export const MINERAL_PROJECTS: readonly MineralProject[] = [
  m('greenbushes', 'Greenbushes', -33.86, 116.06, 'Lithium', 'Australia', 'Talison Lithium', 'Largest hard-rock lithium mine in the world.'),
  m('salar_de_atacama', 'Salar de Atacama', -23.5, -68.2, 'Lithium', 'Chile', 'SQM/Albemarle', 'Largest lithium brine operation.'),
  m('pilgangoora', 'Pilgangoora', -21.03, 118.9, 'Lithium', 'Australia', 'Pilbara Minerals', 'Major spodumene producer.'),
  m('silver_peak', 'Silver Peak', 37.75, -117.63, 'Lithium', 'USA', 'Albemarle', 'Only producing lithium mine in the US.'),
  m('mutanda', 'Mutanda', -10.79, 25.81, 'Cobalt', 'DR Congo', 'Glencore', 'One of the largest cobalt mines.'),
  m('tenke_fungurume', 'Tenke Fungurume', -10.61, 26.15, 'Cobalt', 'DR Congo', 'CMOC', 'Copper-cobalt mine; large share of world cobalt.'),
  m('bayan_obo', 'Bayan Obo', 41.77, 109.97, 'Rare Earths', 'China', 'China Northern Rare Earth', 'Largest rare earth deposit in the world.'),
  m('mountain_pass', 'Mountain Pass', 35.48, -115.53, 'Rare Earths', 'USA', 'MP Materials', 'Only US rare earth mine.'),
  m('mount_weld', 'Mount Weld', -28.86, 122.55, 'Rare Earths', 'Australia', 'Lynas', 'Largest rare earth supplier outside China.'),
  m('weda_bay', 'Weda Bay', 0.47, 127.94, 'Nickel', 'Indonesia', 'Tsingshan/Eramet', 'Largest nickel mine in the world.'),
  m('norilsk', 'Norilsk', 69.35, 88.2, 'Nickel', 'Russia', 'Nornickel', 'Largest producer of nickel and palladium.'),
];
