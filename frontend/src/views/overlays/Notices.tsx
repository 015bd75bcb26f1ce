import { useOps, usePageState } from '../../store/pageContext';
import type { PageState } from '../../store/state';
import { useHoverProps } from '../hover';

const selectNotices = (s: PageState) => s.shown.notices;

export function Notices() {
  const notices = usePageState(selectNotices);
  const ops = useOps();
  const hoverProps = useHoverProps();
  if (notices.length === 0) return null;
  return (
    <div className="toast-container">
      {notices.map((notice) => (
        <div key={notice.id} className="toast" role="status">
          <span>{notice.message}</span>
          <button
            type="button"
            className="toast-close"
            aria-label="Dismiss"
            onClick={() => {
              ops.notices.dismiss(notice.id);
              // The button goes with its notice, so no mouse-leave will clear its help.
              ops.hover.set(null);
            }}
            {...hoverProps('Dismiss', 'Close this notification.')}
          >
            ×
          </button>
        </div>
      ))}
    </div>
  );
}
