import { useEffect, useRef } from 'react';
import { LOAD_FAILED } from '../../store/ops/load';
import { useOps } from '../../store/pageContext';

/**
 * Shown instead of the application while the first load has failed: an empty Inbox would read as
 * an empty store. It names the store's reason and offers to ask again.
 */
export function LoadFailedScreen({ reason }: { reason: string }) {
  const ops = useOps();
  const retry = useRef<HTMLButtonElement>(null);
  // Enter tries again at once; nothing else on this screen takes the keyboard.
  useEffect(() => retry.current?.focus(), []);
  return (
    <div className="load-failed-screen" role="alert">
      <h1 className="load-failed-title">{LOAD_FAILED}</h1>
      <p className="load-failed-reason">{reason}</p>
      <p className="load-failed-hint">Nothing has been written to your data.</p>
      <button ref={retry} type="button" className="btn-primary load-failed-retry" onClick={() => void ops.load.retryInitial()}>
        Try Again
      </button>
    </div>
  );
}
