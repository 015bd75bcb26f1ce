// Icons drawn rather than typed: their characters have no glyph in the base fonts of a Linux
// desktop and would show as a missing-glyph box. Sized in em, so they follow the text around them.

const iconProps = { width: '1em', height: '1em', viewBox: '0 0 14 14', 'aria-hidden': true } as const;

/** A price tag, for the Tags row. */
export function TagIcon() {
  return (
    <svg {...iconProps} fill="none" stroke="currentColor" strokeWidth="1.4" strokeLinejoin="round">
      <path d="M1.5 2.5v4l6 6 5-5-6-6h-4z" />
      <circle cx="4.5" cy="4.5" r="1" fill="currentColor" stroke="none" />
    </svg>
  );
}

/** Two bars, the mark of a paused task. */
export function PauseIcon() {
  return (
    <svg {...iconProps} fill="currentColor">
      <rect x="3" y="2" width="3" height="10" rx="0.5" />
      <rect x="8" y="2" width="3" height="10" rx="0.5" />
    </svg>
  );
}
