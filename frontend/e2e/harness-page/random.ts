// A small seeded generator, shared by the soak's test and the page it drives, so that a seed
// replays the same run.

export type Random = () => number;

/** Mulberry32: uniform numbers in [0, 1) from a 32-bit seed. */
export function seededRandom(seed: number): Random {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

/** The seed of the stretch that starts at `step`: stretches of one run differ, and each can be replayed alone. */
export function stretchSeed(seed: number, step: number): number {
  return (Math.imul(seed ^ 0x9e3779b9, 0x85ebca6b) + Math.imul(step + 1, 0xc2b2ae35)) >>> 0;
}

/** A whole number in [0, n). */
export const below = (random: Random, n: number) => Math.floor(random() * n);

/** One element of a non-empty list, or undefined for an empty one. */
export const pick = <T>(random: Random, list: readonly T[]): T | undefined => (list.length === 0 ? undefined : list[below(random, list.length)]);
