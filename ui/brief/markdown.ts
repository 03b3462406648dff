// Language-model Markdown into HTML that can only be the Markdown subset: headings, paragraphs, lists,
// emphasis, code, quotes and rules. No links, pictures, attributes or raw HTML survive the sanitiser.
import DOMPurify from 'dompurify';
import { marked } from 'marked';

const ALLOWED_TAGS = ['h1', 'h2', 'h3', 'h4', 'h5', 'h6', 'p', 'br', 'hr', 'ul', 'ol', 'li', 'strong', 'em', 'b', 'i', 'code', 'pre', 'blockquote', 'del'];

export function markdownToSafeHtml(markdown: string): string {
  const html = marked.parse(String(markdown ?? ''), { async: false, gfm: true, breaks: false }) as string;
  return DOMPurify.sanitize(html, { ALLOWED_TAGS, ALLOWED_ATTR: [], KEEP_CONTENT: true });
}
