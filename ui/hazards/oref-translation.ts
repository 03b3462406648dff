// Immediate English form of the Hebrew civil-defence alert texts: the text is normalised (NFKC, invisible and
// direction marks removed, dashes unified, spaces collapsed); an exact phrase of the table replaces the whole
// text, else every phrase found inside is replaced, longest listed first as the table orders them. Pure.

export const HEBREW_PHRASES: readonly [string, string][] = [
  ['ירי רקטות וטילים', 'Rocket and missile fire'],
  ['חדירת כלי טיס עוין', 'Hostile aircraft intrusion'],
  ['רעידת אדמה', 'Earthquake'],
  ['צונאמי', 'Tsunami'],
  ['חומרים מסוכנים', 'Hazardous materials'],
  ['פריצת מחסום', 'Security breach'],
  ['חשש לחדירה עוינת', 'Suspected hostile infiltration'],
  ['אירוע רדיולוגי', 'Radiological event'],
  ['אירוע חומרים מסוכנים', 'Hazardous materials event'],
  ['היכנסו למרחב המוגן', 'Enter the protected space'],
  ['ניתן לצאת מהמרחב המוגן אך יש להישאר בקרבתו', 'You may leave the protected space but stay nearby'],
  ['ניתן לצאת מהמרחב המוגן', 'You may leave the protected space'],
  ['בדקות הקרובות צפויות להתקבל התרעות באזורך', 'Alerts expected in your area soon'],
  ['התרעה לא קונבנציונלית', 'Non-conventional threat alert'],
  ['ירי שיגור רקטות', 'Rocket launch fire'],
  ['התקפה כימית', 'Chemical attack'],
  ['חדירת מחבלים', 'Terrorist infiltration'],
  ['שריפה גדולה', 'Large fire'],
  ['אזעקה', 'Siren alert'],
  ['ירי רקטות', 'Rocket fire'],
  ['ירי טילים', 'Missile fire'],
  ['התגוננו', 'Take shelter'],
];

const HEBREW = /[\u0590-\u05FF]/;
export const hasHebrew = (text: string | undefined): boolean => Boolean(text && HEBREW.test(text));

export function normaliseAlertText(text: string): string {
  return text
    .normalize('NFKC')
    .replace(/[\u200B-\u200F\u202A-\u202E\u2066-\u2069\uFEFF]/g, '')
    .replace(/[\u2010-\u2015\u05BE]/g, '-')
    .replace(/\s+/g, ' ')
    .trim();
}

export function translateAlertText(text: string): string {
  const clean = normaliseAlertText(text);
  const exact = HEBREW_PHRASES.find(([he]) => he === clean);
  if (exact) return exact[1];
  let out = clean;
  for (const [he, en] of HEBREW_PHRASES) if (out.includes(he)) out = out.split(he).join(en);
  return out;
}

/** An alert with its title and description in the immediate English form (area names are kept). */
export function translateAlert<T extends { title?: string; desc?: string }>(alert: T): T {
  return {
    ...alert,
    ...(hasHebrew(alert.title) ? { title: translateAlertText(alert.title!) } : {}),
    ...(hasHebrew(alert.desc) ? { desc: translateAlertText(alert.desc!) } : {}),
  };
}
