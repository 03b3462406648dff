import { describe, expect, it, vi } from 'vitest';
import { debounce, escapeHtml, h, replaceChildren, sanitizeUrl } from './dom';

describe('escapeHtml', () => {
  it.each([
    ['<script>alert("x")</script>', '&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;'],
    ["Tom & Jerry's", 'Tom &amp; Jerry&#39;s'],
    [null, ''],
    [undefined, ''],
    [42, '42'],
  ])('%s', (input, expected) => expect(escapeHtml(input)).toBe(expected));
});

describe('sanitizeUrl', () => {
  it.each([
    ['https://example.com/a?b=1&c=2', 'https://example.com/a?b=1&amp;c=2'],
    ['http://example.com', 'http://example.com'],
    ['  https://example.com  ', 'https://example.com'],
    ['/api/x', '/api/x'],
    ['./a', './a'],
    ['../a', '../a'],
    ['?q=1', '?q=1'],
    ['#frag', '#frag'],
    ['javascript:alert(1)', ''],
    ['JAVASCRIPT:alert(1)', ''],
    ['java\tscript:alert(1)', ''],
    ['data:text/html,<b>x</b>', ''],
    ['//evil.example/x', ''],
    ['mailto:a@b.c', ''],
    ['relative/path', ''],
    ['https://x.example/"onmouseover="a', 'https://x.example/&quot;onmouseover=&quot;a'],
    [42, ''],
    ['', ''],
  ])('%s', (input, expected) => expect(sanitizeUrl(input)).toBe(expected));
});

describe('h', () => {
  it('builds attributes, data, listeners and text children without parsing markup', () => {
    const onClick = vi.fn();
    const el = h('button', { className: 'btn', autofocus: true, hidden: false, title: null, 'data-id': 'x', dataset: { kind: 'k' }, style: { color: 'red' }, onClick },
      '<b>not bold</b>', 3, null, h('span', null, 'child'));
    expect(el.className).toBe('btn');
    expect(el.hasAttribute('autofocus')).toBe(true);
    expect(el.hasAttribute('hidden')).toBe(false);
    expect(el.hasAttribute('title')).toBe(false);
    expect(el.dataset.id).toBe('x');
    expect(el.dataset.kind).toBe('k');
    expect(el.style.color).toBe('red');
    expect(el.querySelector('b')).toBeNull();
    expect(el.textContent).toBe('<b>not bold</b>3child');
    el.click();
    expect(onClick).toHaveBeenCalledOnce();
  });

  it('replaceChildren swaps all content', () => {
    const el = h('div', null, 'a', h('i'));
    replaceChildren(el, 'b', ['c', null]);
    expect(el.childNodes.length).toBe(2);
    expect(el.textContent).toBe('bc');
  });
});

describe('debounce', () => {
  it('fires once with the last arguments after the quiet time', () => {
    vi.useFakeTimers();
    const fn = vi.fn();
    const d = debounce(fn, 100);
    d(1); d(2); d(3);
    vi.advanceTimersByTime(99);
    expect(fn).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(fn).toHaveBeenCalledExactlyOnceWith(3);
    vi.useRealTimers();
  });
});
