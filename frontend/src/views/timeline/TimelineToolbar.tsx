import { memo } from 'react';
import { canZoomIn, canZoomOut } from '../../rules/timeline/zoom';
import type { TimelineHandlers } from './handlers';

export const TimelineToolbar = memo(function TimelineToolbar({ zoom, handlers }: { zoom: number; handlers: TimelineHandlers }) {
  return (
    <div className="tl-toolbar">
      <div className="tl-zoom" {...handlers.hoverProps('Timeline Zoom', 'Adjust the day column width.\nUse + and - to zoom in and out.')}>
        <button type="button" className="icon-btn" aria-label="Zoom out" disabled={!canZoomOut(zoom)} onClick={() => handlers.zoom('out')}>
          −
        </button>
        <span>Zoom</span>
        <button type="button" className="icon-btn" aria-label="Zoom in" disabled={!canZoomIn(zoom)} onClick={() => handlers.zoom('in')}>
          +
        </button>
      </div>
    </div>
  );
});
