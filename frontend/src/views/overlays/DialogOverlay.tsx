import { useEffect, useRef, type MouseEvent, type ReactNode } from 'react';

interface DialogOverlayProps {
  /** The dialog's own class, such as `about-modal`. */
  className: string;
  label: string;
  onClose: () => void;
  children: ReactNode;
}

/**
 * A dialog over the page that closes on a click beside it or on Escape. It takes the focus when it
 * opens; while it is shown the window's key handler keeps Tab among its controls.
 */
export function DialogOverlay({ className, label, onClose, children }: DialogOverlayProps) {
  const dialog = useRef<HTMLDivElement>(null);
  useEffect(() => dialog.current?.focus(), []);
  const onOverlayClick = (event: MouseEvent) => {
    if (event.target === event.currentTarget) onClose();
  };
  return (
    <div className="confirm-overlay" onClick={onOverlayClick}>
      <div ref={dialog} className={className} role="dialog" aria-modal="true" aria-label={label} tabIndex={-1}>
        {children}
      </div>
    </div>
  );
}
