interface FirstRunQuestionProps {
  /** True for "Yes, show me around", false for "No, start fresh". */
  onAnswer: (installSample: boolean) => void;
}

/** Asks on a first start whether to install the sample data; only its two buttons close it. */
export function FirstRunQuestion({ onAnswer }: FirstRunQuestionProps) {
  return (
    <div className="confirm-overlay">
      <div className="first-run-dialog" role="dialog" aria-modal="true" aria-label="Quillmore">
        <img className="about-icon" src="/app-icon.png" alt="Quillmore" />
        <div className="about-name">
          Quillmore<sup className="brand-tm">™</sup>
        </div>
        <div className="first-run-message">Would you like to start with sample projects and tasks to explore the app?</div>
        <div className="first-run-actions">
          {/* Focused so that the question can be answered from the keyboard as well. */}
          <button type="button" className="btn-primary" autoFocus onClick={() => onAnswer(true)}>
            Yes, show me around
          </button>
          <button type="button" className="btn-secondary" onClick={() => onAnswer(false)}>
            No, start fresh
          </button>
        </div>
      </div>
    </div>
  );
}
