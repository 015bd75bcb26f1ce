import type { CSSProperties } from 'react';
import { useOps } from '../../store/pageContext';
import { paneBounds, useStartResize } from '../frame/paneResize';
import { AreasSection } from './AreasSection';
import { FocusSection } from './FocusSection';
import { useSidebarModel } from './useSidebarModel';

/** Collapsed, the sidebar keeps its place in the page but shows nothing of itself. */
export const collapsedPaneStyle: CSSProperties = { width: 0, padding: 0, borderRight: 'none', overflow: 'hidden' };

export function Sidebar() {
  const model = useSidebarModel();
  const ops = useOps();
  const startResize = useStartResize();
  return (
    <aside className="sidebar" style={model.sidebarCollapsed ? collapsedPaneStyle : undefined}>
      {/* Only the lists scroll, so the handle stays on the sidebar's edge at every scroll position. */}
      <div className="sidebar-scroll">
        <FocusSection model={model} />
        <AreasSection model={model} />
      </div>
      {!model.sidebarCollapsed && (
        <div
          className="resize-handle"
          role="separator"
          aria-label="Resize sidebar"
          onMouseDown={(event) => startResize(event, 'sidebar', model.sidebarWidth)}
          onDoubleClick={() => ops.prefs.set({ sidebarWidth: paneBounds.sidebar.initial })}
        />
      )}
    </aside>
  );
}
