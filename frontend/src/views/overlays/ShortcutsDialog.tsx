import type { ShortcutGroup } from '../../actions/shortcuts';
import { DialogOverlay } from './DialogOverlay';

/** Lists the shortcuts as the action registry gives them, so it shows what the keys do. */
export function ShortcutsDialog({ groups, onClose }: { groups: readonly ShortcutGroup[]; onClose: () => void }) {
  return (
    <DialogOverlay className="shortcuts-modal" label="Keyboard Shortcuts" onClose={onClose}>
      <div className="shortcuts-header">
        <span className="shortcuts-title">Keyboard Shortcuts</span>
        <button type="button" className="shortcuts-close" aria-label="Close" onClick={onClose}>
          ×
        </button>
      </div>
      {/* Focusable, so the keyboard can scroll a list longer than the dialog. */}
      <div className="shortcuts-body" role="region" aria-label="Shortcut list" tabIndex={0}>
        {groups.map((group) => (
          <section key={group.label}>
            <div className="shortcuts-category-label">{group.label}</div>
            {group.shortcuts.map((shortcut) => (
              <div key={shortcut.description} className="shortcuts-row">
                <span className="shortcuts-keys">
                  {shortcut.keys.map((key, i) => (
                    <kbd key={i}>{key}</kbd>
                  ))}
                </span>
                <span className="shortcuts-desc">{shortcut.description}</span>
              </div>
            ))}
          </section>
        ))}
      </div>
    </DialogOverlay>
  );
}
