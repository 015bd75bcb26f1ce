import type { DropPreview as Preview } from '../../rules/timebox/drops';
import { nowLineTop } from '../../rules/timebox/nowLine';
import type { Grid } from '../../rules/timebox/slots';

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
