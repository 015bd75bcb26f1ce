// One IntersectionObserver per scroll box tells each waiting element, once, that it came near the
// visible part of the box.
interface Watch {
  observer: IntersectionObserver;
  callbacks: Map<Element, (entry: IntersectionObserverEntry) => void>;
}

const watches = new WeakMap<Element, Watch>();

/**
 * How far outside the visible part of the box an element already counts as visible: a little more
 * than a scroll gesture brings in before the next frame. Each run drawn early is laid out, painted
 * and kept; at 800 px the first frame drew more than twice the cards it shows.
 */
export const LOOKAHEAD_PX = 400;

export const canObserve = () => typeof IntersectionObserver === 'function';

/** Calls `onVisible` once, with the observer's report, when `target` comes within reach of the visible part of `root`; returns the stop. */
export function observeOnce(target: Element, root: Element, onVisible: (entry: IntersectionObserverEntry) => void): () => void {
  let watch = watches.get(root);
  if (!watch) {
    const callbacks = new Map<Element, (entry: IntersectionObserverEntry) => void>();
    const observer = new IntersectionObserver(
      (entries) => {
        for (const entry of entries) {
          if (!entry.isIntersecting) continue;
          const callback = callbacks.get(entry.target);
          callbacks.delete(entry.target);
          observer.unobserve(entry.target);
          callback?.(entry);
        }
      },
      { root, rootMargin: `${LOOKAHEAD_PX}px` },
    );
    watch = { observer, callbacks };
    watches.set(root, watch);
  }
  const { observer, callbacks } = watch;
  callbacks.set(target, onVisible);
  observer.observe(target);
  return () => {
    callbacks.delete(target);
    observer.unobserve(target);
  };
}

/** The observer's own test, made at once: whether `target` lies within `reach` of the visible part of `root`. */
export function isInReach(target: Element, root: Element, reach = LOOKAHEAD_PX): boolean {
  const box = root.getBoundingClientRect();
  const r = target.getBoundingClientRect();
  return r.bottom >= box.top - reach && r.top <= box.bottom + reach && r.right >= box.left - reach && r.left <= box.right + reach;
}
