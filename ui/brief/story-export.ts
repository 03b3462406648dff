// Handing the country story card over: a PNG download, or a dialog with the card, "Save image" and (where the
// platform can share files) "Share".
import { downloadBlob } from '../app/data-export';
import { h } from '../app/dom';
import { type CountryStory, drawCountryStory } from './country-story';
import { t } from '../i18n';

const toPng = (canvas: HTMLCanvasElement) => new Promise<Blob>((resolve, reject) =>
  canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('The card could not be encoded'))), 'image/png'));

export const storyFileName = (code: string, now = Date.now()) => `country-brief-${code}-${now}.png`;

export async function downloadStoryImage(story: CountryStory): Promise<void> {
  try {
    downloadBlob(await toPng(drawCountryStory(story)), storyFileName(story.countryCode), 10_000);
  } catch (error) {
    console.error('[CountryBrief] Image export failed:', error);
  }
}

export async function openStoryDialog(story: CountryStory): Promise<void> {
  document.querySelector('.story-dialog-overlay')?.remove();
  let blob: Blob;
  try {
    blob = await toPng(drawCountryStory(story));
  } catch (error) {
    console.error('[CountryBrief] Image export failed:', error);
    return;
  }
  const url = URL.createObjectURL(blob);
  const file = new File([blob], storyFileName(story.countryCode), { type: 'image/png' });
  const close = () => { overlay.remove(); URL.revokeObjectURL(url); document.removeEventListener('keydown', onKey, true); };
  const onKey = (e: KeyboardEvent) => { if (e.key === 'Escape') { e.stopPropagation(); close(); } };
  const canShare = typeof navigator.canShare === 'function' && navigator.canShare({ files: [file] });
  const overlay = h('div', { className: 'story-dialog-overlay' },
    h('div', { className: 'story-dialog', role: 'dialog', 'aria-modal': 'true', 'aria-label': t('modals.countryBrief.storyLabel', { country: story.countryName }) },
      h('img', { src: url, alt: t('modals.countryBrief.storyCard', { country: story.countryName }) }),
      h('div', { className: 'story-actions' },
        h('button', { type: 'button', className: 'story-save', onclick: () => downloadBlob(blob, file.name, 10_000) }, t('modals.countryBrief.saveImage')),
        canShare ? h('button', { type: 'button', className: 'story-share', onclick: () => { void navigator.share({ files: [file], title: story.countryName }).catch(() => {}); } }, t('modals.countryBrief.share')) : null,
        h('button', { type: 'button', className: 'story-close', onclick: close }, t('modals.countryBrief.close')))));
  overlay.addEventListener('click', (e) => { if (e.target === overlay) close(); });
  document.addEventListener('keydown', onKey, true);
  document.body.append(overlay);
}
