// A web font is fetched only when a layout first needs it: the first frame with data would be laid
// out in a fallback face and laid out again once each weight arrives. Asked for as the script
// starts, the faces are ready while the data is still on its way.

/** The page's own typeface, in every weight its styles use. */
export const DISPLAY_FACE = 'Space Grotesk';
export const DISPLAY_WEIGHTS = [400, 500, 600, 700] as const;

/** Starts loading each weight of the page's typeface; a face that fails to load leaves the fallback. */
export function loadTypefaces(fonts: Pick<FontFaceSet, 'load'> | undefined = globalThis.document?.fonts): void {
  if (!fonts) return;
  for (const weight of DISPLAY_WEIGHTS) fonts.load(`${weight} 1em '${DISPLAY_FACE}'`).catch(() => undefined);
}
