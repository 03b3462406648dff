// Conservation recoveries shown by the "Conservation Wins" panel and the map's recovery zones. Figures are
// rounded published counts (breeding pairs or individuals, as each source counts them).
export interface SpeciesRecord {
  id: string;
  commonName: string;
  scientificName: string;
  photoUrl: string;
  iucnCategory: string;
  populationTrend: 'increasing' | 'stable' | 'decreasing';
  recoveryStatus: 'recovered' | 'recovering';
  populationData: { year: number; value: number }[];
  summaryText: string;
  source: string;
  region: string;
  lastUpdated: string;
  recoveryZone: { name: string; lat: number; lon: number };
}

const rec = (r: Omit<SpeciesRecord, 'photoUrl' | 'lastUpdated'>): SpeciesRecord => ({ ...r, photoUrl: '', lastUpdated: '2024-01-01' });

export const SPECIES_RECOVERIES: readonly SpeciesRecord[] = [
  rec({ id: 'bald-eagle', commonName: 'Bald Eagle', scientificName: 'Haliaeetus leucocephalus', iucnCategory: 'LC', populationTrend: 'increasing', recoveryStatus: 'recovered',
    populationData: [{ year: 1963, value: 417 }, { year: 1990, value: 3035 }, { year: 2007, value: 9789 }, { year: 2019, value: 71467 }],
    summaryText: 'Breeding pairs in the lower 48 states grew from a few hundred after the DDT ban to tens of thousands; delisted in 2007.',
    source: 'US Fish and Wildlife Service', region: 'North America', recoveryZone: { name: 'Chesapeake Bay', lat: 38.5, lon: -76.4 } }),
  rec({ id: 'humpback-whale', commonName: 'Humpback Whale', scientificName: 'Megaptera novaeangliae', iucnCategory: 'LC', populationTrend: 'increasing', recoveryStatus: 'recovered',
    populationData: [{ year: 1966, value: 5000 }, { year: 1990, value: 20000 }, { year: 2015, value: 84000 }],
    summaryText: 'Since the 1966 end of commercial whaling, most populations have rebounded; nine of fourteen were removed from the US endangered list in 2016.',
    source: 'NOAA Fisheries / IUCN Red List', region: 'Global oceans', recoveryZone: { name: 'Hawaiian Islands', lat: 20.8, lon: -156.5 } }),
  rec({ id: 'giant-panda', commonName: 'Giant Panda', scientificName: 'Ailuropoda melanoleuca', iucnCategory: 'VU', populationTrend: 'increasing', recoveryStatus: 'recovering',
    populationData: [{ year: 1988, value: 1114 }, { year: 2003, value: 1596 }, { year: 2014, value: 1864 }],
    summaryText: 'Protected bamboo forests and reserves lifted the wild count; the species moved from Endangered to Vulnerable in 2016.',
    source: 'National Forestry and Grassland Administration of China', region: 'China', recoveryZone: { name: 'Sichuan reserves', lat: 31.0, lon: 103.2 } }),
  rec({ id: 'southern-white-rhino', commonName: 'Southern White Rhino', scientificName: 'Ceratotherium simum simum', iucnCategory: 'NT', populationTrend: 'decreasing', recoveryStatus: 'recovering',
    populationData: [{ year: 1900, value: 50 }, { year: 1968, value: 1800 }, { year: 2012, value: 20400 }, { year: 2021, value: 15940 }],
    summaryText: 'From fewer than a hundred animals around 1900 to thousands today, though poaching keeps the numbers under pressure.',
    source: 'IUCN SSC African Rhino Specialist Group', region: 'Southern Africa', recoveryZone: { name: 'Hluhluwe-iMfolozi Park', lat: -28.2, lon: 31.9 } }),
  rec({ id: 'gray-wolf', commonName: 'Gray Wolf', scientificName: 'Canis lupus', iucnCategory: 'LC', populationTrend: 'stable', recoveryStatus: 'recovered',
    populationData: [{ year: 1974, value: 1000 }, { year: 1995, value: 2500 }, { year: 2015, value: 5500 }],
    summaryText: 'Protection and reintroduction, including Yellowstone in 1995, brought wolves back across the northern states.',
    source: 'US Fish and Wildlife Service', region: 'North America', recoveryZone: { name: 'Yellowstone', lat: 44.6, lon: -110.5 } }),
  rec({ id: 'peregrine-falcon', commonName: 'Peregrine Falcon', scientificName: 'Falco peregrinus', iucnCategory: 'LC', populationTrend: 'increasing', recoveryStatus: 'recovered',
    populationData: [{ year: 1975, value: 324 }, { year: 1999, value: 1650 }, { year: 2015, value: 3000 }],
    summaryText: 'After pesticides nearly wiped it out in North America, captive breeding restored the falcon; delisted in 1999.',
    source: 'US Fish and Wildlife Service', region: 'North America', recoveryZone: { name: 'Rocky Mountains', lat: 40.3, lon: -105.7 } }),
  rec({ id: 'american-alligator', commonName: 'American Alligator', scientificName: 'Alligator mississippiensis', iucnCategory: 'LC', populationTrend: 'stable', recoveryStatus: 'recovered',
    populationData: [{ year: 1967, value: 300000 }, { year: 1987, value: 1000000 }, { year: 2020, value: 5000000 }],
    summaryText: 'Listed in 1967 and declared fully recovered in 1987, one of the first success stories of the endangered species law.',
    source: 'US Fish and Wildlife Service', region: 'Southeastern United States', recoveryZone: { name: 'Everglades', lat: 25.3, lon: -80.9 } }),
  rec({ id: 'arabian-oryx', commonName: 'Arabian Oryx', scientificName: 'Oryx leucoryx', iucnCategory: 'VU', populationTrend: 'increasing', recoveryStatus: 'recovering',
    populationData: [{ year: 1980, value: 0 }, { year: 2000, value: 500 }, { year: 2011, value: 1000 }, { year: 2016, value: 1220 }],
    summaryText: 'Extinct in the wild by 1972, reintroduced from captive herds; the first species to move back from Extinct in the Wild to Vulnerable.',
    source: 'IUCN Red List', region: 'Arabian Peninsula', recoveryZone: { name: 'Mahazat as-Sayd', lat: 22.3, lon: 41.8 } }),
  rec({ id: 'california-condor', commonName: 'California Condor', scientificName: 'Gymnogyps californianus', iucnCategory: 'CR', populationTrend: 'increasing', recoveryStatus: 'recovering',
    populationData: [{ year: 1982, value: 22 }, { year: 2000, value: 172 }, { year: 2012, value: 405 }, { year: 2023, value: 561 }],
    summaryText: 'Every remaining bird was taken into captivity in 1987; breeding and release have since put hundreds back in the wild.',
    source: 'US Fish and Wildlife Service', region: 'Western United States', recoveryZone: { name: 'Grand Canyon', lat: 36.1, lon: -112.1 } }),
  rec({ id: 'mountain-gorilla', commonName: 'Mountain Gorilla', scientificName: 'Gorilla beringei beringei', iucnCategory: 'EN', populationTrend: 'increasing', recoveryStatus: 'recovering',
    populationData: [{ year: 1981, value: 254 }, { year: 2010, value: 880 }, { year: 2018, value: 1063 }],
    summaryText: 'Ranger patrols, veterinary care and tourism revenue more than quadrupled the population; moved from Critically Endangered to Endangered in 2018.',
    source: 'Greater Virunga Transboundary Collaboration / IUCN', region: 'Central Africa', recoveryZone: { name: 'Virunga Massif', lat: -1.45, lon: 29.5 } }),
];
