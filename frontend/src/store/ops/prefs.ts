import { shownView, type Preferences } from '../../prefs/prefs';
import type { OpsContext } from '../context';
import type { NavigationOps } from './navigation';

export function prefsOps(ctx: OpsContext, deps: { navigation: NavigationOps }) {
  const { navigation } = deps;

  /** Changes preferences; hiding the shown view or the current focus filter moves away from it. */
  const set = (patch: Partial<Preferences>) => {
    ctx.update('prefs', patch);
    const { prefs, navigation: where } = ctx.get();
    const shown = shownView(where.view, prefs);
    if (shown !== where.view) navigation.setView(shown);
    if (patch.visibleFocusFilters && !prefs.visibleFocusFilters.includes(where.focus)) navigation.selectFocus('anytime');
  };

  return { set };
}

export type PrefsOps = ReturnType<typeof prefsOps>;
