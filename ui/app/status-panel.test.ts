import { describe, expect, it } from 'vitest';
import { StatusPanel } from './status-panel';

describe('StatusPanel', () => {
  it('derives the icon from enabled entries', () => {
    const panel = new StatusPanel('full', () => 1000);
    document.body.append(panel.getElement());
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

  it('shows the failure of a source a loader reports outside the fixed list', () => {
    const panel = new StatusPanel('full', () => 2000);
    document.body.append(panel.getElement());
    panel.updateFeed('Europe', { status: 'error', errorMessage: 'All feeds failed' }); // a news category not listed
    expect(panel.overallStatus()).toBe('error');
    expect(panel.getFeed('Europe')).toMatchObject({ status: 'error', errorMessage: 'All feeds failed', lastUpdate: new Date(2000) });
    panel.getElement().querySelector('button')!.click();
    const row = [...panel.getElement().querySelectorAll<HTMLElement>('.status-row')].find((r) => r.textContent!.includes('Europe'))!;
    expect(row.className).toBe('status-row error');
    expect(row.title).toBe('All feeds failed');
    // A listed feed that never reported does not look healthy.
    const silent = [...panel.getElement().querySelectorAll<HTMLElement>('.status-row')].find((r) => r.textContent!.startsWith('Politics'))!;
    expect(silent.className).toBe('status-row ok never');
    panel.updateFeed('Europe', { status: 'ok', itemCount: 4 });
    panel.updateApi('<b>Digest</b>', { status: 'error' }); // unknown service, shown as text
    expect(panel.overallStatus()).toBe('error');
    expect(panel.getElement().querySelector('b')).toBeNull();
    expect(panel.getElement().textContent).toContain('<b>Digest</b>');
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
