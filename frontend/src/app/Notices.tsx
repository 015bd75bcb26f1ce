import { useApp } from './AppContext';

export function Notices() {
  const { state, ops } = useApp();
  if (state.notices.length === 0) return null;
  return (
    <div className="toast-container">
      {state.notices.map((notice) => (
        <div key={notice.id} className="toast" role="status">
          <span>{notice.message}</span>
          <button type="button" className="toast-close" onClick={() => ops.dismissNotice(notice.id)}>
            ×
          </button>
        </div>
      ))}
    </div>
  );
}
