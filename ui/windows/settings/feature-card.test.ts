// A feature card's secret rows as the user edits them: staging on leaving a field, the hidden field never
// holding a value afterwards, clearing a staged field, untouched fields, and provider text kept as text.
import { describe, expect, it, vi } from 'vitest';
import { RUNTIME_FEATURES, effectiveSecretsFor, validateSecret } from '../../services/runtime-features';
import { renderFeatureCard, type CardContext } from './feature-card';
import { StagingArea, type RuntimeView } from './staging';

function setup(featureId: string, stored: Record<string, string> = {}) {
  const view: RuntimeView = {
    isFeatureEnabled: () => true,
    isFeatureAvailable: () => false,
    getEffectiveSecrets: (f) => effectiveSecretsFor(f, true),
    getSecretState: (n) => ({ present: n in stored, valid: n in stored && validateSecret(n, stored[n]!).valid }),
    storedValue: (n) => stored[n],
  };
  const staging = new StagingArea();
  const ctx: CardContext = {
    view, staging, unverified: new Set(), fields: [], modelChooser: null, expanded: true,
    setToggle: vi.fn(), changed: vi.fn(), rerender: vi.fn(), openUrl: vi.fn(),
  };
  const card = renderFeatureCard(RUNTIME_FEATURES.find((f) => f.id === featureId)!, ctx);
  document.body.replaceChildren(card);
  const row = (name: string) => card.querySelector<HTMLElement>(`[data-secret="${name}"]`)!;
  const edit = (name: string, value: string) => {
    const input = row(name).querySelector<HTMLInputElement>('input.secret-input')!;
    input.value = value;
    input.dispatchEvent(new Event('input'));
    input.dispatchEvent(new Event('blur'));
    return input;
  };
  return { card, staging, ctx, row, edit };
}

describe('secret rows', () => {
  it('a typed hidden key is staged and leaves the field empty; the card reads "Staged"', () => {
    const { staging, row, edit, card, ctx } = setup('aiGroq');
    const input = edit('GROQ_API_KEY', '  gsk_typed  ');
    expect(staging.pending.get('GROQ_API_KEY')).toBe('gsk_typed');
    expect([input.type, input.value, input.placeholder]).toEqual(['password', '', 'Staged']);
    expect(row('GROQ_API_KEY').querySelector('.secret-status')!.textContent).toBe('Staged');
    expect(card.querySelector('.feature-pill')!.textContent).toBe('Staged');
    expect(ctx.changed).toHaveBeenCalled();
  });

  it('leaving a field without typing changes nothing; clearing a staged field drops the staging', () => {
    const { staging, row, edit, ctx } = setup('aiGroq');
    row('GROQ_API_KEY').querySelector('input')!.dispatchEvent(new Event('blur'));
    expect(staging.pending.size).toBe(0);
    edit('GROQ_API_KEY', 'gsk_typed');
    edit('GROQ_API_KEY', '   ');
    expect(staging.pending.size).toBe(0);
    expect(ctx.rerender).toHaveBeenCalledTimes(1);
  });

  it('a stored hidden key never enters the page; a stored address is shown and not re-staged unchanged', () => {
    const { card, staging, edit } = setup('aiOllama', { OLLAMA_API_URL: 'http://127.0.0.1:1', OLLAMA_MODEL: 'm' });
    const other = setup('aiGroq', { GROQ_API_KEY: 'gsk_stored_secret' });
    expect(other.card.outerHTML).not.toContain('gsk_stored_secret');
    expect(other.row('GROQ_API_KEY').querySelector('.secret-get-key')!.hasAttribute('hidden')).toBe(true);
    expect(card.querySelector<HTMLInputElement>('[data-secret="OLLAMA_API_URL"] input')!.value).toBe('http://127.0.0.1:1');
    edit('OLLAMA_API_URL', 'http://127.0.0.1:1');
    expect(staging.pending.size).toBe(0);
  });

  it('a malformed value shows its hint; the message of a rejected key is inserted as text', () => {
    const { row, edit, staging, ctx } = setup('aiOllama');
    edit('OLLAMA_API_URL', 'ws://box');
    expect(row('OLLAMA_API_URL').querySelector('.secret-hint')!.textContent).toBe('Must be an http(s) URL');
    expect(row('OLLAMA_API_URL').classList.contains('invalid')).toBe(true);
    staging.stage('OLLAMA_API_URL', 'http://box:1');
    staging.mark('OLLAMA_API_URL', false, '<img src=x onerror=alert(1)>');
    const again = renderFeatureCard(RUNTIME_FEATURES.find((f) => f.id === 'aiOllama')!, { ...ctx, fields: [] });
    expect(again.querySelector('img')).toBeNull();
    expect(again.querySelector('[data-secret="OLLAMA_API_URL"] .secret-hint')!.textContent).toBe('<img src=x onerror=alert(1)>');
  });
});
