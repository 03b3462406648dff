// Checks a feed document must pass before any XML parser sees it; shared by the interface's own parser and the
// local API's digest and RSS proxy. Pure text scanning, linear in the document, no DOM.
//
// A DOCTYPE that declares entities is refused outright: a platform XML parser may expand them (the "billion
// laughs" document grows to gigabytes), and no real news feed needs them. A document whose root element is
// never closed was cut off in transit: the items read so far are not the feed.

export type FeedDocumentFault = 'entities' | 'truncated';

export const FEED_FAULT_MESSAGES: Record<FeedDocumentFault, string> = {
  entities: 'The feed declares entities in its DOCTYPE; such documents are refused',
  truncated: 'The feed document is truncated (its root element is never closed)',
};

interface Prolog {
  declaresEntities: boolean;
  /** Qualified name of the root element, or null when the prolog ends without one (not a well-formed document). */
  rootName: string | null;
  /** Index just past the root's start tag; -1 without a root. */
  rootTagEnd: number;
  rootSelfClosing: boolean;
}

const NAME_START = /[A-Za-z_:\u00c0-\uffff]/;
const NAME_END = /[\s/>]/;
const ENTITY_DECL = '<!entity';

function startsWithAt(text: string, token: string, at: number, ignoreCase = false): boolean {
  const part = text.slice(at, at + token.length);
  return ignoreCase ? part.toLowerCase() === token : part === token;
}

/** Index just past `close`, searching from `from`; the text's length when it never comes. */
function skipPast(text: string, close: string, from: number): number {
  const at = text.indexOf(close, from);
  return at < 0 ? text.length : at + close.length;
}

/**
 * Walks a DOCTYPE from its "<!" to just past its closing ">", quoted strings, comments and processing
 * instructions of the internal subset included, noting any entity declaration on the way.
 */
function scanDoctype(text: string, from: number): { end: number; declaresEntities: boolean } {
  let inSubset = false;
  let i = from + '<!DOCTYPE'.length;
  while (i < text.length) {
    const c = text[i]!;
    if (c === '"' || c === "'") {
      i = skipPast(text, c, i + 1);
    } else if (inSubset && startsWithAt(text, '<!--', i)) {
      i = skipPast(text, '-->', i + 4);
    } else if (inSubset && startsWithAt(text, '<?', i)) {
      i = skipPast(text, '?>', i + 2);
    } else if (inSubset && startsWithAt(text, ENTITY_DECL, i, true)) {
      return { end: i, declaresEntities: true };
    } else if (c === '[' && !inSubset) {
      inSubset = true;
      i++;
    } else if (c === ']' && inSubset) {
      inSubset = false;
      i++;
    } else if (c === '>' && !inSubset) {
      return { end: i + 1, declaresEntities: false };
    } else {
      i++;
    }
  }
  return { end: text.length, declaresEntities: false };
}

/** Where an entity declaration could hide from the walk above: anything odd in the prolog is judged by this. */
function anyDoctypeEntity(text: string): boolean {
  const doctype = text.search(/<!DOCTYPE/i);
  return doctype >= 0 && text.slice(doctype).toLowerCase().includes(ENTITY_DECL);
}

function readProlog(text: string): Prolog {
  const none = (declaresEntities: boolean): Prolog => ({ declaresEntities, rootName: null, rootTagEnd: -1, rootSelfClosing: false });
  let i = text.charCodeAt(0) === 0xfeff ? 1 : 0;
  while (i < text.length) {
    const c = text[i]!;
    if (c === ' ' || c === '\t' || c === '\r' || c === '\n') {
      i++;
    } else if (startsWithAt(text, '<?', i)) {
      i = skipPast(text, '?>', i + 2);
    } else if (startsWithAt(text, '<!--', i)) {
      i = skipPast(text, '-->', i + 4);
    } else if (startsWithAt(text, '<!doctype', i, true)) {
      const doctype = scanDoctype(text, i);
      if (doctype.declaresEntities) return none(true);
      i = doctype.end;
    } else if (c === '<' && NAME_START.test(text[i + 1] ?? '')) {
      let nameEnd = i + 1;
      while (nameEnd < text.length && !NAME_END.test(text[nameEnd]!)) nameEnd++;
      let tagEnd = nameEnd;
      while (tagEnd < text.length && text[tagEnd] !== '>') {
        const q = text[tagEnd]!;
        tagEnd = q === '"' || q === "'" ? skipPast(text, q, tagEnd + 1) : tagEnd + 1;
      }
      if (tagEnd >= text.length) return { declaresEntities: false, rootName: text.slice(i + 1, nameEnd), rootTagEnd: -1, rootSelfClosing: false };
      return { declaresEntities: false, rootName: text.slice(i + 1, nameEnd), rootTagEnd: tagEnd + 1, rootSelfClosing: text[tagEnd - 1] === '/' };
    } else {
      // Text or stray markup before the root: not well-formed, but a lenient parser might read on.
      return none(anyDoctypeEntity(text));
    }
  }
  return none(false);
}

/** True when the root's end tag ("</name>" with optional white space before ">") follows its start tag. */
function rootClosed(text: string, prolog: Prolog): boolean {
  if (prolog.rootSelfClosing) return true;
  if (prolog.rootTagEnd < 0) return false;
  const endTag = `</${prolog.rootName}`;
  for (let at = text.lastIndexOf(endTag); at >= prolog.rootTagEnd; at = text.lastIndexOf(endTag, at - 1)) {
    if (/^\s*>/.test(text.slice(at + endTag.length, at + endTag.length + 64))) return true;
    if (at === 0) break;
  }
  return false;
}

/**
 * The reason a feed document must not be parsed, or null. Documents without a root element are left to the
 * parser, which reports them as malformed or not a feed.
 */
export function feedDocumentFault(text: string): FeedDocumentFault | null {
  const prolog = readProlog(text);
  if (prolog.declaresEntities) return 'entities';
  if (prolog.rootName !== null && !rootClosed(text, prolog)) return 'truncated';
  return null;
}
