// Turning feed text into plain text and safe links. Entities are decoded here, in one bounded pass, because the
// XML parser runs with entity processing off (no DOCTYPE entity can ever expand).
const NAMED_ENTITIES: Record<string, string> = {
  amp: '&', lt: '<', gt: '>', quot: '"', apos: "'", nbsp: ' ', ndash: '–', mdash: '—', lsquo: '‘', rsquo: '’',
  ldquo: '“', rdquo: '”', hellip: '…', laquo: '«', raquo: '»', bull: '•', middot: '·', eacute: 'é', egrave: 'è',
  aacute: 'á', agrave: 'à', iacute: 'í', oacute: 'ó', uacute: 'ú', ntilde: 'ñ', ccedil: 'ç', auml: 'ä',
  ouml: 'ö', uuml: 'ü', szlig: 'ß', euro: '€', pound: '£', copy: '©', reg: '®', trade: '™', deg: '°',
};

const ENTITY = /&(#x[0-9a-f]{1,6}|#[0-9]{1,7}|[a-z][a-z0-9]{1,10});/gi;

function decodeOnce(text: string): string {
  return text.replace(ENTITY, (whole, body: string) => {
    if (body[0] === '#') {
      const code = body[1] === 'x' || body[1] === 'X' ? parseInt(body.slice(2), 16) : parseInt(body.slice(1), 10);
      if (!Number.isFinite(code) || code <= 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return '';
      return String.fromCodePoint(code);
    }
    return NAMED_ENTITIES[body.toLowerCase()] ?? whole;
  });
}

/** Decodes character references; twice at most, because many feeds escape their HTML a second time. */
export function decodeEntities(text: string): string {
  const once = decodeOnce(text);
  return once.includes('&') ? decodeOnce(once) : once;
}

/** Plain text of a feed field: entities decoded, markup and scripts removed, white space collapsed, capped. */
export function plainText(raw: string, maxLength: number): string {
  let text = decodeEntities(raw);
  if (text.includes('<')) {
    text = text
      .replace(/<(script|style)\b[\s\S]*?(<\/\1\s*>|$)/gi, ' ')
      .replace(/<!--[\s\S]*?(-->|$)/g, ' ')
      .replace(/<\/?[a-z!][^>]*(>|$)/gi, ' ');
  }
  // Control characters other than white space have no place in a headline.
  text = text.replace(/[\u0000-\u0008\u000b\u000c\u000e-\u001f\u007f]/g, '').replace(/\s+/g, ' ').trim();
  if (text.length > maxLength) text = `${text.slice(0, maxLength - 1).trimEnd()}…`;
  return text;
}

/** An absolute http(s) link (relative ones resolved against the feed's address), or "" for anything else. */
export function safeLink(raw: string, base?: string): string {
  const text = decodeEntities(raw).trim();
  if (!text) return '';
  try {
    const url = new URL(text, base);
    if (url.protocol !== 'http:' && url.protocol !== 'https:') return '';
    return url.href.length > 2048 ? '' : url.href;
  } catch {
    return '';
  }
}
