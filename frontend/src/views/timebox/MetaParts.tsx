import { Fragment, type CSSProperties, type ReactNode } from 'react';
import { statusColors } from '../../model/tables';
import type { Task } from '../../model/types';
import type { DisplayToggles } from '../../prefs/prefs';
import { TagBadge } from '../TagBadge';
import type { TimeboxMeta } from './content';
import { PauseIcon } from '../icons';

/** The parts of a meta line, each in its own span; `afterProject` (a card's tags) follows the project's title. */
export function MetaParts({ items, afterProject }: { items: readonly TimeboxMeta[]; afterProject?: ReactNode }) {
  const project = items.some((item) => item.kind === 'project');
  return (
    <>
      {!project && afterProject}
      {items.map((item) => {
        switch (item.kind) {
          case 'project':
            return (
              <Fragment key="project">
                <span className="tb-meta-project" style={{ '--project-color': item.color } as CSSProperties}>
                  {item.text}
                </span>
                {afterProject}
              </Fragment>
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
      {display.showStatusLabel && task.status === 'in_progress' && <span className="tb-task-dot" style={{ background: statusColors.in_progress }} />}
      {display.showStatusLabel && task.status === 'paused' && (
        <span>
          <PauseIcon />
        </span>
      )}
      {display.showNotesIndicator && task.notes && <span className="tb-card-notes">*</span>}
    </>
  );
}

/** The task's tag badges, with the tags toggle on and tags to show. */
export function TaskTags({
  className,
  task,
  display,
  colors,
}: {
  className: string;
  task: Task;
  display: DisplayToggles;
  colors: ReadonlyMap<string, string>;
}) {
  if (!display.showTags || task.tags.length === 0) return null;
  return (
    <span className={className}>
      {task.tags.map((label) => (
        <TagBadge key={label} label={label} colors={colors} />
      ))}
    </span>
  );
}
