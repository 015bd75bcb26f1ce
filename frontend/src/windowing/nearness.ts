// One IntersectionObserver per scroll box and distance tells each watched element when it comes
// within that distance of the visible part of the box, or leaves it.

/**
 * Where runs drawn once and kept count as near: a little more than a scroll gesture brings in
 * before the next frame, on every side. Each run drawn early is laid out, painted and kept; at
 * 800 px the Task View's first frame drew more than twice the cards it shows.
 */
export const LOOKAHEAD_PX = 400;
/** Where runs drawn only while near (the Timeline's rows) are drawn, above and below the visible part. */
export const NEAR_PX = 800;
/** Beyond this distance a run drawn only while near is taken down again: farther than `NEAR_PX`, so a run at the edge does not flicker in and out. */
export const FAR_PX = 3 * NEAR_PX;

type Report = (entry: IntersectionObserverEntry) => void;

interface Hub {
  observer: IntersectionObserver;
  reports: Map<Element, Report>;
}

const hubs = new WeakMap<Element, Map<string, Hub>>();

export const canObserve = () => typeof IntersectionObserver === 'function';

function hubOf(root: Element, rootMargin: string): Hub {
  let byMargin = hubs.get(root);
  if (!byMargin) hubs.set(root, (byMargin = new Map()));
  let hub = byMargin.get(rootMargin);
  if (hub) return hub;
  const reports = new Map<Element, Report>();
  const observer = new IntersectionObserver(
    (entries) => {
      for (const entry of entries) reports.get(entry.target)?.(entry);
    },
    { root, rootMargin },
  );
  hub = { observer, reports };
  byMargin.set(rootMargin, hub);
  return hub;
}

/** Hands `report` every report of `target` against the visible part of `root` widened by `rootMargin`; returns the stop. */
function watch(target: Element, root: Element, rootMargin: string, report: Report): () => void {
  const { observer, reports } = hubOf(root, rootMargin);
  reports.set(target, report);
  observer.observe(target);
  return () => {
    reports.delete(target);
    observer.unobserve(target);
  };
}

/** Calls `onNear` once, with the observer's report, when `target` comes within `LOOKAHEAD_PX` of the visible part of `root`; returns the stop. */
export function observeOnce(target: Element, root: Element, onNear: (entry: IntersectionObserverEntry) => void): () => void {
  const stop = watch(target, root, `${LOOKAHEAD_PX}px`, (entry) => {
    if (!entry.isIntersecting) return;
    stop();
    onNear(entry);
  });
  return stop;
}

/** Reports `target` coming within `NEAR_PX` of `root`'s visible part and going beyond `FAR_PX`, with its height then; returns the stop. */
export function watchNearness(target: Element, root: Element, report: (near: boolean, height: number) => void): () => void {
  const stopNear = watch(target, root, `${NEAR_PX}px 0px`, (entry) => {
    if (entry.isIntersecting) report(true, entry.boundingClientRect.height);
  });
  const stopFar = watch(target, root, `${FAR_PX}px 0px`, (entry) => {
    if (!entry.isIntersecting) report(false, entry.boundingClientRect.height);
  });
  return () => {
    stopNear();
    stopFar();
  };
}

/** The observer's own test, made at once: whether `target` lies within `reach` of the visible part of `root`. */
export function isInReach(target: Element, root: Element, reach = LOOKAHEAD_PX): boolean {
  const box = root.getBoundingClientRect();
  const r = target.getBoundingClientRect();
  return r.bottom >= box.top - reach && r.top <= box.bottom + reach && r.right >= box.left - reach && r.left <= box.right + reach;
}
