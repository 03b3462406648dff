// Industrial gamma irradiators (cobalt-60 sterilisation and food irradiation plants): high-activity
// radioactive sources of interest for security monitoring. Ids are assigned in table order.
import { num, rows } from './rows';

export interface GammaIrradiator {
  id: string;
  city: string;
  country: string;
  lat: number;
  lon: number;
}

// city | country | lat | lon
const TABLE = `
Willowbrook|USA|41.770|-87.936
Schaumburg|USA|42.033|-88.083
Columbus|USA|39.961|-82.999
Westerville|USA|40.126|-82.929
Groveport|USA|39.878|-82.884
Mentor|USA|41.666|-81.339
Fort Worth|USA|32.755|-97.331
El Paso|USA|31.762|-106.485
San Diego|USA|32.716|-117.161
Ontario|USA|34.063|-117.651
Corona|USA|33.875|-117.566
Salt Lake City|USA|40.761|-111.891
Denver|USA|39.739|-104.990
Minneapolis|USA|44.978|-93.265
Chicago|USA|41.878|-87.630
Gurnee|USA|42.370|-87.902
Libertyville|USA|42.283|-87.953
Oak Brook|USA|41.840|-87.929
Atlanta|USA|33.749|-84.388
Charlotte|USA|35.227|-80.843
Rockaway|USA|40.901|-74.514
Whippany|USA|40.825|-74.417
Salem|USA|39.572|-75.467
Allentown|USA|40.608|-75.490
Lancaster|USA|40.037|-76.306
Jacksonville|USA|30.332|-81.656
Mulberry|USA|27.895|-81.973
Memphis|USA|35.149|-90.049
Tampa|USA|27.951|-82.457
Sandy|USA|40.572|-111.859
Spotswood|USA|40.392|-74.398
Vega Alta|Puerto Rico|18.412|-66.331
Kanata|Canada|45.309|-75.914
Laval|Canada|45.570|-73.692
Mississauga|Canada|43.589|-79.644
Whitby|Canada|43.897|-78.943
Vancouver|Canada|49.283|-123.121
Tijuana|Mexico|32.515|-117.038
Mexico City|Mexico|19.433|-99.133
Monterrey|Mexico|25.686|-100.316
Sao Paulo|Brazil|-23.551|-46.633
Cotia|Brazil|-23.604|-46.919
Manaus|Brazil|-3.119|-60.022
Buenos Aires|Argentina|-34.604|-58.382
Santiago|Chile|-33.449|-70.669
Lima|Peru|-12.046|-77.043
Bogota|Colombia|4.711|-74.072
Leatherhead|UK|51.297|-0.330
Swindon|UK|51.568|-1.772
Bradford|UK|53.796|-1.759
Daventry|UK|52.257|-1.163
Tullamore|Ireland|53.274|-7.490
Fleurus|Belgium|50.482|4.551
Petit-Rechain|Belgium|50.605|5.840
Ede|Netherlands|52.040|5.666
Etten-Leur|Netherlands|51.570|4.637
Allershausen|Germany|48.430|11.592
Wiesbaden|Germany|50.078|8.240
Bruchsal|Germany|49.124|8.598
Radeberg|Germany|51.117|13.917
Marseille|France|43.296|5.370
Dagneux|France|45.851|5.073
Sable-sur-Sarthe|France|47.840|-0.335
Pouzauges|France|46.780|-0.838
Chaumesnil|France|48.330|4.602
Lyon|France|45.764|4.836
Zaragoza|Spain|41.649|-0.889
Tarancon|Spain|40.010|-3.007
Barcelona|Spain|41.385|2.173
Lisbon|Portugal|38.722|-9.139
Fiorano Modenese|Italy|44.537|10.822
Milan|Italy|45.464|9.190
Rome|Italy|41.903|12.496
Daniken|Switzerland|47.355|7.983
Hagendorf|Switzerland|47.342|7.852
Vienna|Austria|48.208|16.373
Prague|Czech Republic|50.076|14.438
Warsaw|Poland|52.230|21.012
Budapest|Hungary|47.498|19.040
Bucharest-Magurele|Romania|44.350|26.030
Sofia|Bulgaria|42.698|23.322
Zagreb|Croatia|45.815|15.982
Athens|Greece|37.984|23.728
Istanbul|Turkey|41.008|28.978
Ankara|Turkey|39.934|32.860
Moscow|Russia|55.756|37.617
Obninsk|Russia|55.097|36.610
Saint Petersburg|Russia|59.934|30.335
Kyiv|Ukraine|50.450|30.523
Minsk|Belarus|53.904|27.562
Tehran|Iran|35.689|51.389
Yazd|Iran|31.898|54.357
Soreq|Israel|31.900|34.700
Beersheba|Israel|31.252|34.791
Cairo|Egypt|30.044|31.236
Riyadh|Saudi Arabia|24.714|46.675
Dubai|UAE|25.205|55.271
Karachi|Pakistan|24.861|67.010
Lahore|Pakistan|31.520|74.359
Mumbai|India|19.076|72.878
Bengaluru|India|12.972|77.595
Hyderabad|India|17.385|78.487
Dhaka|Bangladesh|23.810|90.413
Bangkok|Thailand|13.756|100.502
Kuala Lumpur|Malaysia|3.139|101.687
Rawang|Malaysia|3.321|101.577
Jurong|Singapore|1.333|103.742
Jakarta|Indonesia|-6.209|106.846
Manila|Philippines|14.600|120.984
Hanoi|Vietnam|21.028|105.854
Ho Chi Minh City|Vietnam|10.823|106.630
Seoul|South Korea|37.566|126.978
Jeongeup|South Korea|35.570|126.856
Takasaki|Japan|36.322|139.003
Osaka|Japan|34.694|135.502
Shanghai|China|31.230|121.474
Beijing|China|39.904|116.407
Chengdu|China|30.573|104.066
Wuhan|China|30.593|114.305
Johannesburg|South Africa|-26.204|28.047
Lucas Heights|Australia|-34.050|150.980
Wetherill Park|Australia|-33.843|150.900
Melbourne|Australia|-37.814|144.963
Auckland|New Zealand|-36.849|174.763
`;

export const GAMMA_IRRADIATORS: readonly GammaIrradiator[] = rows(TABLE).map(([city, country, lat, lon], i) => ({
  id: `gi-${String(i + 1).padStart(3, '0')}`, city: city!, country: country!, lat: num(lat), lon: num(lon),
}));
