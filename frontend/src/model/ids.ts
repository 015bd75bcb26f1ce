/** A new random version-4 UUID in lower-case hyphenated form. */
export function newId(): string {
  return crypto.randomUUID();
}
