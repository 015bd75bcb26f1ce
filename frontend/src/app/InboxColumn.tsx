import type { CSSProperties } from 'react';
import { colorOf } from '../model/tables';
import { INBOX_PROJECT_ID } from '../model/types';
import { useApp } from './AppContext';

/** The Inbox project's column with the cards of its tasks that pass the current filter. */
export function InboxColumn() {
  const { state, derived } = useApp();
  const inbox = derived.lookups.inboxProject;
  if (!inbox || state.prefs.hideInbox) return null;
  const ids = derived.columns?.find((c) => c.projectId === INBOX_PROJECT_ID)?.taskIds ?? [];
  const accent = { '--accent': colorOf(inbox.color) } as CSSProperties;
  return (
    <section className="task-column" data-project-id={INBOX_PROJECT_ID} style={accent}>
      <div className="column-header">
        <div className="column-header-left">
          <span className="column-title">{inbox.title}</span>
        </div>
        <div className="column-header-right">
          <span className="nav-count">{ids.length}</span>
        </div>
      </div>
      <div className="column-body">
        {ids.map((id) => {
          const task = derived.lookups.taskById.get(id);
          return task ? (
            <div key={id} className="task-card" data-task-id={id}>
              <div className="card-body">
                <div className="card-title">{task.title}</div>
              </div>
            </div>
          ) : null;
        })}
      </div>
    </section>
  );
}
