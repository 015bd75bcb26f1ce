import type { OpsContext } from '../context';

/** The Task View's own state. */
export function taskViewOps(ctx: OpsContext) {
  const toggleCardExpanded = (taskId: string) =>
    ctx.update('taskView', (v) => {
      const expandedCards = new Set(v.expandedCards);
      if (!expandedCards.delete(taskId)) expandedCards.add(taskId);
      return { expandedCards };
    });

  return { toggleCardExpanded };
}
