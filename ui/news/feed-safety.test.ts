import { describe, expect, it } from 'vitest';
import { feedDocumentFault } from './feed-safety';

const ROOT = '<rss version="2.0"><channel><title>T</title><item><title>x</title></item></channel></rss>';

describe('feedDocumentFault', () => {
  it.each([
    ['a plain feed', `<?xml version="1.0"?>${ROOT}`, null],
    ['a byte-order mark, comments and instructions before the root', `\uFEFF<?xml version="1.0"?><!-- a --><?xml-stylesheet href="s.xsl"?>\n${ROOT}\n<!-- end -->`, null],
    ['a public DOCTYPE without a subset', `<!DOCTYPE rss PUBLIC "-//Netscape Communications//DTD RSS 0.91//EN" "http://x/rss.dtd">${ROOT}`, null],
    ['a subset without entities', `<!DOCTYPE rss [ <!ATTLIST rss version CDATA "2.0"> ]>${ROOT}`, null],
    ['a self-closing root', '<?xml version="1.0"?><feed xmlns="http://www.w3.org/2005/Atom"/>', null],
    ['a prefixed root, closed with white space', '<rdf:RDF xmlns:rdf="r"><item/></rdf:RDF >', null],
    ['trailing text after the closed root', `${ROOT}\nPHP warning`, null],
    ['no root at all (left to the parser)', '{"items": []}', null],
    ['an internal entity', `<!DOCTYPE rss [ <!ENTITY a "b"> ]>${ROOT}`, 'entities'],
    ['an external entity', `<!DOCTYPE rss [<!ENTITY xxe SYSTEM "file:///etc/passwd">]>${ROOT}`, 'entities'],
    ['a parameter entity', `<!DOCTYPE rss [ <!ENTITY % p SYSTEM "http://x/p.dtd"> %p; ]>${ROOT}`, 'entities'],
    ['a lower-case declaration', `<!doctype rss [ <!entity a "b"> ]>${ROOT}`, 'entities'],
    ['an entity after a comment holding "]>"', `<!DOCTYPE rss [ <!-- ]> --> <!ENTITY a "b"> ]>${ROOT}`, 'entities'],
    ['an entity after a quoted "]>"', `<!DOCTYPE rss [ <!ATTLIST rss v CDATA "]>"> <!ENTITY a "b"> ]>${ROOT}`, 'entities'],
    ['an entity after an instruction holding "]>"', `<!DOCTYPE rss [ <?pi ]> ?> <!ENTITY a "b"> ]>${ROOT}`, 'entities'],
    ['an entity behind stray text before the DOCTYPE', `junk<!DOCTYPE rss [ <!ENTITY a "b"> ]>${ROOT}`, 'entities'],
    ['an entity in a document cut off inside its DOCTYPE', '<!DOCTYPE rss [ <!ENTITY a "', 'entities'],
    ['a root never closed', '<rss><channel><item><title>a</title></item>', 'truncated'],
    ['a root start tag cut off', '<?xml version="1.0"?><rss version="2.', 'truncated'],
    ['an end tag of another element only', '<rss><channel></channel></rssx>', 'truncated'],
  ])('%s', (_name, text, expected) => {
    expect(feedDocumentFault(text)).toBe(expected);
  });
});
