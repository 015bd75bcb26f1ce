import type { OpsContext } from '../context';

export function dayOps(ctx: OpsContext) {
  /** Drops the task blocks of days gone by, locally and in the store; not undoable. */
  const clearPastBlocks = () => {
    const today = ctx.get().session.currentDay;
    const past = ctx.get().entities.timeBlocks.filter((b) => b.taskId && b.date && b.date < today);
    if (past.length === 0) return;
    const ids = new Set(past.map((b) => b.id));
    ctx.setBlocks((blocks) => blocks.filter((b) => !ids.has(b.id)));
    for (const block of past) ctx.send(ctx.api.deleteTimeBlock(block.id));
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
