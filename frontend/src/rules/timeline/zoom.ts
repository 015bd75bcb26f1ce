// The timeline's zoom: a few fixed day widths, chosen by an index that lives for the page's life.

/** Day column widths in pixels, narrowest first. */
export const DAY_WIDTHS = [24, 32, 40, 52, 64] as const;
/** The zoom index every start begins with (40 pixels). */
export const INITIAL_ZOOM = 2;
export const MAX_ZOOM = DAY_WIDTHS.length - 1;

/** The index held within the steps; anything that is not a whole number gives the initial zoom. */
export function clampZoom(index: number): number {
  if (!Number.isInteger(index)) return INITIAL_ZOOM;
  return Math.min(MAX_ZOOM, Math.max(0, index));
}

/** The day width in pixels of a zoom index. */
export function dayWidth(index: number): number {
  return DAY_WIDTHS[clampZoom(index)] ?? DAY_WIDTHS[INITIAL_ZOOM];
}

/** One step wider, stopping at the widest. */
export function zoomIn(index: number): number {
  return clampZoom(clampZoom(index) + 1);
}

/** One step narrower, stopping at the narrowest. */
export function zoomOut(index: number): number {
  return clampZoom(clampZoom(index) - 1);
}

export const canZoomIn = (index: number) => clampZoom(index) < MAX_ZOOM;
export const canZoomOut = (index: number) => clampZoom(index) > 0;
