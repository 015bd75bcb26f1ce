export const UI_SCALE_LEAST = 0.8;
export const UI_SCALE_MOST = 1.5;
/** What "Actual Size" brings back; not the preference's default. */
export const UI_SCALE_RESET = 1;

/**
 * The scale one zoom step away, held within its bounds and rounded to the step's decimals:
 * the native menu steps by 0.05, the browser's keys by 0.1.
 */
export function steppedScale(scale: number, direction: 1 | -1, step: number): number {
  const decimals = step < 0.1 ? 2 : 1;
  const factor = 10 ** decimals;
  const next = Math.round((scale + direction * step) * factor) / factor;
  return Math.min(UI_SCALE_MOST, Math.max(UI_SCALE_LEAST, next));
}
