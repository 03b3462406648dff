// Fullscreen of a live panel inside the window: the panel element moves to the end of the body (above the
// grid, whose layout would otherwise clip it) and goes back to its exact place on the second press or Escape.
export class PanelFullscreen {
  private placeholder: Comment | null = null;
  private readonly onKey = (e: KeyboardEvent) => { if (e.key === 'Escape') this.exit(); };

  constructor(private readonly panel: HTMLElement, private readonly onChange: (on: boolean) => void) {}

  get active(): boolean { return this.placeholder !== null; }

  toggle(): void {
    if (this.active) this.exit();
    else this.enter();
  }

  private enter(): void {
    if (this.active || !this.panel.parentNode) return;
    this.placeholder = document.createComment('live-panel-place');
    this.panel.parentNode.insertBefore(this.placeholder, this.panel);
    document.body.append(this.panel);
    this.panel.classList.add('live-news-fullscreen');
    document.body.classList.add('live-news-fullscreen-active');
    document.addEventListener('keydown', this.onKey);
    this.onChange(true);
  }

  exit(): void {
    if (!this.placeholder) return;
    const place = this.placeholder;
    this.placeholder = null;
    if (place.parentNode) place.parentNode.replaceChild(this.panel, place);
    this.panel.classList.remove('live-news-fullscreen');
    if (!document.querySelector('.live-news-fullscreen')) document.body.classList.remove('live-news-fullscreen-active');
    document.removeEventListener('keydown', this.onKey);
    this.onChange(false);
  }
}
