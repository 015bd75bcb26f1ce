/**
 * The JSON form of a partial update: a key present without a value means "clear this field"
 * and must reach the store as null, where JSON.stringify would silently drop it.
 */
export function encodePatch(patch: object): Record<string, unknown> {
  const out: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(patch)) out[key] = value === undefined ? null : value;
  return out;
}
