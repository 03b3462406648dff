// Turns the bytes of a feed into text by the charset the document declares, and restates a decoded document
// as UTF-8 for whoever reads it next. Pure: no I/O.
//
// Order, as for any XML media type: a byte-order mark, then the Content-Type charset, then the XML
// declaration, else UTF-8. One exception for a common server fault: when the header and the declaration
// disagree and one of them says UTF-8, bytes that are valid UTF-8 are read as UTF-8 (a server default of
// "ISO-8859-1" over a UTF-8 document, or the reverse, is far likelier than Latin-1 text that happens to be
// valid UTF-8).

export interface DecodedFeed {
  text: string;
  /** The WHATWG name of the charset used ("utf-8", "windows-1252", ...). */
  charset: string;
}

const UTF8 = 'utf-8';

/** The WHATWG name for a charset label, or null for a label this runtime cannot decode. */
function canonicalCharset(label: string | undefined): string | null {
  if (!label) return null;
  try {
    return new TextDecoder(label.trim()).encoding;
  } catch {
    return null;
  }
}

function bomCharset(body: Uint8Array): string | null {
  if (body[0] === 0xef && body[1] === 0xbb && body[2] === 0xbf) return UTF8;
  if (body[0] === 0xff && body[1] === 0xfe) return 'utf-16le';
  if (body[0] === 0xfe && body[1] === 0xff) return 'utf-16be';
  // "<?" in UTF-16 without a mark.
  if (body[0] === 0x3c && body[1] === 0x00 && body[2] === 0x3f && body[3] === 0x00) return 'utf-16le';
  if (body[0] === 0x00 && body[1] === 0x3c && body[2] === 0x00 && body[3] === 0x3f) return 'utf-16be';
  return null;
}

/** The charset parameter of a Content-Type value. */
export function contentTypeCharset(contentType: string): string | undefined {
  return /;\s*charset\s*=\s*"?([^";\s]+)/i.exec(contentType)?.[1];
}

const DECLARATION = /^(\uFEFF?\s*<\?xml\b[^>]*?\bencoding\s*=\s*)(["'])([^"']*)\2/;

/** The encoding named by the XML declaration, read from the ASCII-compatible start of the bytes. */
function declaredCharset(body: Uint8Array): string | undefined {
  const head = Buffer.from(body.buffer, body.byteOffset, Math.min(body.length, 1024)).toString('latin1');
  return DECLARATION.exec(head)?.[3];
}

function isValidUtf8(body: Uint8Array): boolean {
  try {
    new TextDecoder(UTF8, { fatal: true }).decode(body);
    return true;
  } catch {
    return false;
  }
}

/** The charset to read a feed body with (see the order above). */
export function feedCharset(body: Uint8Array, contentType: string): string {
  const bom = bomCharset(body);
  if (bom) return bom;
  // A UTF-16 label on bytes that read as ASCII (they had no mark and no zero bytes above) is a mistake.
  const usable = (c: string | null) => (c && !c.startsWith('utf-16') ? c : null);
  const header = usable(canonicalCharset(contentTypeCharset(contentType)));
  const declared = usable(canonicalCharset(declaredCharset(body)));
  if (header && declared && header !== declared && (header === UTF8 || declared === UTF8)) {
    return isValidUtf8(body) ? UTF8 : header === UTF8 ? declared : header;
  }
  return header ?? declared ?? UTF8;
}

// Node 20's decoder reads windows-1252 (and so "ISO-8859-1", its WHATWG alias) as plain Latin-1: bytes
// 0x80-0x9F come out as C1 controls instead of the quotes, dashes and euro sign publishers meant.
const WINDOWS_1252_HIGH = '€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008dŽ\u008f\u0090‘’“”•–—˜™š›œ\u009džŸ';

/** Decodes a feed body by its declared charset; bytes the charset cannot map become U+FFFD. */
export function decodeFeedBody(body: Uint8Array, contentType: string): DecodedFeed {
  const charset = feedCharset(body, contentType);
  let text = new TextDecoder(charset).decode(body);
  if (charset === 'windows-1252') text = text.replace(/[\u0080-\u009f]/g, (c) => WINDOWS_1252_HIGH[c.charCodeAt(0) - 0x80]!);
  return { text, charset };
}

/** The decoded document restated as UTF-8: its XML declaration, if it names an encoding, now names UTF-8. */
export function declareUtf8(text: string): string {
  return text.replace(DECLARATION, (_m, start: string, quote: string) => `${start}${quote}UTF-8${quote}`);
}

/** A Content-Type for the document re-encoded as UTF-8 (the media type kept, any other charset replaced). */
export function utf8ContentType(contentType: string): string {
  const mediaType = contentType.split(';')[0]!.trim();
  return `${mediaType || 'application/xml'}; charset=utf-8`;
}
