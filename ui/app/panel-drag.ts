// Reordering grid panels with the mouse: a press becomes a drag after 8 pixels of movement; the panel moves
// before or after the panel under the pointer; the new order is saved on release.
import { rafThrottle } from './dom';

const DRAG_THRESHOLD_PX = 8;
const SAME_ROW_PX = 30;
const NO_DRAG_SELECTOR = '.panel-resize-handle, .panel-col-resize-handle, button, a, input, select, textarea, label, .panel-content';

/** Makes one panel draggable within its grid; returns a function that removes every listener. */
export function makeDraggable(panel: HTMLElement, grid: HTMLElement, onReordered: () => void): () => void {
  let pending: { x: number; y: number } | null = null;
  let dragging = false;

  const move = rafThrottle((x: number, y: number) => {
    if (!dragging) return;
    const target = panelUnder(x, y, panel, grid);
    if (!target) return;
    const panels = [...grid.children];
    const forward = panels.indexOf(panel) < panels.indexOf(target);
    const rect = target.getBoundingClientRect();
    const sameRow = Math.abs(rect.top - panel.getBoundingClientRect().top) < SAME_ROW_PX;
    const centre = sameRow ? rect.left + rect.width / 2 : rect.top + rect.height / 2;
    const pos = sameRow ? x : y;
    if (forward && pos > centre) target.after(panel);
    else if (!forward && pos < centre) target.before(panel);
  });

  const onMouseMove = (event: MouseEvent) => {
    if (!pending) return;
    if (!dragging) {
      if (Math.abs(event.clientX - pending.x) < DRAG_THRESHOLD_PX && Math.abs(event.clientY - pending.y) < DRAG_THRESHOLD_PX) return;
      dragging = true;
      panel.classList.add('dragging');
      document.body.classList.add('panel-drag-active');
    }
    event.preventDefault();
    move(event.clientX, event.clientY);
  };

  const onMouseUp = () => {
    document.removeEventListener('mousemove', onMouseMove);
    document.removeEventListener('mouseup', onMouseUp);
    move.cancel();
    const wasDragging = dragging;
    pending = null;
    dragging = false;
    panel.classList.remove('dragging');
    document.body.classList.remove('panel-drag-active');
    if (wasDragging) onReordered();
  };

  const onMouseDown = (event: MouseEvent) => {
    if (event.button !== 0) return;
    if (panel.dataset.resizing === 'true' || panel.classList.contains('resizing')) return;
    if ((event.target as Element | null)?.closest(NO_DRAG_SELECTOR)) return;
    pending = { x: event.clientX, y: event.clientY };
    document.addEventListener('mousemove', onMouseMove);
    document.addEventListener('mouseup', onMouseUp);
  };

  panel.addEventListener('mousedown', onMouseDown);
  return () => {
    panel.removeEventListener('mousedown', onMouseDown);
    onMouseUp();
  };
}

function panelUnder(x: number, y: number, dragged: HTMLElement, grid: HTMLElement): HTMLElement | null {
  // Look through the dragged panel to whatever lies beneath it.
  const previous = dragged.style.pointerEvents;
  dragged.style.pointerEvents = 'none';
  const under = document.elementFromPoint(x, y);
  dragged.style.pointerEvents = previous;
  const target = under?.closest<HTMLElement>('.panel');
  if (!target || target === dragged || target.parentElement !== grid || target.classList.contains('hidden')) return null;
  return target;
}
