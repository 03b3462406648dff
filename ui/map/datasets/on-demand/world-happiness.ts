// Life evaluations (0 to 10) by country from the World Happiness Report 2025 (three-year averages, 2022-2024),
// for the positive-news variant's choropleth. Loaded on demand.
export interface WorldHappiness {
  year: number;
  source: string;
  scores: Record<string, number>;
}

// alpha-2 score pairs, in rank order
const TABLE = `
FI 7.736 DK 7.521 IS 7.515 SE 7.345 NL 7.306 CR 7.274 NO 7.262 IL 7.234 LU 7.122 MX 6.979
AU 6.974 NZ 6.952 CH 6.935 BE 6.910 IE 6.889 LT 6.829 AT 6.810 CA 6.803 SI 6.792 CZ 6.775
AE 6.759 DE 6.753 GB 6.728 US 6.724 BZ 6.711 PL 6.673 TW 6.669 UY 6.661 XK 6.631 KW 6.629
RS 6.606 SA 6.600 FR 6.593 SG 6.565 RO 6.563 BR 6.494 SV 6.492 ES 6.466 EE 6.417 IT 6.415
PA 6.407 AR 6.397 KZ 6.378 GT 6.287 CL 6.283 VN 6.262 NI 6.259 MT 6.240 TH 6.222 SK 6.221
LV 6.207 UZ 6.193 OM 6.173 PY 6.159 JP 6.147 HN 6.144 BH 6.136 CY 6.111 KR 6.038 MU 6.014
CO 6.004 RU 5.945 CN 5.921 PH 5.901 PT 5.873 MD 5.873 BO 5.868 HU 5.821 EC 5.810 PE 5.787
KG 5.771 MN 5.766 HR 5.761 BA 5.748 DO 5.710 GR 5.701 MY 5.700 ME 5.699 JM 5.662 TJ 5.620
ID 5.617 VE 5.594 BG 5.589 DZ 5.557 LY 5.533 MK 5.503 HK 5.491 AM 5.455 AL 5.411 TR 5.262
GE 5.190 IQ 5.166 NP 5.158 LA 5.153 UA 5.094 CI 5.080 ZA 5.078 AZ 5.050 KM 5.050 CG 5.038
GA 5.020 GN 5.008 TN 4.999 GH 4.981 BJ 4.980 IR 4.923 MZ 4.913 NG 4.885 CM 4.874 SN 4.856
NA 4.832 NE 4.760 MR 4.760 ML 4.723 SO 4.700 PK 4.657 LR 4.640 MA 4.622 BF 4.548 KE 4.509
GM 4.485 IN 4.389 TD 4.384 UG 4.372 MM 4.354 KH 4.341 TG 4.226 JO 4.175 MG 4.157 ET 4.068
PS 4.051 SZ 3.953 HT 3.900 LK 3.898 BD 3.886 EG 3.817 SD 3.800 TZ 3.781 BI 3.775 CF 3.600
YE 3.561 ZM 3.502 CD 3.469 ZW 3.396 BW 3.383 KP 3.300 RW 3.268 MW 3.260 LB 3.188 LS 3.186
SL 2.998 AF 2.064
`;

const scores: Record<string, number> = {};
const tokens = TABLE.split(/\s+/).filter(Boolean);
for (let i = 0; i + 1 < tokens.length; i += 2) {
  const code = tokens[i]!;
  if (!(code in scores)) scores[code] = Number(tokens[i + 1]);
}

const WORLD_HAPPINESS: WorldHappiness = { year: 2024, source: 'World Happiness Report 2025', scores };

export default WORLD_HAPPINESS;
