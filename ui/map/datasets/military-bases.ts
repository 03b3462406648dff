// Military installations abroad and at home, grouped by operator. The main list is what the surge detector
// searches; the well-known installations are appended only where the main list has nothing at the same
// place (positions compared at 0.1 degree), and the merged list stands in until the server's viewport answer.
import { num, rows } from './rows';

export type BaseOperator = 'us-nato' | 'uk' | 'russia' | 'india' | 'france' | 'china' | 'italy' | 'uae' | 'japan';
export type BaseStatus = 'active' | 'controversial' | 'planned';

export interface MilitaryBase {
  id: string;
  name: string;
  lat: number;
  lon: number;
  type: BaseOperator;
  country?: string;
  arm?: string;
  status?: BaseStatus;
  description: string;
}

// id | name | lat | lon | type | host country | branch | status | description
const MAIN = `
al_udeid|Al Udeid Air Base|25.117|51.315|us-nato|Qatar|Air Force|active|Largest US base in the Middle East. CENTCOM forward HQ.
ali_al_salem_air_base|Ali Al Salem Air Base|29.347|47.521|us-nato|Kuwait|Air Force|active|US airlift hub for the Gulf.
camp_arifjan|Camp Arifjan|28.880|48.160|us-nato|Kuwait|Army|active|ARCENT forward HQ and logistics hub.
camp_buehring|Camp Buehring|29.700|47.420|us-nato|Kuwait|Army|active|Staging camp for rotations into Iraq and Syria.
kuwait_naval_base|Kuwait Naval Base|28.862|48.277|us-nato|Kuwait|Navy|active|Kuwaiti naval base used by US Navy units.
naval_support_activity_bahrain|NSA Bahrain|26.209|50.609|us-nato|Bahrain|Navy|active|US 5th Fleet and NAVCENT HQ.
isa_air_base|Isa Air Base|25.918|50.590|us-nato|Bahrain|Air Force|active|Bahraini air base hosting US maritime patrol aircraft.
masirah_aira_base|Masirah Air Base|20.675|58.890|us-nato|Oman|Air Force|active|Omani island air base with US access.
rafo_thumrait|RAFO Thumrait|17.666|54.025|us-nato|Oman|Air Force|active|Omani air base with US prepositioned stocks.
al_dhafra_air_base|Al Dhafra Air Base|24.248|54.547|us-nato|United Arab Emirates|Air Force|active|US fighters, tankers and ISR in the UAE.
port_of_jebel_ali|Port of Jebel Ali|25.011|55.061|us-nato|United Arab Emirates|Navy|active|Busiest US Navy port of call outside the US.
fujairah_naval_base|Fujairah Naval Base|25.130|56.350|us-nato|United Arab Emirates|Navy|active|Logistics outside the Strait of Hormuz.
prince_sultan_air_base|Prince Sultan Air Base|24.062|47.580|us-nato|Saudi Arabia|Air Force|active|US fighters and air defence in Saudi Arabia.
ain_assad_air_base|Ain al-Asad Air Base|33.800|42.441|us-nato|Iraq|Air Force|active|Coalition air base in Anbar.
camp_victory|Camp Victory|33.292|44.243|us-nato|Iraq|Army|active|Coalition complex at Baghdad airport.
naval_support_facility_diego_garcia|NSF Diego Garcia|-7.313|72.411|us-nato|British Indian Ocean Territory|Navy|active|Indian Ocean bomber and logistics hub.
camp_bondsteel|Camp Bondsteel|42.361|21.251|us-nato|Kosovo|Army|active|KFOR US base.
aitos_logistics_center|Aitos Logistics Center|42.700|27.250|us-nato|Bulgaria|Army|active|Joint US-Bulgarian logistics site.
bezmer|Bezmer Air Base|42.455|26.352|us-nato|Bulgaria|Air Force|active|Joint US-Bulgarian air base.
graf_ignatievo|Graf Ignatievo Air Base|42.290|24.714|us-nato|Bulgaria|Air Force|active|Bulgarian fighter base with US rotations.
ramstein|Ramstein Air Base|49.437|7.600|us-nato|Germany|Air Force|active|USAFE HQ and NATO Allied Air Command.
spangdahlem|Spangdahlem Air Base|49.973|6.692|us-nato|Germany|Air Force|active|US fighter wing in the Eifel.
usag_stuttgart|USAG Stuttgart|48.733|9.100|us-nato|Germany|Army|active|EUCOM and AFRICOM HQ.
raf_lakenheath|RAF Lakenheath|52.409|0.561|us-nato|United Kingdom|Air Force|active|US F-35 and F-15 wing in England.
raf_mildenhall|RAF Mildenhall|52.362|0.486|us-nato|United Kingdom|Air Force|active|US tankers and special operations aircraft.
aviano|Aviano Air Base|46.032|12.596|us-nato|Italy|Air Force|active|US fighter wing in northern Italy.
kadena_air_base|Kadena Air Base|26.356|127.768|us-nato|Japan|Air Force|active|Largest US air base in the Pacific.
camp_fuji|Camp Fuji|35.310|138.860|us-nato|Japan|Marines|active|US Marine training area near Mount Fuji.
fleet_activities_okinawa|Fleet Activities Okinawa|26.300|127.920|us-nato|Japan|Navy|active|US Navy support at White Beach.
yokota|Yokota Air Base|35.748|139.349|us-nato|Japan|Air Force|active|US Forces Japan HQ.
misawsa|Misawa Air Base|40.703|141.368|us-nato|Japan|Air Force|active|US and Japanese fighters in northern Honshu.
osan_air_base|Osan Air Base|37.090|127.030|us-nato|South Korea|Air Force|active|US 7th Air Force HQ.
kunsan_ab|Kunsan Air Base|35.904|126.616|us-nato|South Korea|Air Force|active|US fighter wing on the Yellow Sea.
us_army_garrison_humphreys|USAG Humphreys|36.963|127.031|us-nato|South Korea|Army|active|Largest US overseas base. USFK HQ.
andersen_air_force_base|Andersen AFB|13.584|144.930|us-nato|Guam|Air Force|active|Bomber forward base in the western Pacific.
camp_lemonnier|Camp Lemonnier|11.547|43.155|us-nato|Djibouti|Navy|active|Only permanent US base in Africa.
contingency_location_garoua|Contingency Location Garoua|9.336|13.370|us-nato|Cameroon|Air Force|active|US ISR site in northern Cameroon.
niger_air_base_201|Niger Air Base 201|16.961|8.022|us-nato|Niger|Air Force|active|US drone base at Agadez; US forces withdrew in 2024.
incirlik_air_base|Incirlik Air Base|37.002|35.426|us-nato|Turkey|Air Force|active|US and Turkish air base near Adana.
naval_station_rota|Naval Station Rota|36.645|-6.350|us-nato|Spain|Navy|active|Home of US Aegis destroyers in Europe.
moron_air_base|Moron Air Base|37.175|-5.616|us-nato|Spain|Marines|active|US crisis response force for Africa.
nas_sigonella|NAS Sigonella|37.402|14.922|us-nato|Italy|Navy|active|Hub of the Mediterranean. Maritime patrol and drones.
nsa_naples|NSA Naples|40.880|14.290|us-nato|Italy|Navy|active|US 6th Fleet and NAVEUR HQ.
caserma_ederle|Caserma Ederle|45.560|11.560|us-nato|Italy|Army|active|173rd Airborne Brigade.
souda_bay|NSA Souda Bay|35.533|24.150|us-nato|Greece|Navy|active|Deep-water port in Crete.
lajes_field|Lajes Field|38.762|-27.091|us-nato|Portugal|Air Force|active|Mid-Atlantic air base in the Azores.
raf_fairford|RAF Fairford|51.682|-1.790|us-nato|United Kingdom|Air Force|active|Forward base for US bombers in Europe.
raf_croughton|RAF Croughton|51.994|-1.204|us-nato|United Kingdom|Air Force|active|US communications station.
raf_menwith_hill|RAF Menwith Hill|54.009|-1.690|us-nato|United Kingdom|Intelligence|active|Satellite ground station.
grafenwoehr|Grafenwoehr Training Area|49.698|11.940|us-nato|Germany|Army|active|Largest US training area in Europe.
usag_wiesbaden|USAG Wiesbaden|50.050|8.325|us-nato|Germany|Army|active|US Army Europe and Africa HQ.
nato_geilenkirchen|NATO Air Base Geilenkirchen|50.961|6.042|us-nato|Germany|Air Force|active|NATO AWACS fleet.
shape_mons|SHAPE Mons|50.500|3.980|us-nato|Belgium|Joint|active|NATO Allied Command Operations HQ.
volkel|Volkel Air Base|51.657|5.708|us-nato|Netherlands|Air Force|active|Dutch F-35 base with NATO nuclear sharing.
kleine_brogel|Kleine Brogel Air Base|51.168|5.470|us-nato|Belgium|Air Force|active|Belgian F-16 base with NATO nuclear sharing.
buchel|Buchel Air Base|50.174|7.063|us-nato|Germany|Air Force|active|German Tornado base with NATO nuclear sharing.
ghedi|Ghedi Air Base|45.432|10.268|us-nato|Italy|Air Force|active|Italian Tornado base with NATO nuclear sharing.
redzikowo|Aegis Ashore Redzikowo|54.479|17.098|us-nato|Poland|Navy|active|US missile defence site.
deveselu|Aegis Ashore Deveselu|44.078|24.410|us-nato|Romania|Navy|active|US missile defence site.
mihail_kogalniceanu|Mihail Kogalniceanu Air Base|44.362|28.488|us-nato|Romania|Air Force|active|NATO hub on the Black Sea coast.
lask|Lask Air Base|51.551|19.179|us-nato|Poland|Air Force|active|Polish F-16 base hosting US drones.
powidz|Powidz Air Base|52.379|17.854|us-nato|Poland|Army|active|US prepositioned armour stocks.
amari|Amari Air Base|59.260|24.208|us-nato|Estonia|Air Force|active|NATO Baltic Air Policing.
siauliai|Siauliai Air Base|55.894|23.395|us-nato|Lithuania|Air Force|active|NATO Baltic Air Policing.
lielvarde|Lielvarde Air Base|56.778|24.853|us-nato|Latvia|Air Force|active|US and NATO rotational aircraft.
keflavik|Keflavik Air Station|63.985|-22.605|us-nato|Iceland|Navy|active|NATO anti-submarine patrols in the GIUK gap.
pituffik_space_base|Pituffik Space Base|76.531|-68.703|us-nato|Greenland|Space Force|active|Northernmost US base. Missile warning radar.
camp_casey|Camp Casey|37.920|127.060|us-nato|South Korea|Army|active|US 2nd Infantry Division near the DMZ.
fleet_activities_yokosuka|Fleet Activities Yokosuka|35.283|139.667|us-nato|Japan|Navy|active|US 7th Fleet HQ and forward-deployed carrier.
fleet_activities_sasebo|Fleet Activities Sasebo|33.160|129.720|us-nato|Japan|Navy|active|US amphibious ships in Kyushu.
mcas_iwakuni|MCAS Iwakuni|34.144|132.236|us-nato|Japan|Marines|active|US Marine and carrier air wing base.
camp_zama|Camp Zama|35.498|139.393|us-nato|Japan|Army|active|US Army Japan HQ.
mcas_futenma|MCAS Futenma|26.274|127.756|us-nato|Japan|Marines|active|Marine air station in Ginowan.
camp_schwab|Camp Schwab|26.527|128.040|us-nato|Japan|Marines|active|Marine camp at Henoko.
naval_base_guam|Naval Base Guam|13.440|144.650|us-nato|Guam|Navy|active|Submarine and logistics hub in Apra Harbor.
jb_pearl_harbor_hickam|JB Pearl Harbor-Hickam|21.350|-157.950|us-nato|United States|Navy|active|US Pacific Fleet HQ.
naval_base_san_diego|Naval Base San Diego|32.684|-117.129|us-nato|United States|Navy|active|Principal homeport of the Pacific Fleet.
camp_pendleton|Camp Pendleton|33.385|-117.565|us-nato|United States|Marines|active|Main West Coast Marine base.
fort_bragg|Fort Bragg|35.141|-79.006|us-nato|United States|Army|active|XVIII Airborne Corps and special operations.
fort_hood|Fort Hood|31.134|-97.776|us-nato|United States|Army|active|III Armored Corps.
nellis_afb|Nellis AFB|36.236|-115.034|us-nato|United States|Air Force|active|Red Flag and the Weapons School.
edwards_afb|Edwards AFB|34.905|-117.884|us-nato|United States|Air Force|active|Flight test centre.
eglin_afb|Eglin AFB|30.483|-86.525|us-nato|United States|Air Force|active|Weapons test and F-35 training.
joint_base_andrews|Joint Base Andrews|38.811|-76.867|us-nato|United States|Air Force|active|Home of the presidential aircraft.
whiteman_afb|Whiteman AFB|38.730|-93.548|us-nato|United States|Air Force|active|B-2 bomber wing.
minot_afb|Minot AFB|48.416|-101.358|us-nato|United States|Air Force|active|B-52 bombers and Minuteman III.
malmstrom_afb|Malmstrom AFB|47.505|-111.183|us-nato|United States|Air Force|active|Minuteman III missile wing.
fe_warren_afb|F.E. Warren AFB|41.150|-104.867|us-nato|United States|Air Force|active|Minuteman III missile wing.
naval_station_norfolk|Naval Station Norfolk|36.946|-76.313|us-nato|United States|Navy|active|World largest naval base. Atlantic Fleet HQ.
naval_submarine_base_kings_bay|NSB Kings Bay|30.797|-81.566|us-nato|United States|Navy|active|Atlantic ballistic missile submarines.
naval_base_kitsap|Naval Base Kitsap|47.559|-122.642|us-nato|United States|Navy|active|Pacific ballistic missile submarines.
jb_elmendorf_richardson|JB Elmendorf-Richardson|61.251|-149.806|us-nato|United States|Air Force|active|Alaskan Command and F-22 wing.
eielson_afb|Eielson AFB|64.666|-147.101|us-nato|United States|Air Force|active|F-35 wing in interior Alaska.
peterson_sfb|Peterson SFB|38.823|-104.700|us-nato|United States|Space Force|active|NORAD and US Northern Command HQ.
macdill_afb|MacDill AFB|27.849|-82.521|us-nato|United States|Air Force|active|CENTCOM and SOCOM HQ.
ns_guantanamo_bay|NS Guantanamo Bay|19.900|-75.100|us-nato|Cuba|Navy|active|Oldest US overseas base.
soto_cano|Soto Cano Air Base|14.382|-87.621|us-nato|Honduras|Army|active|Joint Task Force-Bravo.
sembawang|COMLOG WESTPAC Sembawang|1.462|103.830|us-nato|Singapore|Navy|active|US Navy logistics for the western Pacific.
rotational_force_darwin|Marine Rotational Force Darwin|-12.420|130.880|us-nato|Australia|Marines|active|US Marines rotating through northern Australia.
pine_gap|Pine Gap|-23.799|133.737|us-nato|Australia|Intelligence|active|Joint satellite ground station.
raaf_tindal|RAAF Base Tindal|-14.521|132.378|us-nato|Australia|Air Force|active|Australian base being expanded for US bombers.
clark_air_base|Clark Air Base|15.186|120.560|us-nato|Philippines|Air Force|active|Former US base; EDCA access.
basa_air_base|Basa Air Base|14.987|120.493|us-nato|Philippines|Air Force|active|EDCA site on Luzon.
al_tanf|Al-Tanf Garrison|33.500|38.660|us-nato|Syria|Army|active|US garrison at the Syria-Iraq-Jordan triangle.
erbil_air_base|Erbil Air Base|36.237|43.963|us-nato|Iraq|Air Force|active|Coalition base in Kurdistan.
muwaffaq_salti|Muwaffaq Salti Air Base|31.827|36.782|us-nato|Jordan|Air Force|active|US fighters and drones in Jordan.
camp_simba|Camp Simba|-2.249|40.913|us-nato|Kenya|Navy|active|US base at Manda Bay.
baledogle|Baledogle Airfield|2.670|44.790|us-nato|Somalia|Army|active|US training site for Somali forces.
reagan_test_site|Reagan Test Site|8.720|167.731|us-nato|Marshall Islands|Army|active|Missile test range at Kwajalein.
wake_island|Wake Island Airfield|19.283|166.650|us-nato|United States|Air Force|active|Pacific divert airfield.
rzeszow_jasionka|Rzeszow-Jasionka|50.110|22.019|us-nato|Poland|Army|active|NATO logistics hub for Ukraine.
camp_kosciuszko|Camp Kosciuszko|52.410|16.920|us-nato|Poland|Army|active|US V Corps forward HQ in Poznan.
raf_akrotiri|RAF Akrotiri|34.590|32.988|uk|Cyprus|Royal Air Force|active|UK Sovereign Base Area. Strike aircraft over the Middle East.
dhekelia_garrison|Dhekelia Garrison|34.990|33.750|uk|Cyprus|British Army|active|UK Sovereign Base Area in eastern Cyprus.
mount_pleasant|RAF Mount Pleasant|-51.823|-58.447|uk|Falkland Islands|Royal Air Force|active|British Forces South Atlantic Islands.
gibraltar_naval_base|HMNB Gibraltar|36.140|-5.355|uk|Gibraltar|Royal Navy|active|Naval base at the Strait of Gibraltar.
raf_ascension|RAF Ascension Island|-7.969|-14.394|uk|Saint Helena|Royal Air Force|active|Mid-Atlantic airfield.
british_forces_brunei|British Forces Brunei|4.610|114.330|uk|Brunei|British Army|active|Gurkha battalion and jungle training at Seria.
hmnb_portsmouth|HMNB Portsmouth|50.800|-1.108|uk|United Kingdom|Royal Navy|active|Home of the aircraft carriers.
hmnb_devonport|HMNB Devonport|50.383|-4.183|uk|United Kingdom|Royal Navy|active|Largest naval base in Western Europe.
hmnb_clyde|HMNB Clyde|56.066|-4.817|uk|United Kingdom|Royal Navy|active|Faslane. Trident ballistic missile submarines.
raf_lossiemouth|RAF Lossiemouth|57.705|-3.339|uk|United Kingdom|Royal Air Force|active|Typhoons and P-8 Poseidon.
raf_marham|RAF Marham|52.648|0.550|uk|United Kingdom|Royal Air Force|active|F-35B Lightning force.
raf_coningsby|RAF Coningsby|53.093|-0.166|uk|United Kingdom|Royal Air Force|active|Typhoon quick reaction alert south.
raf_brize_norton|RAF Brize Norton|51.750|-1.584|uk|United Kingdom|Royal Air Force|active|Air transport and tanker hub.
raf_waddington|RAF Waddington|53.166|-0.524|uk|United Kingdom|Royal Air Force|active|ISR aircraft.
raf_valley|RAF Valley|53.248|-4.535|uk|United Kingdom|Royal Air Force|active|Fast jet training.
raf_odiham|RAF Odiham|51.234|-0.943|uk|United Kingdom|Royal Air Force|active|Chinook helicopter force.
raf_benson|RAF Benson|51.616|-1.096|uk|United Kingdom|Royal Air Force|active|Puma helicopters.
raf_northolt|RAF Northolt|51.553|-0.418|uk|United Kingdom|Royal Air Force|active|Government transport flights.
raf_fylingdales|RAF Fylingdales|54.359|-0.670|uk|United Kingdom|Royal Air Force|active|Ballistic missile early warning radar.
raf_leeming|RAF Leeming|54.292|-1.535|uk|United Kingdom|Royal Air Force|active|Air support units.
raf_shawbury|RAF Shawbury|52.798|-2.668|uk|United Kingdom|Royal Air Force|active|Helicopter training.
raf_cranwell|RAF College Cranwell|53.030|-0.483|uk|United Kingdom|Royal Air Force|active|Officer training.
catterick_garrison|Catterick Garrison|54.378|-1.712|uk|United Kingdom|British Army|active|Largest British Army garrison.
tidworth_camp|Tidworth Camp|51.238|-1.664|uk|United Kingdom|British Army|active|Armoured brigades on Salisbury Plain.
aldershot_garrison|Aldershot Garrison|51.248|-0.760|uk|United Kingdom|British Army|active|Home of the British Army.
bulford_camp|Bulford Camp|51.190|-1.740|uk|United Kingdom|British Army|active|3rd (UK) Division.
colchester_garrison|Colchester Garrison|51.875|0.895|uk|United Kingdom|British Army|active|16 Air Assault Brigade.
raf_honington|RAF Honington|52.342|0.773|uk|United Kingdom|Royal Air Force|active|RAF Regiment HQ.
rnas_yeovilton|RNAS Yeovilton|51.009|-2.639|uk|United Kingdom|Royal Navy|active|Fleet Air Arm helicopters.
rnas_culdrose|RNAS Culdrose|50.086|-5.256|uk|United Kingdom|Royal Navy|active|Anti-submarine helicopters.
uk_naval_support_facility_bahrain|UK Naval Support Facility Bahrain|26.195|50.620|uk|Bahrain|Royal Navy|active|Permanent Royal Navy base in the Gulf.
uk_duqm_logistics_hub|UK Joint Logistics Support Base Duqm|19.670|57.700|uk|Oman|Royal Navy|active|Indian Ocean logistics for carrier groups.
batuk_nanyuki|British Army Training Unit Kenya|0.020|37.070|uk|Kenya|British Army|active|Training area below Mount Kenya.
batus_suffield|British Army Training Unit Suffield|50.270|-111.170|uk|Canada|British Army|active|Armoured training on the Canadian prairie.
british_gurkhas_pokhara|British Gurkhas Pokhara|28.210|83.990|uk|Nepal|British Army|active|Gurkha recruitment and welfare.
tapa_camp|Tapa Army Base|59.260|25.960|uk|Estonia|British Army|active|UK-led NATO battlegroup in Estonia.
sennelager_training_area|Sennelager Training Area|51.770|8.680|uk|Germany|British Army|active|British training area in Germany.
raf_al_udeid_detachment|UK Air Component Al Udeid|25.180|51.400|uk|Qatar|Royal Air Force|active|RAF air operations centre in Qatar.
tartus|Tartus Naval Facility|34.910|35.870|russia|Syria|Navy|active|Russian naval facility in the Mediterranean. Future uncertain after 2024.
hmeimim_air_base|Hmeimim Air Base|35.408|35.949|russia|Syria|Aerospace Forces|active|Russian air base near Latakia.
baltiysk|Baltiysk Naval Base|54.650|19.900|russia|Russia|Navy|active|Baltic Fleet HQ in Kaliningrad.
severomorsk|Severomorsk|69.070|33.420|russia|Russia|Navy|active|Northern Fleet HQ.
sevastopol_naval_base|Sevastopol Naval Base|44.617|33.530|russia|Ukraine|Navy|active|Black Sea Fleet HQ in occupied Crimea.
kant_air_base|Kant Air Base|42.853|74.846|russia|Kyrgyzstan|Aerospace Forces|active|CSTO air base.
base_201_dushanbe|201st Military Base|38.560|68.780|russia|Tajikistan|Army|active|Largest Russian base abroad.
base_102_gyumri|102nd Military Base|40.790|43.840|russia|Armenia|Army|active|Russian base in Gyumri.
vladivostok_naval_base|Vladivostok Naval Base|43.110|131.880|russia|Russia|Navy|active|Pacific Fleet HQ.
vilyuchinsk|Vilyuchinsk Submarine Base|52.930|158.400|russia|Russia|Navy|active|Pacific ballistic missile submarines in Kamchatka.
engels_air_base|Engels Air Base|51.481|46.210|russia|Russia|Aerospace Forces|active|Tu-160 and Tu-95 strategic bombers.
nagurskoye|Nagurskoye Air Base|80.804|47.664|russia|Russia|Aerospace Forces|active|Arctic Trefoil base on Franz Josef Land.
kotelny_temp|Temp Air Base|75.770|137.870|russia|Russia|Navy|active|Arctic base on Kotelny Island.
gudauta|Gudauta Base|43.100|40.580|russia|Georgia|Army|controversial|Russian base in Abkhazia. Host: Georgia. Status disputed.
tskhinvali_base|4th Military Base Tskhinvali|42.230|43.970|russia|Georgia|Army|active|Russian base in South Ossetia.
port_sudan_naval|Port Sudan Naval Logistics Center|19.600|37.220|russia|Sudan|Navy|planned|Planned Russian naval logistics point on the Red Sea.
tiraspol_ogrf|Operational Group Tiraspol|46.840|29.610|russia|Moldova|Army|active|Russian troops in Transnistria.
ins_kadamba|INS Kadamba|14.800|74.130|india|India|Navy|active|Largest Indian naval base at Karwar.
ins_angre_mumbai|Western Naval Command Mumbai|18.930|72.840|india|India|Navy|active|Western Fleet HQ.
visakhapatnam_naval|Eastern Naval Command Visakhapatnam|17.700|83.290|india|India|Navy|active|Eastern Fleet and submarine HQ.
port_blair|Andaman and Nicobar Command|11.650|92.730|india|India|Joint|active|Tri-service command at the Malacca approaches.
ambala_afs|Ambala Air Force Station|30.370|76.820|india|India|Air Force|active|Rafale squadron.
hasimara_afs|Hasimara Air Force Station|26.700|89.370|india|India|Air Force|active|Rafale squadron facing the Siliguri corridor.
jamnagar_afs|Jamnagar Air Force Station|22.470|70.010|india|India|Air Force|active|Western air command station.
leh_afs|Leh Air Force Station|34.140|77.550|india|India|Air Force|active|High-altitude base in Ladakh.
ayni_air_base|Ayni Air Base|38.510|68.670|india|Tajikistan|Air Force|controversial|Indian-refurbished air base. Host: Tajikistan. Status disputed.
agalega_airstrip|Agalega Airstrip|-10.410|56.610|india|Mauritius|Navy|controversial|Indian-built airstrip and jetty. Host: Mauritius. Status disputed.
assumption_island|Assumption Island|-9.740|46.510|india|Seychelles|Navy|planned|Planned Indian facility. Host: Seychelles.
ins_baaz|INS Baaz|7.010|93.930|india|India|Navy|active|Southernmost Indian air station at Campbell Bay.
kochi_naval|Southern Naval Command Kochi|9.950|76.270|india|India|Navy|active|Training command and carrier berth.
ba_djibouti|Base aerienne 188 Djibouti|11.560|43.140|france|Djibouti|Joint|active|Largest French base in Africa.
camp_de_la_paix|Camp de la Paix Abu Dhabi|24.520|54.390|france|United Arab Emirates|Joint|active|French naval, air and land base in the UAE.
camp_de_gaulle_libreville|Camp de Gaulle Libreville|0.410|9.440|france|Gabon|Army|active|French forces in Gabon.
port_bouet|43rd BIMa Port-Bouet|5.260|-3.930|france|Cote d'Ivoire|Marines|active|French forces in Cote d'Ivoire.
dakar_ouakam|Dakar Ouakam|14.740|-17.490|france|Senegal|Joint|active|French forces in Senegal; handed over in 2025.
cayenne|Forces armees en Guyane|4.940|-52.320|france|French Guiana|Joint|active|Protects the Kourou space centre.
la_reunion|FAZSOI La Reunion|-20.890|55.520|france|Reunion|Joint|active|French forces in the southern Indian Ocean.
mayotte_dzaoudzi|Detachement Mayotte|-12.780|45.250|france|Mayotte|Joint|active|French forces in the Mozambique Channel.
noumea|FANC Noumea|-22.270|166.440|france|New Caledonia|Joint|active|French forces in New Caledonia.
papeete|FAPF Papeete|-17.550|-149.600|france|French Polynesia|Joint|active|French forces in Polynesia.
toulon|Toulon Naval Base|43.110|5.920|france|France|Navy|active|Home of the carrier Charles de Gaulle.
ile_longue|Ile Longue|48.310|-4.510|france|France|Navy|active|French ballistic missile submarines near Brest.
pla_djibouti|PLA Support Base Djibouti|11.590|43.060|china|Djibouti|Navy|active|First Chinese overseas base.
ream_naval_base|Ream Naval Base|10.503|103.616|china|Cambodia|Navy|controversial|PLA Navy(Access Right). Host: Cambodia. Status disputed.
gwadar_port|Gwadar|25.120|62.330|china|Pakistan|Navy|planned|Possible PLA Navy access. Host: Pakistan.
bata_port|Bata|1.860|9.770|china|Equatorial Guinea|Navy|planned|Reported PLA Navy plans on the Atlantic. Host: Equatorial Guinea.
fiery_cross_reef|Fiery Cross Reef|9.550|112.890|china|Spratly Islands|Joint|active|Artificial island with a 3 km runway.
subi_reef|Subi Reef|10.920|114.080|china|Spratly Islands|Joint|active|Artificial island with a 3 km runway.
mischief_reef|Mischief Reef|9.900|115.530|china|Spratly Islands|Joint|active|Artificial island with a 2.6 km runway.
woody_island|Woody Island|16.834|112.339|china|Paracel Islands|Joint|active|Sansha garrison with fighters and missiles.
italian_base_djibouti|Base Militare Nazionale di Supporto|11.570|43.120|italy|Djibouti|Joint|active|Italian support base in Djibouti.
taranto|Taranto Naval Base|40.470|17.240|italy|Italy|Navy|active|Main base of the Italian fleet.
la_spezia|La Spezia Naval Base|44.100|9.830|italy|Italy|Navy|active|Italian naval base and arsenal.
amendola|Amendola Air Base|41.540|15.720|italy|Italy|Air Force|active|Italian F-35 and drone base.
misin_niger|MISIN Niamey|13.480|2.180|italy|Niger|Army|active|Italian training mission in Niger.
assab|Assab|13.070|42.640|uae|Eritrea|Joint|active|Former UAE base used for Yemen operations.
berbera|Berbera|10.390|44.940|uae|Somalia|Navy|active|UAE port and airfield in Somaliland.
mayun_island|Mayun (Perim) Island|12.650|43.420|uae|Yemen|Air Force|active|Airstrip in the Bab el-Mandeb.
socotra|Socotra|12.600|53.900|uae|Yemen|Joint|controversial|UAE-backed presence. Host: Yemen. Status disputed.
jsdf_djibouti|JSDF Base Djibouti|11.540|43.150|japan|Djibouti|Joint|active|Only Japanese overseas base.
`;

// id | name | lat | lon | type | description
const WELL_KNOWN = `
norfolk|Norfolk Naval|36.946|-76.313|us-nato|World largest naval base. Atlantic Fleet HQ.
pearl_harbor|Pearl Harbor|21.350|-157.950|us-nato|US Pacific Fleet HQ.
san_diego|San Diego Naval|32.684|-117.129|us-nato|Pacific Fleet homeport.
fort_liberty|Fort Liberty|35.141|-79.006|us-nato|Airborne and special operations hub.
ramstein_ab|Ramstein AB|49.437|7.600|us-nato|USAFE HQ.
diego_garcia|Diego Garcia|-7.313|72.411|us-nato|Indian Ocean strategic base.
pentagon|The Pentagon|38.871|-77.056|us-nato|US Department of Defense HQ.
camp_lejeune|Camp Lejeune|34.684|-77.345|us-nato|Main East Coast Marine base.
fort_campbell|Fort Campbell|36.663|-87.474|us-nato|101st Airborne Division.
jb_lewis_mcchord|JB Lewis-McChord|47.108|-122.553|us-nato|I Corps and airlift wing.
offutt_afb|Offutt AFB|41.118|-95.913|us-nato|US Strategic Command HQ.
groton|Naval Submarine Base New London|41.389|-72.089|us-nato|Home of the Atlantic submarine force.
thule|Thule|76.531|-68.703|us-nato|Missile warning radar in Greenland.
severomorsk_nf|Severomorsk|69.070|33.420|russia|Northern Fleet HQ.
sevastopol|Sevastopol|44.617|33.530|russia|Black Sea Fleet HQ.
kronstadt|Kronstadt|59.990|29.770|russia|Baltic Fleet base guarding Saint Petersburg.
olenya|Olenya Air Base|68.150|33.460|russia|Long-range bombers on the Kola Peninsula.
`;

const roundKey = (lat: number, lon: number) => `${Math.round(lat * 10) / 10},${Math.round(lon * 10) / 10}`;

export const MILITARY_BASES_MAIN: readonly MilitaryBase[] = rows(MAIN).map(([id, name, lat, lon, type, country, arm, status, description]) => ({
  id: id!, name: name!, lat: num(lat), lon: num(lon), type: type as BaseOperator,
  country, arm, status: status as BaseStatus, description: description ?? '',
}));

export const WELL_KNOWN_BASES: readonly MilitaryBase[] = rows(WELL_KNOWN).map(([id, name, lat, lon, type, description]) => ({
  id: id!, name: name!, lat: num(lat), lon: num(lon), type: type as BaseOperator, description: description ?? '',
}));

/** Appends the second list, skipping any base whose 0.1-degree rounded position is already taken. */
export function mergeBases(main: readonly MilitaryBase[], extra: readonly MilitaryBase[]): MilitaryBase[] {
  const taken = new Set(main.map((b) => roundKey(b.lat, b.lon)));
  const merged = [...main];
  for (const b of extra) {
    const key = roundKey(b.lat, b.lon);
    if (taken.has(key)) continue;
    taken.add(key);
    merged.push(b);
  }
  return merged;
}

/** The bases layer's fallback until the server answers. */
export const MILITARY_BASES: readonly MilitaryBase[] = mergeBases(MILITARY_BASES_MAIN, WELL_KNOWN_BASES);
