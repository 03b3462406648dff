// Chokepoints of world shipping; trade routes pass through them by id.
export interface StrategicWaterway {
  id: string;
  name: string;
  lat: number;
  lon: number;
  description: string;
}

export const STRATEGIC_WATERWAYS: readonly StrategicWaterway[] = [
  { id: 'taiwan_strait', name: 'TAIWAN STRAIT', lat: 24.0, lon: 119.5, description: 'Critical shipping lane between China and Taiwan; most of the world\'s container fleet passes.' },
  { id: 'malacca_strait', name: 'MALACCA STRAIT', lat: 2.5, lon: 101.5, description: 'Main route between the Indian Ocean and the Pacific; about a quarter of world trade.' },
  { id: 'hormuz_strait', name: 'STRAIT OF HORMUZ', lat: 26.5, lon: 56.5, description: 'About a fifth of world oil passes here.' },
  { id: 'bosphorus', name: 'BOSPHORUS STRAIT', lat: 41.1, lon: 29.0, description: 'Links the Black Sea and the Mediterranean; Russian and Ukrainian exports.' },
  { id: 'suez', name: 'SUEZ CANAL', lat: 30.5, lon: 32.3, description: 'About 12% of world trade; shortest route from Asia to Europe.' },
  { id: 'panama', name: 'PANAMA CANAL', lat: 9.1, lon: -79.7, description: 'Links the Atlantic and Pacific; limited by drought.' },
  { id: 'gibraltar', name: 'STRAIT OF GIBRALTAR', lat: 35.9, lon: -5.6, description: 'Gateway between the Atlantic and the Mediterranean.' },
  { id: 'bab_el_mandeb', name: 'BAB EL-MANDEB', lat: 12.6, lon: 43.3, description: 'Southern entrance of the Red Sea; Houthi attack zone.' },
  { id: 'dardanelles', name: 'DARDANELLES', lat: 40.2, lon: 26.4, description: 'Second Turkish strait between the Aegean and the Sea of Marmara.' },
];
