import { statusColors } from '../../model/tables';
import type { Task } from '../../model/types';
import type { DisplayToggles } from '../../prefs/prefs';
import type { TimeboxMeta } from './content';

/** The parts of a meta line, each in its own span. */
export function MetaParts({ items }: { items: readonly TimeboxMeta[] }) {
  return (
    <>
      {items.map((item) => {
        switch (item.kind) {
          case 'project':
            return (
              <span key="project" style={{ color: item.color }}>
                {item.text}
              </span>
            );
          case 'due':
            return (
              <span key="due" className={item.overdue ? 'tb-meta-overdue' : undefined}>
                {item.text}
              </span>
            );
          default:
            return <span key={item.kind}>{item.text}</span>;
        }
      })}
    </>
  );
}

/** The status dot or pause sign (with the status toggle) and the notes mark (with the notes toggle). */
export function StatusMarks({ task, display }: { task: Task; display: DisplayToggles }) {
  return (
    <>
      {display.showStatusLabel && task.status === 'in_progress' && (
        <span className="tb-task-dot" style={{ background: statusColors.in_progress }} />
      )}
      {display.showStatusLabel && task.status === 'paused' && <span>⏸</span>}
      {display.showNotesIndicator && task.notes && <span className="tb-card-notes">*</span>}
    </>
  );
}
