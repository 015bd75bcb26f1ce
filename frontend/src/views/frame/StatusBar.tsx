import type { FocusFilter } from '../../model/tables';
import { selectDayFigures } from '../../store/derived';
import { notSavedText } from '../../store/ops/notices';
import { useOps, usePageState } from '../../store/pageContext';
import type { PageState } from '../../store/state';
import { useHoverProps } from '../hover';

const selectRefusals = (s: PageState) => s.session.refusals;

/** While changes the store refused are on screen: their latest reason, and the way back to what is stored. */
function RefusedMark() {
  const ops = useOps();
  const hoverProps = useHoverProps();
  const refusals = usePageState(selectRefusals);
  if (refusals.length === 0) return null;
  const reason = refusals[refusals.length - 1]!;
  const count = refusals.length === 1 ? '1 change' : `${refusals.length} changes`;
  return (
    <>
      <span className="status-unsaved" role="status" {...hoverProps('Not saved', `${count} could not be saved: ${reason}.`)}>
        {notSavedText(reason)}
      </span>
      <button
        type="button"
        className="status-reload"
        onClick={() => ops.load.requestReload()}
        {...hoverProps('Reload', 'Show what is stored, leaving out the changes that could not be saved.')}
      >
        Reload
      </button>
    </>
  );
}

/** The day's figures at the foot of the page; each figure filters the Task View to its tasks. */
export function StatusBar() {
  const ops = useOps();
  const hoverProps = useHoverProps();
  const { todayDone, todayTotal, overdue, total } = usePageState(selectDayFigures);
  const show = (focus: FocusFilter) => () => {
    ops.navigation.setView('task');
    ops.navigation.selectFocus(focus);
  };
  return (
    <div className="status-bar">
      <div className="status-left">
        <RefusedMark />
      </div>
      <div
        className="status-right"
        {...hoverProps('Status', `Today: ${todayDone} of ${todayTotal} done.\n${overdue} overdue.\n${total} tasks total.`)}
      >
        <span
          role="button"
          className="status-today-link"
          onClick={show('today')}
          {...hoverProps('Today', 'Click to filter to tasks scheduled for today.')}
        >
          Today: {todayDone} of {todayTotal} done
        </span>
        <span className="status-sep">··</span>
        {overdue > 0 && (
          <>
            <span
              role="button"
              className="status-overdue status-overdue-link"
              onClick={show('overdue')}
              {...hoverProps('Overdue', 'Click to filter to overdue tasks.')}
            >
              {overdue} overdue
            </span>
            <span className="status-sep">··</span>
          </>
        )}
        <span role="button" className="status-total-link" onClick={show('anytime')} {...hoverProps('All Tasks', 'Click to show all tasks.')}>
          {total} tasks total
        </span>
      </div>
    </div>
  );
}
