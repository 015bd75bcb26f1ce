import { canZoomIn, canZoomOut, zoomIn, zoomOut } from '../rules/timeline/zoom';
import type { PageState } from '../store/state';
import { action } from './action';

const onTimeline = (state: PageState) => state.navigation.view === 'timeline';

/** The timeline's zoom buttons: one day-width step each, held within the steps. */
export const timelineActions = [
  action({
    name: 'timelineZoomIn',
    label: 'Timeline zoom in',
    enabled: (state) => onTimeline(state) && canZoomIn(state.timeline.zoom),
    perform: ({ ops, state }) => ops.timeline.setZoom(zoomIn(state.timeline.zoom)),
  }),
  action({
    name: 'timelineZoomOut',
    label: 'Timeline zoom out',
    enabled: (state) => onTimeline(state) && canZoomOut(state.timeline.zoom),
    perform: ({ ops, state }) => ops.timeline.setZoom(zoomOut(state.timeline.zoom)),
  }),
] as const;
