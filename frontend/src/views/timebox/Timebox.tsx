import type { MouseEvent } from 'react';
import { paneBounds, useStartResize } from '../frame/paneResize';
import { useHoverProps } from '../hover';
import { useOps } from '../../store/pageContext';
import { TimeboxView } from './TimeboxView';
import { useTimeboxViewModel } from './useTimeboxViewModel';

/** The Timebox View as the main view shows it: the planner drawn from the page state. */
export function Timebox() {
  const ops = useOps();
  const model = useTimeboxViewModel(ops);
  const hoverProps = useHoverProps();
  const startResize = useStartResize();
  return (
    <TimeboxView
      {...model}
      hoverProps={hoverProps}
      onSidebarResizeStart={(event: MouseEvent) => startResize(event, 'tb-sidebar', model.sidebarWidth)}
      onSidebarResizeReset={() => ops.prefs.set({ tbSidebarWidth: paneBounds['tb-sidebar'].initial })}
    />
  );
}
