import type { PageState } from './state';

/**
 * A derived value recomputed only when one of its inputs changes identity. Inputs are slice
 * members or other selectors, so one change of one task recomputes only what reads the tasks.
 */
export function selector<const I extends readonly unknown[], R>(
  inputs: (state: PageState) => I,
  combine: (...inputs: I) => R,
): (state: PageState) => R {
  let last: I | undefined;
  let result!: R;
  return (state) => {
    const next = inputs(state);
    if (last === undefined || next.length !== last.length || next.some((value, i) => value !== last![i])) {
      last = next;
      result = combine(...next);
    }
    return result;
  };
}
