import { steppedScale, UI_SCALE_RESET } from '../prefs/uiScale';
import { action, type ActionContext } from './action';

/** Inside the shell zoom comes from the native menu, in its steps; in a browser from the keys, in theirs. */
const zoomStep = (desktop: boolean) => (desktop ? 0.05 : 0.1);

const zoom = ({ ops, state, desktop }: ActionContext, direction: 1 | -1) =>
  ops.prefs.set({ uiScale: steppedScale(state.prefs.uiScale, direction, zoomStep(desktop)) });

export const zoomActions = [
  action({ name: 'zoomIn', label: 'Zoom in', perform: (ctx) => zoom(ctx, 1) }),
  action({ name: 'zoomOut', label: 'Zoom out', perform: (ctx) => zoom(ctx, -1) }),
  action({ name: 'zoomReset', label: 'Reset zoom', perform: ({ ops }) => ops.prefs.set({ uiScale: UI_SCALE_RESET }) }),
] as const;
