// Places the desk watches: news keywords light them up on the map and feed their escalation score.
import { list, num, opt, rows } from './rows';

export type EscalationTrend = 'escalating' | 'stable' | 'de-escalating';

export interface HotspotHistory {
  lastMajorEvent: string;
  lastMajorEventDate: string;
  precedentCount: number;
  precedentDescription: string;
  cyclicalRisk: string;
}

export interface IntelHotspot {
  id: string;
  name: string;
  subtext: string;
  lat: number;
  lon: number;
  location?: string;
  keywords: string[];
  agencies: string[];
  description: string;
  status: string;
  escalationScore?: number;
  escalationTrend?: EscalationTrend;
  escalationIndicators?: string[];
  history?: HotspotHistory;
  whyItMatters?: string;
}

// id | name | subtext | lat | lon | location | keywords | agencies | status | description
const HOTSPOTS = `
sahel|Sahel|Insurgency Belt|14.5|-1.5||sahel;mali;burkina faso;niger;jnim;wagner;africa corps;bamako;ouagadougou;niamey|JNIM;ISSP;Africa Corps|Monitoring|Jihadist insurgencies and juntas across Mali, Burkina Faso and Niger.
haiti|Port-au-Prince|Gang Crisis|18.54|-72.34|Port-au-Prince, Haiti|haiti;port-au-prince;haitian;viv ansanm;barbecue;kenya police|Viv Ansanm;MSS Mission;HNP|Monitoring|Gang coalitions control most of the capital.
horn_africa|Horn of Africa|Red Sea Rim|8.0|42.0||somalia;al-shabaab;ethiopia;eritrea;somaliland;mogadishu;tigray|Al-Shabaab;ENDF;AUSSOM|Monitoring|Insurgency in Somalia and tension between Ethiopia and Eritrea.
dc|DC|US Government|38.9|-77.04|Washington, D.C., USA|pentagon;white house;congress;washington;capitol;state department|White House;Pentagon;CIA;NSC|Monitoring|Seat of US executive, defence and intelligence decisions.
silicon_valley|Silicon Valley|Tech Power|37.39|-122.08|Santa Clara County, USA|silicon valley;nvidia;openai;apple;google;meta;semiconductor|Big Tech;NSA;CISA|Monitoring|Centre of AI and chip industry shaping tech policy.
wall_street|Wall Street|Markets|40.706|-74.009|New York, USA|wall street;stocks;nyse;federal reserve;treasury;bond market|SEC;Federal Reserve;Treasury|Monitoring|Global financial risk and market stress.
houston|Houston|Energy Hub|29.76|-95.37|Houston, USA|houston;oil price;refinery;lng;opec;exxon;chevron|DOE;FERC;Energy Majors|Monitoring|Refining and LNG exports that set energy prices.
moscow|Moscow|Kremlin|55.7558|37.6173|Moscow, Russia|russia;moscow;kremlin;putin;russian;fsb;gru|Kremlin;FSB;GRU;SVR|Monitoring|Decisions on the war in Ukraine and confrontation with NATO.
beijing|Beijing|CCP Leadership|39.9042|116.4074|Beijing, China|china;beijing;xi jinping;chinese;ccp;pla;zhongnanhai|CCP;PLA;MSS|Monitoring|Chinese leadership, military posture and trade policy.
kyiv|Kyiv|Conflict Zone|50.4501|30.5234|Kyiv, Ukraine|ukraine;kyiv;zelensky;ukrainian;kharkiv;zaporizhzhia;donbas|SBU;GUR;Armed Forces of Ukraine|Active Conflict|Capital of Ukraine under missile and drone attack.
taipei|Taipei|Strait Watch|25.033|121.5654|Taipei, Taiwan|taiwan;taipei;taiwanese;lai ching-te;strait;kmt;dpp|NSB;ROC Armed Forces|Monitoring|Pressure from Beijing across the Taiwan Strait.
tehran|Tehran|IRGC Activity|35.6892|51.389|Tehran, Iran|iran;tehran;irgc;khamenei;persian;iranian|IRGC;Quds Force;MOIS|Elevated|Iranian nuclear programme and proxy network.
telaviv|Tel Aviv|Israel Defence|32.0853|34.7818|Tel Aviv, Israel|israel;israeli;idf;netanyahu;tel aviv;mossad;shin bet|IDF;Mossad;Shin Bet|Active Conflict|Israeli military operations on several fronts.
pyongyang|Pyongyang|DPRK Regime|39.0392|125.7625|Pyongyang, North Korea|north korea;pyongyang;kim jong un;dprk;korean missile|KPA;RGB;Missile General Bureau|Elevated|Missile and nuclear programme of North Korea.
london|London|Five Eyes Hub|51.5074|-0.1278|London, UK|london;uk;britain;british;downing street;mi6;starmer|MI6;GCHQ;MI5|Monitoring|European security and intelligence centre.
brussels|Brussels|NATO / EU|50.8503|4.3517|Brussels, Belgium|nato;brussels;european union;eu commission;von der leyen;rutte|NATO;European Commission;EEAS|Monitoring|Alliance and EU decisions on sanctions and defence.
caracas|Caracas|Venezuela Crisis|10.4806|-66.9036|Caracas, Venezuela|venezuela;caracas;maduro;venezuelan;pdvsa;cartel de los soles|SEBIN;DGCIM;FANB|Elevated|Political crisis and US pressure on Venezuela.
mexico|Mexico City|Cartel Violence|19.4326|-99.1332|Mexico City, Mexico|mexico;mexican;cartel;sinaloa;cjng;sheinbaum;fentanyl|SEDENA;Guardia Nacional;CJNG;Sinaloa Cartel|Monitoring|Cartel violence and border security.
nuuk|Nuuk|Arctic Strategy|64.1814|-51.6941|Nuuk, Greenland|greenland;nuuk;arctic;denmark;pituffik|Danish Defence;Naalakkersuisut|Monitoring|US interest in Greenland and Arctic competition.
riyadh|Riyadh|Saudi Power|24.7136|46.6753|Riyadh, Saudi Arabia|saudi;riyadh;mbs;saudi arabia;aramco;opec+|GIP;Saudi Royal Court|Monitoring|Saudi diplomacy, oil policy and the war in Yemen.
cairo|Cairo|Egypt Stability|30.0444|31.2357|Cairo, Egypt|egypt;cairo;egyptian;sisi;suez;rafah|GIS;Egyptian Armed Forces|Monitoring|Gaza border, Suez revenues and economic stress.
baghdad|Baghdad|Militia Activity|33.3152|44.3661|Baghdad, Iraq|iraq;baghdad;iraqi;pmf;kataib hezbollah;sudani|PMF;Kataib Hezbollah;INIS|Monitoring|Iran-aligned militias and US forces in Iraq.
damascus|Damascus|Transition|33.5138|36.2765|Damascus, Syria|syria;damascus;syrian;sharaa;hts;assad|Transitional Government;HTS;SDF|Elevated|Syria after the fall of Assad.
doha|Doha|Mediation Hub|25.2854|51.531|Doha, Qatar|qatar;doha;qatari;al jazeera;hamas talks|Qatari State Security|Monitoring|Ceasefire mediation and the Al Udeid air base.
ankara|Ankara|Turkish Policy|39.9334|32.8597|Ankara, Turkey|turkey;ankara;erdogan;turkish;mit;pkk|MIT;Turkish Armed Forces|Monitoring|Turkish operations in Syria and Black Sea diplomacy.
beirut|Beirut|Hezbollah|33.8938|35.5018|Beirut, Lebanon|lebanon;beirut;hezbollah;lebanese;nasrallah;dahiyeh|Hezbollah;LAF;UNIFIL|Elevated|Hezbollah and Israeli strikes in Lebanon.
sanaa|Sana'a|Houthi Control|15.3694|44.191|Sana'a, Yemen|yemen;houthi;sanaa;ansar allah;hodeidah;red sea attack|Ansar Allah;IRGC-QF|Elevated|Houthi missile and drone attacks on shipping and Israel.
abudhabi|Abu Dhabi|Gulf Finance|24.4539|54.3773|Abu Dhabi, UAE|uae;abu dhabi;emirates;emirati;mbz;adnoc;mubadala|UAE SIA;Mubadala;ADIA|Monitoring|Emirati investment and regional power projection.
`;

// id | score | trend | indicators | last major event | date | precedent count | precedent description | cyclical risk | why it matters
const ESCALATION = `
kyiv|5|escalating|Mass drone and missile strikes;Strikes on energy grid;Front-line pressure in Donbas|Largest combined strike of the war|2025-07-09|12|Repeated winter campaigns against the power grid|Winter energy campaigns each year|Largest war in Europe since 1945; sets NATO and Russia on collision course.
taipei|4|stable|PLA Strait Thunder exercises;Daily ADIZ incursions;Coast guard boardings near Kinmen|Strait Thunder-2025A exercise|2025-04-01|6|Large PLA drills after political events in Taiwan|Drills follow inaugurations and US transits|Most of the world's advanced chips are made in Taiwan.
tehran|4|escalating|Uranium enriched to 60%;IAEA access curtailed;Strikes on nuclear sites|Israeli and US strikes on nuclear facilities|2025-06-22|5|Direct Iran-Israel exchanges since April 2024|Snapback and IAEA board cycles|Regional war risk and oil flows through Hormuz.
telaviv|5|escalating|Operations in Gaza;Strikes in Lebanon, Syria and Yemen;Missile fire from Yemen|Twelve-day war with Iran|2025-06-13|8|Multi-front war since October 2023|Religious holidays and anniversaries|Centre of a multi-front regional war.
pyongyang|4|stable|Ballistic missile launches;Troops sent to Russia;Uranium enrichment reveals|ICBM Hwasong-19 launch|2024-10-31|9|Seven nuclear test preparations observed|Launches around US-ROK exercises|Nuclear arsenal and arms trade with Russia.
moscow|4|stable|Mobilisation of industry;Nuclear rhetoric;Hybrid attacks in Europe|Drone incursions into Polish airspace|2025-09-10|7|Sabotage and cable cuts in the Baltic|Summer offensives and winter strikes|Nuclear power at war with a NATO neighbour's partner.
beijing|3|stable|Military purges;Export controls on rare earths;Naval build-up|Rare earth export controls expanded|2025-10-09|4|Tariff escalations with the US since 2018|Trade truce deadlines|Second largest economy and largest navy.
sahel|4|escalating|JNIM blockade of Bamako;Attacks on army posts;Wagner replaced by Africa Corps|Fuel blockade of Bamako|2025-09-03|10|Coups in Mali, Burkina Faso and Niger since 2020|Rainy season lull then offensives|Fastest-growing jihadist violence in the world.
haiti|4|stable|Gangs control most of the capital;Mass displacement;Security mission underfunded|Gang Suppression Force authorised|2025-09-30|5|Repeated collapses of security since 2021|Hurricane season worsens crisis|Humanitarian collapse next to the US.
caracas|3|escalating|US naval build-up in the Caribbean;Strikes on drug boats;Disputed 2024 election|US strikes on boats off Venezuela|2025-09-02|3|Sanctions and crises since 2019|Election and sanctions cycles|Largest proven oil reserves; migration crisis.
sanaa|4|stable|Attacks on Red Sea shipping;Missiles at Israel;US and Israeli strikes|Israeli strikes on Sanaa|2025-08-28|6|Shipping attacks since November 2023|Escalates with Gaza fighting|Controls the Bab el-Mandeb approach.
damascus|3|de-escalating|Sanctions lifted;Clashes in the coast and Suwayda;Israeli strikes in the south|Clashes in Suwayda|2025-07-13|4|Civil war since 2011|Sectarian flare-ups|Regional balance after the fall of Assad.
`;

const escalation = new Map(rows(ESCALATION).map((r) => [r[0]!, r]));

export const INTEL_HOTSPOTS: readonly IntelHotspot[] = rows(HOTSPOTS).map(
  ([id, name, subtext, lat, lon, location, keywords, agencies, status, description]) => {
    const hotspot: IntelHotspot = {
      id: id!, name: name!, subtext: subtext!, lat: num(lat), lon: num(lon), location: opt(location),
      keywords: list(keywords), agencies: list(agencies), status: status!, description: description!,
    };
    const e = escalation.get(id!);
    if (e) {
      const [, score, trend, indicators, ev, date, count, precedent, cyclical, why] = e;
      hotspot.escalationScore = num(score);
      hotspot.escalationTrend = trend as EscalationTrend;
      hotspot.escalationIndicators = list(indicators);
      hotspot.history = {
        lastMajorEvent: ev!, lastMajorEventDate: date!, precedentCount: num(count),
        precedentDescription: precedent!, cyclicalRisk: cyclical!,
      };
      hotspot.whyItMatters = why;
    }
    return hotspot;
  },
);
