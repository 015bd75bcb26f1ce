import { selectInboxArea, selectOpenTaskId, selectProjectById, selectTagColors, selectTimelineDays, selectTimelineRows } from '../../store/derived';
import { usePageState } from '../../store/pageContext';
import type { PageState } from '../../store/state';

const select = {
  today: (s: PageState) => s.session.currentDay,
  zoom: (s: PageState) => s.timeline.zoom,
  labelWidth: (s: PageState) => s.prefs.tlLabelWidth,
  display: (s: PageState) => s.prefs.tlDisplay,
  checklistExpansion: (s: PageState) => s.timeline.expandedChecklists,
  // Entering the view mounts it afresh, which scrolls to today too.
  scrollKey: (s: PageState) => `${s.navigation.focus}\n${s.navigation.tagFilter ?? ''}`,
};

/** Everything the Timeline View draws, each value keeping its identity until what it reads changes. */
export function useTimelineViewModel() {
  return {
    range: usePageState(selectTimelineDays),
    rows: usePageState(selectTimelineRows),
    today: usePageState(select.today),
    zoom: usePageState(select.zoom),
    labelWidth: usePageState(select.labelWidth),
    display: usePageState(select.display),
    selectedTaskId: usePageState(selectOpenTaskId),
    checklistExpansion: usePageState(select.checklistExpansion),
    inboxArea: usePageState(selectInboxArea),
    projectById: usePageState(selectProjectById),
    tagColors: usePageState(selectTagColors),
    scrollKey: usePageState(select.scrollKey),
  };
}
