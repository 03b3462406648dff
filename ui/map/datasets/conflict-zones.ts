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
    coords: [[30, 52], [40, 52], [40, 44], [33, 44], [30, 46], [30, 52]], center: [36, 48.5],
    parties: ['Russia', 'Ukraine'], casualties: 'Hundreds of thousands killed or wounded', displaced: '10M+ displaced',
    keywords: ['ukraine', 'russia', 'zelensky', 'putin', 'donbas', 'crimea', 'kharkiv', 'zaporizhzhia', 'pokrovsk'],
    startDate: 'Feb 24, 2022', location: 'Eastern and Southern Ukraine',
    description: 'Full-scale Russian invasion of Ukraine.',
    keyDevelopments: ['Front lines in Donetsk region', 'Long-range drone strikes on both sides', 'Ceasefire talks'],
  },
  {
    id: 'gaza', name: 'Gaza Conflict', intensity: 'high',
    coords: [[34.2, 31.6], [34.6, 31.6], [34.6, 31.2], [34.2, 31.2], [34.2, 31.6]], center: [34.37, 31.42],
    parties: ['Israel', 'Hamas', 'Palestinian Islamic Jihad'], casualties: '60,000+ killed', displaced: '1.9M+ displaced',
    keywords: ['gaza', 'hamas', 'idf', 'rafah', 'khan younis', 'west bank', 'hostages'],
    startDate: 'Oct 7, 2023', location: 'Gaza Strip',
    description: 'War in Gaza after the Hamas attack on Israel.',
    keyDevelopments: ['Ceasefire and hostage exchanges', 'Humanitarian crisis and famine', 'Regional spillover'],
  },
  {
    id: 'sudan', name: 'Sudan Civil War', intensity: 'high',
    coords: [[22, 16], [38, 16], [38, 8], [22, 8], [22, 16]], center: [30, 12],
    parties: ['Sudanese Armed Forces', 'Rapid Support Forces'], casualties: '150,000+ killed (estimates)', displaced: '12M+ displaced',
    keywords: ['sudan', 'khartoum', 'rsf', 'darfur', 'el fasher', 'burhan', 'hemedti'],
    startDate: 'Apr 15, 2023', location: 'Sudan',
    description: 'War between the army and the Rapid Support Forces.',
    keyDevelopments: ['Fall of El Fasher', 'Famine in Darfur', 'Army retook Khartoum'],
  },
  {
    id: 'myanmar', name: 'Myanmar Civil War', intensity: 'medium',
    coords: [[92, 26], [101, 26], [101, 16], [92, 16], [92, 26]], center: [96.5, 21],
    parties: ['Military junta', 'Resistance forces', 'Ethnic armed organisations'], casualties: '50,000+ killed', displaced: '3.5M+ displaced',
    keywords: ['myanmar', 'burma', 'junta', 'rakhine', 'arakan army', 'tatmadaw'],
    startDate: 'Feb 1, 2021', location: 'Myanmar',
    description: 'Civil war after the 2021 military coup.',
    keyDevelopments: ['Junta elections', 'Arakan Army controls most of Rakhine', 'Earthquake of March 2025'],
  },
  {
    id: 'yemen_redsea', name: 'Red Sea Crisis', intensity: 'high',
    coords: [[42, 18], [45, 18], [45, 12], [42, 12], [42, 18]], center: [43.5, 15],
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
