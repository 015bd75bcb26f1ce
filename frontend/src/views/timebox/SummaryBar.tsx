import { summaryText, type TimeboxSummary } from '../../rules/timebox/summary';

/** Planned and free time of the day, with a bar that fills as the day does. */
export function SummaryBar({ summary }: { summary: TimeboxSummary }) {
  return (
    <div className="tb-summary-bar">
      <span className="tb-summary-text">{summaryText(summary)}</span>
      <div className="tb-summary-progress">
        <div className={summary.overcommitted ? 'tb-summary-fill tb-summary-over' : 'tb-summary-fill'} style={{ width: `${summary.percent}%` }} />
      </div>
    </div>
  );
}
