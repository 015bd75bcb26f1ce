import { APP_VERSION } from '../../rules/feedbackMail';
import { DialogOverlay } from './DialogOverlay';

export function AboutDialog({ onClose }: { onClose: () => void }) {
  return (
    <DialogOverlay className="about-modal" label="About Quillmore" onClose={onClose}>
      <img className="about-icon" src="/app-icon.png" alt="Quillmore" />
      <div className="about-name">
        Quillmore<sup className="brand-tm">™</sup>
      </div>
      <div className="about-version">Version {APP_VERSION}</div>
      <div className="about-copyright">© 2026 Quillmore. A planner for your own work.</div>
    </DialogOverlay>
  );
}
