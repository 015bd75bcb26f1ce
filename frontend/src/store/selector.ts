import type { PageState } from './state';

/**
 * A derived value recomputed only when one of its inputs changes identity. Inputs are slice
 * members or other selectors, so one change of one task recomputes only what reads the tasks;
 * a value the page holds outside its state comes in as an argument after the state.
 */
export function selector<const I extends readonly unknown[], R, A extends readonly unknown[] = []>(
  inputs: (state: PageState, ...args: A) => I,
  combine: (...inputs: I) => R,
): (state: PageState, ...args: A) => R {
  let last: I | undefined;
  let result!: R;
  return (state, ...args) => {
    const next = inputs(state, ...args);
    if (last === undefined || next.length !== last.length || next.some((value, i) => value !== last![i])) {
      last = next;
      result = combine(...next);
    }
    return result;
  };
}

/**
 * A derived value that may be brought up to date from its previous one: `combine` is given the
 * previous inputs and result (none the first time) and decides whether it can update or must
 * compute afresh. Recomputed, like `selector`, only when an input changes identity.
 */
export function stepSelector<const I extends readonly unknown[], R>(
  inputs: (state: PageState) => I,
  combine: (next: I, last: { inputs: I; result: R } | undefined) => R,
): (state: PageState) => R {
  let last: { inputs: I; result: R } | undefined;
  return (state) => {
    const next = inputs(state);
    if (last === undefined || next.length !== last.inputs.length || next.some((value, i) => value !== last!.inputs[i])) {
      last = { inputs: next, result: combine(next, last) };
    }
    return last.result;
  };
}

/**
 * `compute` remembered per list object for the latest other arguments: lists are never changed in
 * place, so a list that is the same object has the same result; other arguments forget all.
 */
export function perList<L extends object, const A extends readonly unknown[], R>(compute: (list: L, ...args: A) => R): (list: L, ...args: A) => R {
  let lastArgs: A | undefined;
  let results = new WeakMap<L, R>();
  return (list, ...args) => {
    if (lastArgs === undefined || args.some((value, i) => value !== lastArgs![i])) {
      lastArgs = args;
      results = new WeakMap();
    }
    if (results.has(list)) return results.get(list)!;
    const result = compute(list, ...args);
    results.set(list, result);
    return result;
  };
}
