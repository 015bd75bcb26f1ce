import type { FocusFilter } from '../../model/tables';
import { selectDayFigures } from '../../store/derived';
import { useOps, usePageState } from '../../store/pageContext';
import { useHoverProps } from '../hover';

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
      <div className="status-left" />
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
