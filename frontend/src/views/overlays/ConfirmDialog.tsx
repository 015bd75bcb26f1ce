import { useEffect, useRef, type MouseEvent } from 'react';
import type { Confirmation } from '../../store/state';
import type { HoverProps } from '../hover';

interface ConfirmDialogProps {
  confirmation: Confirmation;
  dismiss: () => void;
  hoverProps: HoverProps;
}

/**
 * Asks before a change that cannot wait: a delete, or leaving unsaved edits. While it is shown
 * the window's key handler keeps Tab on its buttons and lets Escape dismiss it. Its buttons explain
 * themselves in the hover pane, not in native tooltips: the window's tooltip stays on screen after
 * the dialog has gone from under a pointer that did not move.
 */
export function ConfirmDialog({ confirmation, dismiss, hoverProps }: ConfirmDialogProps) {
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
              <button type="button" className="btn-secondary" onClick={dismiss} {...hoverProps('Cancel', 'Close the question and change nothing.')}>
                Cancel
              </button>
              <button
                type="button"
                className="danger"
                ref={focused}
                onClick={confirmation.onSave}
                {...hoverProps(
                  confirmation.confirmLabel ?? 'Delete',
                  confirmation.confirmLabel ? 'Go ahead as the question says.' : 'Delete permanently.',
                )}
              >
                {confirmation.confirmLabel ?? 'Delete'}
              </button>
            </>
          ) : (
            <>
              <button type="button" className="danger" onClick={confirmation.onDiscard} {...hoverProps('Discard', 'Discard unsaved changes.')}>
                Discard
              </button>
              <button
                type="button"
                className="btn-primary"
                ref={focused}
                onClick={confirmation.onSave}
                {...hoverProps('Save', 'Save changes before proceeding.')}
              >
                Save
              </button>
            </>
          )}
        </div>
      </div>
    </div>
  );
}
