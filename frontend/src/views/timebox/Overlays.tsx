import type { DropPreview as Preview } from '../../rules/timebox/drops';
import { nowLineTop } from '../../rules/timebox/nowLine';
import type { Grid } from '../../rules/timebox/slots';
import { summaryText, type TimeboxSummary } from '../../rules/timebox/summary';

/** Where the dragged task or block would land, and from when to when. */
export function DropPreview({ preview, slotHeight }: { preview: Preview; slotHeight: number }) {
  return (
    <div className="tb-drop-preview" style={{ top: preview.index * slotHeight, height: preview.slots * slotHeight }}>
      {preview.label}
    </div>
  );
}

/** The current time across the grid, drawn only inside the shown hours. */
export function NowLine({ nowMinute, grid, slotHeight }: { nowMinute: number; grid: Grid; slotHeight: number }) {
  const top = nowLineTop(nowMinute, grid, slotHeight);
  if (top === null) return null;
  return (
    <div className="tb-now-line" style={{ top }}>
      <div className="tb-now-dot" />
    </div>
  );
}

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
