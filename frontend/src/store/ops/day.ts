import { clearPastBlocks as pastBlocksCleared } from '../../rules/timebox/clearing';
import type { OpsContext } from '../context';

export function dayOps(ctx: OpsContext) {
  /** Drops the task blocks of days gone by, locally and in the store; not undoable. */
  const clearPastBlocks = () => {
    const { kept, changes } = pastBlocksCleared(ctx.get().entities.timeBlocks, ctx.get().session.currentDay);
    if (changes.length === 0) return;
    ctx.setBlocks(() => kept);
    for (const change of changes) if (change.kind === 'delete') ctx.send(ctx.api.deleteTimeBlock(change.id));
  };

  /** Takes the day the clock now shows; a new day refreshes every day-bound list. */
  const refreshDay = (day: string) => {
    if (day === ctx.get().session.currentDay) return;
    ctx.update('session', { currentDay: day });
    if (ctx.get().prefs.tbClearDaily) clearPastBlocks();
  };

  return { clearPastBlocks, refreshDay };
}

export type DayOps = ReturnType<typeof dayOps>;
