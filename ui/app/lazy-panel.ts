// Panels whose module is fetched and parsed only when the panel first comes into view. Until then a stand-in
// holds the panel's place in the grid with its title and loading state; whatever the loaders and the shell hand
// the panel meanwhile is kept, in order, and handed to the real panel when it arrives, which then takes the
// stand-in's place (element, visibility) and its entry in `ctx.panels`. Only the last call of each method is
// kept: a panel draws its whole state from each call, and a refresh polled every minute while the panel is out of
// sight must neither pile up nor burst into a request per minute missed when the panel is first seen.
import type { PanelFactoryArgs } from './app-modules';
import { Panel } from './panel';

/** Builds the real panel once its module has loaded; null leaves the stand-in's error shown. */
export type LazyPanelLoader = (args: PanelFactoryArgs) => Promise<Panel | null>;

/** Methods answered by the stand-in itself and never handed on: identity and the frame the shell manages. */
const OWN = new Set<PropertyKey>(['getElement', 'getId', 'destroy', 'show', 'hide', 'toggle', 'signal', 'isAbortError', 'then']);

/** Distance below the visible area at which a panel counts as coming into view. */
export const LAZY_PANEL_MARGIN = '200px';

class PanelStandIn extends Panel {
  real: Panel | null = null;
  readonly calls: [PropertyKey, unknown[]][] = [];
  observer: IntersectionObserver | null = null;
  retired = false;
}

/**
 * A stand-in for the panel `args.id` (seen through a proxy, so callers hold one object before and after the
 * swap). `adopt` is told when the real panel has taken its place.
 */
export function createLazyPanel(args: PanelFactoryArgs, load: LazyPanelLoader, adopt: (real: Panel) => void): Panel {
  const standIn = new PanelStandIn({ id: args.id, title: args.title });
  let loading = false;

  const swapIn = async () => {
    if (loading || standIn.retired) return;
    loading = true;
    standIn.observer?.disconnect();
    let real: Panel | null = null;
    try {
      real = await load(args);
    } catch (error) {
      console.error(`[App] Panel ${args.id} failed to load:`, error);
    }
    if (standIn.retired) { real?.destroy(); return; }
    if (!real) { standIn.showError(); return; }
    const hidden = standIn.getElement().classList.contains('hidden');
    for (const [name, values] of standIn.calls.splice(0)) {
      const method = (real as unknown as Record<PropertyKey, unknown>)[name];
      if (typeof method === 'function') {
        try { method.apply(real, values); } catch (error) { console.warn(`[App] Panel ${args.id}: ${String(name)} failed:`, error); }
      }
    }
    real.toggle(!hidden);
    standIn.getElement().replaceWith(real.getElement());
    standIn.real = real;
    adopt(real);
  };

  const element = standIn.getElement();
  if (typeof IntersectionObserver === 'function') {
    standIn.observer = new IntersectionObserver((entries) => {
      if (entries.some((e) => e.isIntersecting)) void swapIn();
    }, { rootMargin: `0px 0px ${LAZY_PANEL_MARGIN} 0px` });
    standIn.observer.observe(element);
  } else {
    void swapIn(); // no way to tell what is on screen: load at once
  }

  return new Proxy(standIn, {
    get(target, name) {
      if (target.real && name !== 'destroy') {
        const value = (target.real as unknown as Record<PropertyKey, unknown>)[name];
        return typeof value === 'function' ? value.bind(target.real) : value;
      }
      if (name === 'destroy') {
        return () => {
          target.retired = true;
          target.observer?.disconnect();
          target.real?.destroy();
          Panel.prototype.destroy.call(target);
        };
      }
      if (OWN.has(name) || typeof name === 'symbol') {
        const value = Reflect.get(target, name, target);
        return typeof value === 'function' ? value.bind(target) : value;
      }
      // Anything else is kept for the real panel; the frame's own methods also show on the stand-in meanwhile.
      const own = Reflect.get(target, name, target);
      return (...values: unknown[]) => {
        const earlier = target.calls.findIndex(([kept]) => kept === name);
        if (earlier >= 0) target.calls.splice(earlier, 1);
        target.calls.push([name, values]);
        if (typeof own === 'function') return own.apply(target, values);
        return undefined;
      };
    },
  }) as Panel;
}
