import { useEffect, useRef, type MouseEvent } from 'react';
import type { Confirmation } from '../../store/state';

interface ConfirmDialogProps {
  confirmation: Confirmation;
  dismiss: () => void;
}

/**
 * Asks before a change that cannot wait: a delete, or leaving unsaved edits. While it is shown
 * the window's key handler keeps Tab on its buttons and lets Escape dismiss it.
 */
export function ConfirmDialog({ confirmation, dismiss }: ConfirmDialogProps) {
  const focused = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    focused.current?.focus();
  }, [confirmation]);

  const onOverlayClick = (event: MouseEvent) => {
    if (event.target === event.currentTarget) dismiss();
  };

  const isDelete = confirmation.variant === 'delete';
  return (
    <div className="confirm-overlay" role="dialog" aria-modal="true" aria-label="Confirmation" onClick={onOverlayClick}>
      <div className="confirm-dialog">
        <div className="confirm-message">{confirmation.message}</div>
        <div className="confirm-actions">
          {isDelete ? (
            <>
              <button type="button" className="btn-secondary" title="Cancel" onClick={dismiss}>
                Cancel
              </button>
              <button
                type="button"
                className="danger"
                ref={focused}
                title={confirmation.confirmLabel ?? 'Delete permanently'}
                onClick={confirmation.onSave}
              >
                {confirmation.confirmLabel ?? 'Delete'}
              </button>
            </>
          ) : (
            <>
              <button type="button" className="danger" title="Discard unsaved changes" onClick={confirmation.onDiscard}>
                Discard
              </button>
              <button type="button" className="btn-primary" ref={focused} title="Save changes before proceeding" onClick={confirmation.onSave}>
                Save
              </button>
            </>
          )}
        </div>
      </div>
    </div>
  );
}
