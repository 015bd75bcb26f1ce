import { useOps, usePageState } from '../../store/pageContext';
import type { PageState } from '../../store/state';

const selectNotices = (s: PageState) => s.overlays.notices;

export function Notices() {
  const notices = usePageState(selectNotices);
  const ops = useOps();
  if (notices.length === 0) return null;
  return (
    <div className="toast-container">
      {notices.map((notice) => (
        <div key={notice.id} className="toast" role="status">
          <span>{notice.message}</span>
          <button type="button" className="toast-close" onClick={() => ops.notices.dismiss(notice.id)}>
            ×
          </button>
        </div>
      ))}
    </div>
  );
}
