// Species brought back from the brink, for the positive-news variant. Loaded on demand.
export interface SpeciesRecovery {
  id: string;
  commonName: string;
  scientificName: string;
  photoUrl: string;
  iucnCategory: string;
  populationTrend: 'increasing' | 'stable';
  recoveryStatus: 'recovered' | 'recovering';
  populationData: { year: number; value: number }[];
  summaryText: string;
  source: string;
  region: string;
  lastUpdated: string;
  recoveryZone: { name: string; lat: number; lon: number };
}

const s = (
  id: string, commonName: string, scientificName: string, iucnCategory: string, recoveryStatus: SpeciesRecovery['recoveryStatus'],
  populationData: [number, number][], summaryText: string, source: string, region: string, zone: [string, number, number],
): SpeciesRecovery => ({
  id, commonName, scientificName, photoUrl: '', iucnCategory, populationTrend: 'increasing', recoveryStatus,
  populationData: populationData.map(([year, value]) => ({ year, value })), summaryText, source, region, lastUpdated: '2025-01-01',
  recoveryZone: { name: zone[0], lat: zone[1], lon: zone[2] },
});

const SPECIES_RECOVERIES: readonly SpeciesRecovery[] = [
  s('bald-eagle', 'Bald Eagle', 'Haliaeetus leucocephalus', 'LC', 'recovered', [[1963, 417], [1990, 3035], [2007, 9789], [2020, 71400]],
    'From 417 nesting pairs in 1963 to over 70,000 after the DDT ban and legal protection.', 'US Fish and Wildlife Service', 'North America', ['Chesapeake Bay', 38.5, -76.4]),
  s('humpback-whale', 'Humpback Whale', 'Megaptera novaeangliae', 'LC', 'recovered', [[1966, 5000], [1990, 20000], [2015, 80000], [2022, 84000]],
    'Commercial whaling moratorium let most populations recover.', 'IUCN Red List', 'Global oceans', ['Hawaiian Islands', 20.8, -156.9]),
  s('giant-panda', 'Giant Panda', 'Ailuropoda melanoleuca', 'VU', 'recovering', [[1988, 1114], [2004, 1596], [2014, 1864]],
    'Reserves and forest protection moved the panda from Endangered to Vulnerable in 2016.', 'IUCN Red List', 'Sichuan, China', ['Wolong Nature Reserve', 31.0, 103.2]),
  s('southern-white-rhino', 'Southern White Rhino', 'Ceratotherium simum simum', 'NT', 'recovering', [[1900, 50], [1960, 840], [2010, 20000], [2023, 17464]],
    'Grew from about 50 animals to over 17,000 through protection in South Africa.', 'IUCN African Rhino Specialist Group', 'Southern Africa', ['Hluhluwe-iMfolozi Park', -28.2, 31.95]),
  s('gray-wolf', 'Gray Wolf', 'Canis lupus', 'LC', 'recovering', [[1974, 1000], [2000, 3500], [2020, 6000]],
    'Reintroduced to Yellowstone in 1995; populations returned across the northern US and Europe.', 'US Fish and Wildlife Service', 'North America and Europe', ['Yellowstone National Park', 44.6, -110.5]),
  s('peregrine-falcon', 'Peregrine Falcon', 'Falco peregrinus', 'LC', 'recovered', [[1975, 324], [1999, 1650], [2015, 3005]],
    'Recovered after DDT was banned and captive-bred birds were released.', 'US Fish and Wildlife Service', 'Worldwide', ['Rocky Mountains', 40.3, -105.7]),
  s('american-alligator', 'American Alligator', 'Alligator mississippiensis', 'LC', 'recovered', [[1967, 100000], [1987, 1000000], [2020, 5000000]],
    'Removed from the endangered list in 1987 after hunting controls.', 'US Fish and Wildlife Service', 'Southeastern US', ['Everglades', 25.3, -80.9]),
  s('arabian-oryx', 'Arabian Oryx', 'Oryx leucoryx', 'VU', 'recovering', [[1972, 0], [1990, 300], [2011, 1000], [2021, 1220]],
    'Extinct in the wild in 1972; the first species to move back from Extinct in the Wild to Vulnerable.', 'IUCN Red List', 'Arabian Peninsula', ['Uruq Bani Maarid', 19.5, 45.5]),
  s('california-condor', 'California Condor', 'Gymnogyps californianus', 'CR', 'recovering', [[1982, 22], [2000, 160], [2012, 400], [2023, 561]],
    'From 22 birds in 1982 to more than 500 through captive breeding.', 'US Fish and Wildlife Service', 'California and Arizona', ['Grand Canyon', 36.1, -112.1]),
  s('mountain-gorilla', 'Mountain Gorilla', 'Gorilla beringei beringei', 'EN', 'recovered', [[1981, 254], [2003, 380], [2010, 480], [2018, 1063]],
    'Ranger protection and tourism revenue more than quadrupled the population.', 'IUCN Red List', 'Virunga Mountains', ['Volcanoes National Park', -1.47, 29.53]),
];

export default SPECIES_RECOVERIES;
