import { selectTagColors } from '../../store/derived';
import { usePageState } from '../../store/pageContext';
import type { PageState } from '../../store/state';
import { DetailPanel } from '../detail/DetailPanel';
import { InfoView } from '../detail/InfoView';

const selectHoverInfo = (s: PageState) => s.shown.hoverInfo;
const selectSidebarWidth = (s: PageState) => s.prefs.sidebarWidth;
const selectSidebarCollapsed = (s: PageState) => s.prefs.sidebarCollapsed;

/** The hover-help pane under the sidebar, and the detail panel beside it. */
export function BottomSection() {
  const info = usePageState(selectHoverInfo);
  const width = usePageState(selectSidebarWidth);
  const collapsed = usePageState(selectSidebarCollapsed);
  const tagColors = usePageState(selectTagColors);
  return (
    <div className="bottom-section">
      <InfoView info={info} width={width} collapsed={collapsed} tagColors={tagColors} />
      <DetailPanel />
    </div>
  );
}
