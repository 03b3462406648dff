// "Deduct Situation": a free-form question with a context (to which the newest headlines are added) sent to
// the language model, its Markdown answer shown as sanitised HTML. Other panels pre-fill it through the
// "ov:deduct-context" event.
import { h } from '../app/dom';
import { Panel } from '../app/panel';
import { t } from '../i18n';
import { ApiError, callRoute } from '../services/api-client';
import { findServiceRoute } from '../services/api-routes';
import { DEDUCT_CONTEXT_EVENT, type DeductContext, type HeadlineLike, contextWithNews, countDeductionListener } from './deduction-requests';

export { DEDUCT_CONTEXT_EVENT, contextWithNews, recentNewsBlock, type DeductContext, type HeadlineLike } from './deduction-requests';

export const DEDUCTION_TIMEOUT_MS = 90_000;
const REENABLE_MS = 5_000;

export interface DeductAnswer { analysis?: string; provider?: string; model?: string }
export type DeductRequest = (body: { query: string; geoContext: string }, signal: AbortSignal) => Promise<DeductAnswer>;

export const defaultDeductRequest: DeductRequest = async (body, signal) => {
  const route = findServiceRoute('/api/intelligence/v1/deduct-situation');
  if (!route) throw new Error('No deduction route');
  return callRoute<DeductAnswer>(route, body, {}, { signal });
};

export class DeductionPanel extends Panel {
  private readonly question: HTMLTextAreaElement;
  private readonly context: HTMLTextAreaElement;
  private readonly button: HTMLButtonElement;
  private readonly result: HTMLElement;
  private isSubmitting = false;
  private destroyedOnce = false;
  private reenableTimer: ReturnType<typeof setTimeout> | undefined;
  private readonly onContext = (event: Event) => this.applyContext((event as CustomEvent<DeductContext>).detail ?? {});

  constructor(
    private readonly getNews: () => readonly HeadlineLike[],
    private readonly request: DeductRequest = defaultDeductRequest,
    private readonly timeoutMs = DEDUCTION_TIMEOUT_MS,
  ) {
    super({ id: 'deduction', title: t('components.deduction.title'), infoTooltip: t('components.deduction.info') });
    this.question = h('textarea', { className: 'deduction-question', rows: 3, required: true, placeholder: t('components.deduction.questionPlaceholder'), 'aria-label': t('components.deduction.question') });
    // Several lines: the pre-filled contexts of other panels run to many lines of headlines.
    this.context = h('textarea', { className: 'deduction-context', rows: 3, placeholder: t('components.deduction.contextPlaceholder'), 'aria-label': t('components.deduction.context') });
    this.button = h('button', { type: 'submit', className: 'deduction-submit' }, t('components.deduction.analyze'));
    this.result = h('div', { className: 'deduction-result', 'aria-live': 'polite' });
    const form = h('form', { className: 'deduction-form' }, this.question, this.context, this.button);
    form.addEventListener('submit', (event) => { event.preventDefault(); void this.submit(); });
    this.setContentNodes(form, this.result);
    document.addEventListener(DEDUCT_CONTEXT_EVENT, this.onContext);
    countDeductionListener(1);
  }

  applyContext(detail: DeductContext): void {
    if (typeof detail.query === 'string' && detail.query) this.question.value = detail.query;
    if (typeof detail.geoContext === 'string' && detail.geoContext) this.context.value = detail.geoContext;
    this.show();
    this.getElement().scrollIntoView?.({ block: 'nearest', behavior: 'smooth' });
    this.getElement().animate?.([{ backgroundColor: 'var(--accent-dim, rgba(68,255,136,0.14))' }, { backgroundColor: 'transparent' }], { duration: 800, easing: 'ease-out' });
    if (detail.autoSubmit === true && this.question.value.trim() && !this.button.disabled) void this.submit();
  }

  async submit(): Promise<void> {
    if (this.isSubmitting) return;
    const query = this.question.value.trim();
    if (!query) return;
    const geoContext = contextWithNews(this.context.value, this.getNews());
    this.isSubmitting = true;
    this.button.disabled = true;
    this.result.replaceChildren(h('div', { className: 'deduction-loading' }, t('components.deduction.analyzing')));
    const controller = new AbortController();
    const timer = setTimeout(() => controller.abort(), this.timeoutMs);
    try {
      const answer = await this.request({ query, geoContext }, controller.signal);
      await this.showAnswer(answer);
    } catch (error) {
      console.error('[DeductionPanel] Error:', error);
      this.result.replaceChildren(h('div', { className: 'deduction-error' }, this.errorText(error, controller.signal.aborted)));
    } finally {
      clearTimeout(timer);
      this.isSubmitting = false;
      clearTimeout(this.reenableTimer);
      this.reenableTimer = setTimeout(() => { this.button.disabled = false; }, REENABLE_MS);
    }
  }

  private errorText(error: unknown, timedOut: boolean): string {
    if (timedOut) return t('components.deduction.timedOut');
    if (error instanceof ApiError && error.statusCode === 501) return t('components.deduction.unavailable');
    return t('components.deduction.failed');
  }

  private async showAnswer(answer: DeductAnswer): Promise<void> {
    const analysis = typeof answer?.analysis === 'string' ? answer.analysis : '';
    if (!analysis.trim()) {
      this.result.replaceChildren(h('div', { className: 'deduction-empty' }, t('components.deduction.empty')));
      return;
    }
    // the markdown reader loads with the first answer rather than with the dashboard
    const { markdownToSafeHtml } = await import('./markdown');
    const body = h('div', { className: 'deduction-markdown' });
    body.innerHTML = markdownToSafeHtml(analysis);
    const provider = typeof answer.provider === 'string' && answer.provider ? answer.provider : 'AI';
    const model = typeof answer.model === 'string' && answer.model ? ` (${answer.model})` : '';
    this.result.replaceChildren(body, h('div', { className: 'deduction-footer' }, t('components.deduction.generatedBy', { provider: `${provider}${model}` })));
  }

  override destroy(): void {
    if (!this.destroyedOnce) {
      this.destroyedOnce = true;
      countDeductionListener(-1);
    }
    document.removeEventListener(DEDUCT_CONTEXT_EVENT, this.onContext);
    clearTimeout(this.reenableTimer);
    super.destroy();
  }
}
