// Methodology notes are authored HTML but pass through here anyway: a small allow-list of tags and attributes,
// and links only to http(s) or same-document addresses.
import DOMPurify from 'dompurify';

const ALLOWED_TAGS = ['strong', 'em', 'b', 'i', 'br', 'p', 'ul', 'ol', 'li', 'span', 'div', 'a'];
const ALLOWED_ATTR = ['style', 'class', 'href', 'target', 'rel'];

let purifier: ReturnType<typeof DOMPurify> | null = null;

function getPurifier(): ReturnType<typeof DOMPurify> {
  if (purifier) return purifier;
  purifier = DOMPurify(window);
  purifier.addHook('uponSanitizeAttribute', (_node, data) => {
    if (data.attrName !== 'href') return;
    const href = data.attrValue.trim();
    if (!/^https?:\/\//i.test(href) && !href.startsWith('/') && !href.startsWith('#')) data.keepAttr = false;
    if (href.startsWith('//')) data.keepAttr = false;
  });
  return purifier;
}

/** Disallowed elements are replaced by their children; disallowed attributes and addresses are dropped. */
export function sanitizeTooltipHtml(html: string): string {
  return getPurifier().sanitize(html, { ALLOWED_TAGS, ALLOWED_ATTR, KEEP_CONTENT: true, ALLOW_DATA_ATTR: false });
}
