import { memo, type CSSProperties } from 'react';
import type { Area, Project, TagDef } from '../../model/types';
import type { Preferences } from '../../prefs/prefs';
import type { FocusCounts } from '../../rules/counts';
import type { FocusFilter } from '../../rules/focus';
import { paneBounds } from '../frame/paneResize';
import { useTools } from '../tools';
import { AreasSection } from './AreasSection';
import { FocusSection } from './FocusSection';

export interface SidebarProps {
  prefs: Preferences;
  focus: FocusFilter;
  tagFilter: string | undefined;
  selectedAreaId: string | undefined;
  selectedProjectId: string | undefined;
  counts: FocusCounts;
  tagCounts: ReadonlyMap<string, number>;
  tags: readonly TagDef[];
  areas: readonly Area[];
  projectsByArea: ReadonlyMap<string, readonly Project[]>;
  openCounts: ReadonlyMap<string, number>;
}

/** Collapsed, the sidebar keeps its place in the page but shows nothing of itself. */
export const collapsedPaneStyle: CSSProperties = { width: 0, padding: 0, borderRight: 'none', overflow: 'hidden' };

export const Sidebar = memo(function Sidebar(props: SidebarProps) {
  const { prefs } = props;
  const { ops, startResize } = useTools();
  return (
    <aside className="sidebar" style={prefs.sidebarCollapsed ? collapsedPaneStyle : undefined}>
      {/* Only the lists scroll, so the handle stays on the sidebar's edge at every scroll position. */}
      <div className="sidebar-scroll">
        <FocusSection {...props} />
        <AreasSection {...props} />
      </div>
      {!prefs.sidebarCollapsed && (
        <div
          className="resize-handle"
          role="separator"
          aria-label="Resize sidebar"
          onMouseDown={(event) => startResize(event, 'sidebar', prefs.sidebarWidth)}
          onDoubleClick={() => ops.setPrefs({ sidebarWidth: paneBounds.sidebar.initial })}
        />
      )}
    </aside>
  );
});
