import { useEffect, useRef, type KeyboardEvent, type MouseEvent, type ReactNode } from 'react';

interface DialogOverlayProps {
  /** The dialog's own class, such as `about-modal`. */
  className: string;
  label: string;
  onClose: () => void;
  children: ReactNode;
}

/**
 * A dialog over the page that closes on a click beside it or on Escape. It takes the focus when it
 * opens so that Escape reaches it first, and keeps that key from the window's own handler.
 */
export function DialogOverlay({ className, label, onClose, children }: DialogOverlayProps) {
  const dialog = useRef<HTMLDivElement>(null);
  useEffect(() => dialog.current?.focus(), []);
  const onOverlayClick = (event: MouseEvent) => {
    if (event.target === event.currentTarget) onClose();
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key !== 'Escape') return;
    event.preventDefault();
    event.stopPropagation();
    onClose();
  };
  return (
    <div className="confirm-overlay" onClick={onOverlayClick} onKeyDown={onKeyDown}>
      <div ref={dialog} className={className} role="dialog" aria-modal="true" aria-label={label} tabIndex={-1}>
        {children}
      </div>
    </div>
  );
}
