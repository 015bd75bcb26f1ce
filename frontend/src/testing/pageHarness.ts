import type { ActionTarget } from '../actions/action';
import { performAction, type ActionName } from '../actions/registry';
import type { DataApi, DataApiMethod } from '../api/types';
import type { Snapshot } from '../model/types';
import type { Environment } from '../store/context';
import { createOperations } from '../store/operations';
import { initialState, type PageState } from '../store/state';
import { createStore } from '../store/store';
import { fakeTextFiles } from './fakeTextFiles';
import { recordingApi, type Call } from './recordingApi';

type Slices = PageState[keyof PageState];
type Member<K extends PropertyKey> = Slices extends infer S ? (S extends Record<K, infer V> ? V : never) : never;
/** Members of any slice, by their own names: a fixture names what it sets, not where it lives. */
export type StateMembers = { [K in Slices extends infer S ? keyof S : never]?: Member<K> };

/** The state with each named member put into the slice that holds it. */
export function withMembers(state: PageState, members: StateMembers): PageState {
  const next = { ...state } as unknown as Record<string, Record<string, unknown>>;
  for (const [member, value] of Object.entries(members)) {
    const slice = (Object.keys(state) as (keyof PageState)[]).find((key) => key !== 'prefs' && member in state[key]);
    if (!slice) throw new Error(`no slice holds ${member}`);
    next[slice] = { ...next[slice], [member]: value };
  }
  return next as unknown as PageState;
}

/** The page's store, operations and actions without React, over a recording data API and manual timers. */
export function pageHarness(
  options: {
    snapshots?: (Snapshot | Error)[];
    failing?: Partial<Record<DataApiMethod, unknown>>;
    rejects?: (call: Call) => unknown;
    holds?: (call: Call) => boolean;
    state?: StateMembers;
    desktop?: boolean;
    files?: Parameters<typeof fakeTextFiles>[0];
  } = {},
) {
  const recorder = recordingApi(options);
  const textFiles = fakeTextFiles(options.files);
  const timers: { at: number; run: () => void }[] = [];
  const logs: unknown[][] = [];
  let blurs = 0;
  let searchFocuses = 0;
  let reveals = 0;
  let quits = 0;
  let searchFocused = false;
  let now = 0;
  const env: Environment = {
    setTimeout: (run, ms) => timers.push({ at: now + ms, run }),
    blurActiveElement: () => {
      blurs += 1;
    },
    focusSearchBox: () => {
      searchFocuses += 1;
    },
    log: (...values) => logs.push(values),
    files: textFiles.files,
    searchBoxFocused: () => searchFocused,
    revealSelectedTask: () => {
      reveals += 1;
    },
    quitApp: async () => {
      quits += 1;
    },
  };
  // A page whose first load has answered, unless the test says otherwise: before it, nothing is sent.
  const store = createStore<PageState>(withMembers(initialState(undefined, '2026-03-04'), { loaded: true, ...options.state }));
  const ops = createOperations(store, recorder.api as DataApi, env);
  return {
    ...recorder,
    store,
    ops,
    logs,
    /** What the export wrote through the save dialog. */
    savedFiles: textFiles.saved,
    blurs: () => blurs,
    searchFocuses: () => searchFocuses,
    /** How often a keyboard move asked for the selected task to be scrolled into view. */
    reveals: () => reveals,
    /** How often the page told the shell to quit. */
    quits: () => quits,
    /** Pretends the search box has (or has lost) the focus. */
    setSearchFocused: (focused: boolean) => {
      searchFocused = focused;
    },
    state: () => store.getState(),
    /** Every slice's members but the preferences, side by side, for checks across slices. */
    members: () => {
      const { prefs: _prefs, ...slices } = store.getState();
      return Object.assign({}, ...Object.values(slices)) as Record<string, unknown>;
    },
    /** Runs the named action as a key, a menu event or a button would; returns whether it was enabled. */
    perform: (name: ActionName, target?: ActionTarget) =>
      performAction(name, { ops, state: store.getState(), desktop: options.desktop ?? false, ...(target ? { target } : {}) }),
    /** Moves the fake clock on, running the timers that came due. */
    advance(ms: number) {
      now += ms;
      for (const timer of timers.filter((t) => t.at <= now)) {
        timers.splice(timers.indexOf(timer), 1);
        timer.run();
      }
    },
    /** Lets the rejections of background calls reach their handlers. */
    settle: () => new Promise((resolve) => setTimeout(resolve, 0)),
  };
}
