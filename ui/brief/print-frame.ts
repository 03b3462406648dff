// Prints one element on its own: a hidden frame receives copies of the document's style sheets and of the
// element, and opens the print dialog (which offers saving as PDF) without disturbing the page behind it.
export function printInFrame(element: HTMLElement, title: string): HTMLIFrameElement {
  document.querySelectorAll('iframe.print-frame').forEach((old) => old.remove());
  const frame = document.createElement('iframe');
  frame.className = 'print-frame';
  frame.setAttribute('aria-hidden', 'true');
  frame.tabIndex = -1;
  Object.assign(frame.style, { position: 'fixed', right: '0', bottom: '0', width: '0', height: '0', border: '0', visibility: 'hidden' });
  document.body.append(frame);
  const doc = frame.contentDocument;
  const win = frame.contentWindow;
  if (!doc || !win) {
    frame.remove();
    throw new Error('No print frame');
  }
  doc.title = title;
  for (const sheet of document.querySelectorAll('style, link[rel="stylesheet"]')) doc.head.append(doc.importNode(sheet, true));
  doc.documentElement.className = document.documentElement.className;
  for (const [key, value] of Object.entries(document.documentElement.dataset)) if (value !== undefined) doc.documentElement.dataset[key] = value;
  doc.body.className = 'print-body';
  doc.body.append(doc.importNode(element, true));
  // Styles from <link> load asynchronously; print once they have (or at once when there are none).
  const links = [...doc.querySelectorAll<HTMLLinkElement>('link[rel="stylesheet"]')];
  const loaded = Promise.all(links.map((l) => new Promise<void>((done) => { l.addEventListener('load', () => done(), { once: true }); l.addEventListener('error', () => done(), { once: true }); setTimeout(done, 2000); })));
  void loaded.then(() => {
    win.focus();
    win.print();
    // The dialog blocks until closed in most engines; the frame goes afterwards either way.
    setTimeout(() => frame.remove(), 60_000);
  });
  return frame;
}
