import { describe, expect, it } from 'vitest';
import { StatusPanel } from './status-panel';

describe('StatusPanel', () => {
  it('accepts only the variant names and derives the icon from enabled entries', () => {
    const panel = new StatusPanel('full', () => 1000);
    document.body.append(panel.getElement());
    panel.updateFeed('Startups', { status: 'error' }); // tech-only name: ignored
    expect(panel.overallStatus()).toBe('ok');
    panel.updateFeed('Politics', { status: 'warning', itemCount: 3 });
    expect(panel.overallStatus()).toBe('warning');
    panel.updateApi('RSS2JSON', { status: 'error' });
    expect(panel.overallStatus()).toBe('error');
    panel.setApiDisabled('RSS2JSON');
    expect(panel.overallStatus()).toBe('warning');
    expect(panel.getFeed('Politics')).toMatchObject({ itemCount: 3, lastUpdate: new Date(1000) });
    expect(panel.getElement().querySelector('.status-icon')!.className).toBe('status-icon warning');
    panel.destroy();
  });

  it('shows names as text in the open pop-up and closes on Escape', () => {
    const panel = new StatusPanel('tech');
    document.body.append(panel.getElement());
    panel.updateFeed('Tech', { status: 'ok', itemCount: 7 });
    const button = panel.getElement().querySelector('button')!;
    button.click();
    const popup = panel.getElement().querySelector<HTMLElement>('.status-panel-popup')!;
    expect(popup.hidden).toBe(false);
    expect(popup.textContent).toContain('Tech');
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    expect(popup.hidden).toBe(true);
    panel.destroy();
    expect(document.querySelector('.status-panel')).toBeNull();
  });
});
