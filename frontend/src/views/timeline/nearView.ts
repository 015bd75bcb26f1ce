// Tells each run of timeline rows when it comes near the visible part of the scroll box and when it
// has gone far from it. The two distances differ, so a run at the edge does not flicker in and out.
/** Within this distance from the visible part a run is drawn. */
export const NEAR_PX = 800;
/** Beyond this distance from the visible part a drawn run is taken down again. */
export const FAR_PX = 3 * NEAR_PX;

type Report = (near: boolean, height: number) => void;

interface Watch {
  enter: IntersectionObserver;
  leave: IntersectionObserver;
  reports: Map<Element, Report>;
}

const watches = new WeakMap<Element, Watch>();

function watchOf(root: Element): Watch {
  let watch = watches.get(root);
  if (watch) return watch;
  const reports = new Map<Element, Report>();
  const enter = new IntersectionObserver(
    (entries) => {
      for (const entry of entries) if (entry.isIntersecting) reports.get(entry.target)?.(true, entry.boundingClientRect.height);
    },
    { root, rootMargin: `${NEAR_PX}px 0px` },
  );
  const leave = new IntersectionObserver(
    (entries) => {
      for (const entry of entries) if (!entry.isIntersecting) reports.get(entry.target)?.(false, entry.boundingClientRect.height);
    },
    { root, rootMargin: `${FAR_PX}px 0px` },
  );
  watch = { enter, leave, reports };
  watches.set(root, watch);
  return watch;
}

/** Reports `target` coming near `root`'s visible part and going far from it, with its height then; returns the stop. */
export function watchNearness(target: Element, root: Element, report: Report): () => void {
  const { enter, leave, reports } = watchOf(root);
  reports.set(target, report);
  enter.observe(target);
  leave.observe(target);
  return () => {
    reports.delete(target);
    enter.unobserve(target);
    leave.unobserve(target);
  };
}
