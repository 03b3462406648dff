// Active wars drawn as shaded areas; their keywords also place headlines on the map.
export interface ConflictZone {
  id: string;
  name: string;
  coords: [number, number][];
  center: [number, number];
  intensity: 'high' | 'medium';
  parties: string[];
  casualties: string;
  displaced: string;
  keywords: string[];
  startDate: string;
  location: string;
  description: string;
  keyDevelopments: string[];
}

export const CONFLICT_ZONES: readonly ConflictZone[] = [
  {
    id: 'ukraine', name: 'Ukraine Conflict', intensity: 'high',
    coords: [[33.5, 44.4], [35.0, 44.8], [36.6, 45.3], [38.2, 47.1], [39.4, 47.9], [39.9, 48.8], [39.8, 49.5], [38.3, 49.9], [36.6, 50.2], [35.5, 49.5], [35.0, 48.0], [33.5, 47.0], [31.9, 46.6], [32.5, 45.4], [33.5, 44.4]], center: [36, 48.5],
    parties: ['Russia', 'Ukraine'], casualties: 'Hundreds of thousands killed or wounded', displaced: '10M+ displaced',
    keywords: ['ukraine', 'russia', 'zelensky', 'putin', 'donbas', 'crimea', 'kharkiv', 'zaporizhzhia', 'pokrovsk'],
    startDate: 'Feb 24, 2022', location: 'Eastern and Southern Ukraine',
    description: 'Full-scale Russian invasion of Ukraine.',
    keyDevelopments: ['Front lines in Donetsk region', 'Long-range drone strikes on both sides', 'Ceasefire talks'],
  },
  {
    id: 'gaza', name: 'Gaza Conflict', intensity: 'high',
    coords: [[34.2, 31.32], [34.25, 31.21], [34.35, 31.29], [34.35, 31.36], [34.53, 31.53], [34.48, 31.59], [34.39, 31.48], [34.2, 31.32]], center: [34.37, 31.42],
    parties: ['Israel', 'Hamas', 'Palestinian Islamic Jihad'], casualties: '60,000+ killed', displaced: '1.9M+ displaced',
    keywords: ['gaza', 'hamas', 'idf', 'rafah', 'khan younis', 'west bank', 'hostages'],
    startDate: 'Oct 7, 2023', location: 'Gaza Strip',
    description: 'War in Gaza after the Hamas attack on Israel.',
    keyDevelopments: ['Ceasefire and hostage exchanges', 'Humanitarian crisis and famine', 'Regional spillover'],
  },
  {
    id: 'sudan', name: 'Sudan Civil War', intensity: 'high',
    coords: [[22.5, 14.0], [24.3, 16.5], [27.0, 16.5], [31.5, 16.8], [34.0, 15.5], [34.0, 13.0], [33.2, 12.3], [32.2, 12.4], [29.7, 10.3], [27.0, 9.8], [24.0, 9.6], [23.2, 11.0], [22.5, 14.0]], center: [30, 12],
    parties: ['Sudanese Armed Forces', 'Rapid Support Forces'], casualties: '150,000+ killed (estimates)', displaced: '12M+ displaced',
    keywords: ['sudan', 'khartoum', 'rsf', 'darfur', 'el fasher', 'burhan', 'hemedti'],
    startDate: 'Apr 15, 2023', location: 'Sudan',
    description: 'War between the army and the Rapid Support Forces.',
    keyDevelopments: ['Fall of El Fasher', 'Famine in Darfur', 'Army retook Khartoum'],
  },
  {
    id: 'myanmar', name: 'Myanmar Civil War', intensity: 'medium',
    coords: [[92.6, 21.0], [93.2, 22.5], [94.2, 24.0], [95.2, 26.3], [97.3, 27.5], [97.9, 25.3], [98.2, 24.0], [99.2, 22.0], [100.1, 21.4], [99.0, 20.2], [97.2, 18.5], [98.6, 16.2], [97.6, 16.2], [95.5, 16.2], [94.2, 18.8], [92.6, 21.0]], center: [96.5, 21],
    parties: ['Military junta', 'Resistance forces', 'Ethnic armed organisations'], casualties: '50,000+ killed', displaced: '3.5M+ displaced',
    keywords: ['myanmar', 'burma', 'junta', 'rakhine', 'arakan army', 'tatmadaw'],
    startDate: 'Feb 1, 2021', location: 'Myanmar',
    description: 'Civil war after the 2021 military coup.',
    keyDevelopments: ['Junta elections', 'Arakan Army controls most of Rakhine', 'Earthquake of March 2025'],
  },
  {
    id: 'yemen_redsea', name: 'Red Sea Crisis', intensity: 'high',
    coords: [[41.5, 17.5], [42.9, 16.2], [44.5, 17.4], [45.5, 15.0], [45.0, 12.7], [43.5, 12.3], [42.5, 13.5], [41.0, 15.5], [41.5, 17.5]], center: [43.5, 15],
    parties: ['Houthis', 'United States', 'Israel', 'United Kingdom'], casualties: 'Thousands killed', displaced: '4.5M+ displaced',
    keywords: ['houthi', 'red sea', 'yemen', 'bab el-mandeb', 'hodeidah', 'shipping attack'],
    startDate: 'Nov 19, 2023', location: 'Yemen and the Red Sea',
    description: 'Houthi attacks on shipping and strikes on Yemen.',
    keyDevelopments: ['Ships sunk in the Red Sea', 'US-Houthi truce', 'Israeli strikes on Sanaa'],
  },
  {
    id: 'south_lebanon', name: 'Israel-Lebanon Border', intensity: 'high',
    coords: [[35.1, 33.4], [35.9, 33.4], [35.9, 33.0], [35.1, 33.0], [35.1, 33.4]], center: [35.5, 33.2],
    parties: ['Israel', 'Hezbollah'], casualties: '4,000+ killed', displaced: '1M+ displaced at peak',
    keywords: ['hezbollah', 'lebanon', 'south lebanon', 'litani', 'unifil', 'nabatieh'],
    startDate: 'Oct 8, 2023', location: 'Southern Lebanon and Northern Israel',
    description: 'Cross-border war between Israel and Hezbollah.',
    keyDevelopments: ['November 2024 ceasefire', 'Continued Israeli strikes', 'Hezbollah disarmament talks'],
  },
];
