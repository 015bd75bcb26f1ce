import type { ReactNode } from 'react';
import { actionNamed, type ControlActionName } from '../../actions/registry';
import { usePerform } from '../../actions/usePerform';
import { shownView, type View } from '../../prefs/prefs';
import { usePageState } from '../../store/pageContext';
import type { PageState } from '../../store/state';
import { useHoverProps } from '../hover';

interface ViewButton {
  view: View;
  action: ControlActionName;
  help: string;
  icon: ReactNode;
}

const icon = (children: ReactNode) => (
  <svg width="14" height="14" viewBox="0 0 14 14" fill="none" stroke="currentColor" strokeWidth="1.5" aria-hidden="true">
    {children}
  </svg>
);

const buttons: readonly ViewButton[] = [
  {
    view: 'task',
    action: 'showTaskView',
    help: 'Organize tasks in columns grouped by project.\nPress Tab to toggle views.',
    icon: icon(
      <>
        <line x1="3" y1="2" x2="3" y2="12" />
        <line x1="7" y1="2" x2="7" y2="12" />
        <line x1="11" y1="2" x2="11" y2="12" />
      </>,
    ),
  },
  {
    view: 'timeline',
    action: 'showTimelineView',
    help: 'See tasks on a calendar timeline with deadlines and date ranges.\nPress Tab to toggle views.',
    icon: icon(
      <>
        <line x1="2" y1="3" x2="12" y2="3" />
        <line x1="2" y1="7" x2="12" y2="7" />
        <line x1="2" y1="11" x2="12" y2="11" />
      </>,
    ),
  },
  {
    view: 'timebox',
    action: 'showTimeboxView',
    help: 'Daily schedule for time-blocking tasks.\nDrag tasks into 30-minute slots.\nPress Tab to toggle views.',
    icon: icon(
      <>
        <circle cx="7" cy="7" r="5.5" />
        <polyline points="7,4 7,7 9.5,8.5" />
      </>,
    ),
  },
];

const selectView = (s: PageState) => s.navigation.view;
const selectPrefs = (s: PageState) => s.prefs;

/** A button per view the settings show, each running its view action. */
export function ViewSwitcher() {
  const perform = usePerform();
  const hoverProps = useHoverProps();
  const view = usePageState(selectView);
  const prefs = usePageState(selectPrefs);
  const shown = buttons.filter((b) => shownView(b.view, prefs) === b.view);
  return (
    <div className="view-toggle">
      {shown.map((b) => {
        const { label } = actionNamed(b.action);
        return (
          <button
            key={b.view}
            type="button"
            className={b.view === view ? 'vt-btn active' : 'vt-btn'}
            title={label}
            onClick={() => perform(b.action)}
            {...hoverProps(label, b.help)}
          >
            {b.icon}
          </button>
        );
      })}
    </div>
  );
}
