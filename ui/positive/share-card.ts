// The square picture of a story for sharing, drawn on a canvas with the bundled Nunito faces, and the ways
// of handing it over: the platform's share sheet, else the clipboard, else a download.
import type { HappyCategory, NewsItem } from '../news/types';
import { CARD_THEMES, DEFAULT_HAPPY_CATEGORY, categoryLabel, wrapTitle } from './positive-logic';
import { downloadBlob } from '../app/data-export';

const SIZE = 1080;
const MARGIN = 80;
const TEXT_WIDTH = 920;
export const SHARE_FILE_NAME = 'orvanehappy-story.png';
/** The positive variant's web address printed on the card. */
export const HAPPY_WEB_ADDRESS = 'happy.orvane.app';

async function fontsReady(): Promise<void> {
  try {
    await Promise.all([document.fonts.load('bold 48px Nunito'), document.fonts.load('26px Nunito')]);
  } catch {
    // The system fallbacks draw the card too.
  }
}

export async function drawShareCard(item: NewsItem): Promise<HTMLCanvasElement> {
  await fontsReady();
  const canvas = document.createElement('canvas');
  canvas.width = SIZE;
  canvas.height = SIZE;
  const g = canvas.getContext('2d');
  if (!g) throw new Error('No 2D canvas');
  const category: HappyCategory = item.happyCategory ?? DEFAULT_HAPPY_CATEGORY;
  const theme = CARD_THEMES[category];
  const fill = g.createLinearGradient(0, 0, 0, SIZE);
  fill.addColorStop(0, theme.top);
  fill.addColorStop(1, theme.bottom);
  g.fillStyle = fill;
  g.fillRect(0, 0, SIZE, SIZE);

  // Category pill.
  const label = categoryLabel(category);
  g.font = 'bold 24px Nunito, system-ui, sans-serif';
  const pillWidth = g.measureText(label).width + 32;
  g.fillStyle = theme.accent;
  g.beginPath();
  g.roundRect(MARGIN, MARGIN, pillWidth, 36, 18);
  g.fill();
  g.fillStyle = '#FFFFFF';
  g.textBaseline = 'middle';
  g.fillText(label, MARGIN + 16, MARGIN + 18);

  g.textBaseline = 'top';
  let y = MARGIN + 36 + 48;
  g.font = 'bold 48px Nunito, system-ui, sans-serif';
  g.fillStyle = '#2D3748';
  for (const line of wrapTitle(item.title, TEXT_WIDTH, 6, (s) => g.measureText(s).width)) {
    g.fillText(line, MARGIN, y);
    y += 62;
  }
  y += 24;
  g.font = '26px Nunito, system-ui, sans-serif';
  g.fillStyle = '#718096';
  g.fillText(item.source, MARGIN, y);
  y += 36;
  g.font = '22px Nunito, system-ui, sans-serif';
  g.fillStyle = '#A0AEC0';
  const date = item.pubDate instanceof Date && Number.isFinite(item.pubDate.getTime()) ? item.pubDate : new Date();
  g.fillText(date.toLocaleDateString(undefined, { weekday: 'long', day: 'numeric', month: 'long', year: 'numeric' }), MARGIN, y);

  g.fillStyle = theme.accent;
  g.fillRect(MARGIN, 900, SIZE - 2 * MARGIN, 2);
  g.font = 'bold 28px Nunito, system-ui, sans-serif';
  g.fillStyle = '#C4A35A';
  g.fillText('☀ OrvaneHappy', MARGIN, 960);
  g.font = '22px Nunito, system-ui, sans-serif';
  g.fillStyle = '#A0AEC0';
  g.fillText(HAPPY_WEB_ADDRESS, MARGIN, 994);
  return canvas;
}

const toBlob = (canvas: HTMLCanvasElement) =>
  new Promise<Blob>((resolve, reject) => canvas.toBlob((b) => (b ? resolve(b) : reject(new Error('No image'))), 'image/png'));

/** Offers the card: share sheet, else clipboard, else download. Answers which way was used. */
export async function shareStory(item: NewsItem): Promise<'share' | 'clipboard' | 'download'> {
  const blob = await toBlob(await drawShareCard(item));
  const file = new File([blob], SHARE_FILE_NAME, { type: 'image/png' });
  try {
    if (navigator.canShare?.({ files: [file] })) {
      await navigator.share({ files: [file], text: item.title });
      return 'share';
    }
  } catch {
    // dismissed or refused: try the next way
  }
  try {
    if (typeof ClipboardItem !== 'undefined' && navigator.clipboard?.write) {
      await navigator.clipboard.write([new ClipboardItem({ 'image/png': blob })]);
      return 'clipboard';
    }
  } catch {
    // no clipboard permission
  }
  downloadBlob(blob, SHARE_FILE_NAME, 10_000);
  return 'download';
}
