import { useEffect, useRef, type KeyboardEvent, type MouseEvent } from 'react';
import type { Confirmation } from '../../store/state';

interface ConfirmDialogProps {
  confirmation: Confirmation;
  dismiss: () => void;
}

/** Asks before a change that cannot wait: a delete, or leaving unsaved edits. */
export function ConfirmDialog({ confirmation, dismiss }: ConfirmDialogProps) {
  const dialog = useRef<HTMLDivElement>(null);
  const focused = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    focused.current?.focus();
  }, [confirmation]);

  const onOverlayClick = (event: MouseEvent) => {
    if (event.target === event.currentTarget) dismiss();
  };

  // Escape dismisses; Tab cycles through the dialog's own buttons only.
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      dismiss();
      return;
    }
    if (event.key !== 'Tab') return;
    const buttons = [...(dialog.current?.querySelectorAll('button') ?? [])];
    if (buttons.length === 0) return;
    const first = buttons[0]!;
    const last = buttons[buttons.length - 1]!;
    if (!event.shiftKey && document.activeElement === last) {
      event.preventDefault();
      first.focus();
    } else if (event.shiftKey && document.activeElement === first) {
      event.preventDefault();
      last.focus();
    }
  };

  const isDelete = confirmation.variant === 'delete';
  return (
    <div className="confirm-overlay" role="dialog" aria-modal="true" aria-label="Confirmation" onClick={onOverlayClick} onKeyDown={onKeyDown}>
      <div className="confirm-dialog" ref={dialog}>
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
