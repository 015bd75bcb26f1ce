import { memo, type KeyboardEvent, type MouseEvent } from 'react';
import type { Task } from '../../model/types';
import type { DisplayToggles } from '../../prefs/prefs';
import { taskHoverText } from '../../rules/days';
import { PauseIcon } from '../icons';
import { TagBadge } from '../TagBadge';
import { usePage } from '../../store/pageContext';
import { clickGuarded, endTaskDrag, startTaskDrag } from '../dnd/dragState';
import { tagDropTarget } from '../dnd/tagDrop';
import { useHoverProps } from '../hover';
import { cardClassName, cardMeta, cardTags, isTaskOverdue } from './cardContent';

export interface TaskCardProps {
  task: Task;
  selected: boolean;
  expanded: boolean;
  display: DisplayToggles;
  today: string;
  tagColors: ReadonlyMap<string, string>;
}

const stop = (event: MouseEvent) => event.stopPropagation();

/** One task in a column. Every prop is a value or a stable reference, so an unchanged task is not drawn again. */
export const TaskCard = memo(function TaskCard({ task, selected, expanded, display, today, tagColors }: TaskCardProps) {
  const page = usePage();
  const { ops } = page;
  const hoverProps = useHoverProps();
  const overdue = isTaskOverdue(task, today);
  // The click a browser may send with a completed drop opens nothing.
  const open = () => {
    if (!clickGuarded()) ops.panel.open({ type: 'task', mode: 'view', id: task.id });
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'Enter' && event.target === event.currentTarget) open();
  };
  const tags = display.showTags ? cardTags(task) : { shown: [], more: 0 };
  const meta = cardMeta(task, display, today);
  const showExpanded = expanded && task.checklist.length > 0;
  const notes = display.showNotesIndicator && !!task.notes;
  const indicators = task.status === 'in_progress' || task.status === 'paused' || notes;

  return (
    <div
      className={cardClassName(task, selected, expanded)}
      // The accent comes from the column, which sets the same colour; an inline style per card
      // would make the browser work out every card's style on its own.
      // A group, not a button: the card holds buttons and check boxes of its own.
      role="group"
      aria-label={task.title}
      tabIndex={0}
      data-task-id={task.id}
      onClick={open}
      onKeyDown={onKeyDown}
      onContextMenu={(event) => {
        event.preventDefault();
        ops.dialogs.openContextMenu({ x: event.clientX, y: event.clientY, taskId: task.id });
      }}
      draggable
      onDragStart={(event) => startTaskDrag(event, task.id)}
      onDragEnd={() => endTaskDrag()}
      {...tagDropTarget(task.id, ops.tasks.addTag)}
      // The hover text is built only when it is needed: dates are costly to format for every card.
      onMouseEnter={() => hoverProps(task.title, taskHoverText(task, overdue, today), task.tags).onMouseEnter()}
      onMouseLeave={() => ops.hover.set(null)}
    >
      <div className="card-body">
        <div className={task.status === 'completed' ? 'card-title strikethrough' : 'card-title'}>{task.title}</div>
        {tags.shown.length > 0 && (
          <div className="card-tags-row">
            {tags.shown.map((label) => (
              <TagBadge key={label} label={label} colors={tagColors} />
            ))}
            {tags.more > 0 && <span className="tag-badge tag-badge-more">+{tags.more}</span>}
          </div>
        )}
        {meta.length > 0 && (
          <div className="card-meta">
            {meta.map((item) => {
              switch (item.kind) {
                case 'when':
                  return (
                    <span key="when" className="card-date">
                      {item.text}
                    </span>
                  );
                case 'due':
                  return (
                    <span key="due" className={item.overdue ? 'card-date overdue' : 'card-date'}>
                      {item.text}
                    </span>
                  );
                case 'done':
                  return (
                    <span key="done" className="card-done-label">
                      ✓ Done
                    </span>
                  );
                case 'checklist':
                  return (
                    <button
                      key="checklist"
                      type="button"
                      className="card-checklist card-checklist-toggle"
                      onClick={(event) => {
                        event.stopPropagation();
                        ops.taskView.toggleCardExpanded(task.id);
                      }}
                      {...hoverProps('Checklist', `${item.done}/${item.total} items complete. Click to ${expanded ? 'collapse' : 'expand'}.`)}
                    >
                      <span className={expanded ? 'card-checklist-chevron expanded' : 'card-checklist-chevron'}>▶</span>{' '}
                      {`${item.done}/${item.total}`}
                    </button>
                  );
              }
            })}
          </div>
        )}
        {showExpanded && (
          <div className="card-checklist-expanded" onClick={stop} draggable={false} onDragStart={(e) => e.preventDefault()}>
            {task.checklist.map((entry) => (
              // Not a label: a click on the text must not tick the item.
              <div key={entry.id} className="card-checklist-row">
                <input type="checkbox" aria-label={entry.text} checked={entry.done} onChange={() => ops.checklist.toggle(task.id, entry.id)} />
                <span className={entry.done ? 'strikethrough' : undefined}>{entry.text}</span>
              </div>
            ))}
          </div>
        )}
      </div>
      {indicators && (
        <div className="card-indicators">
          {task.status === 'in_progress' && <span className="card-active-dot" />}
          {task.status === 'paused' && (
            <span className="card-pause-icon">
              <PauseIcon />
            </span>
          )}
          {notes && (
            <span className="card-notes-indicator" {...hoverProps('Notes', task.notes ?? '')}>
              *
            </span>
          )}
        </div>
      )}
    </div>
  );
});
