import { selectFocusCounts, selectSidebarLists, selectTagCounts } from '../../store/derived';
import { usePageState } from '../../store/pageContext';
import type { PageState } from '../../store/state';

const select = {
  focus: (s: PageState) => s.navigation.focus,
  tagFilter: (s: PageState) => s.navigation.tagFilter,
  selectedAreaId: (s: PageState) => s.navigation.selectedAreaId,
  selectedProjectId: (s: PageState) => s.navigation.selectedProjectId,
  focusCollapsed: (s: PageState) => s.prefs.focusCollapsed,
  tagFilterCollapsed: (s: PageState) => s.prefs.tagFilterCollapsed,
  projectsCollapsed: (s: PageState) => s.prefs.projectsCollapsed,
  collapsedAreas: (s: PageState) => s.prefs.sidebarCollapsedAreas,
  sidebarCollapsed: (s: PageState) => s.prefs.sidebarCollapsed,
  sidebarWidth: (s: PageState) => s.prefs.sidebarWidth,
};

/** Everything the sidebar draws, from the one sidebar derivation and the navigation state. */
export function useSidebarModel() {
  return {
    lists: usePageState(selectSidebarLists),
    counts: usePageState(selectFocusCounts),
    tagCounts: usePageState(selectTagCounts),
    focus: usePageState(select.focus),
    tagFilter: usePageState(select.tagFilter),
    selectedAreaId: usePageState(select.selectedAreaId),
    selectedProjectId: usePageState(select.selectedProjectId),
    focusCollapsed: usePageState(select.focusCollapsed),
    tagFilterCollapsed: usePageState(select.tagFilterCollapsed),
    projectsCollapsed: usePageState(select.projectsCollapsed),
    collapsedAreas: usePageState(select.collapsedAreas),
    sidebarCollapsed: usePageState(select.sidebarCollapsed),
    sidebarWidth: usePageState(select.sidebarWidth),
  };
}

export type SidebarModel = ReturnType<typeof useSidebarModel>;
