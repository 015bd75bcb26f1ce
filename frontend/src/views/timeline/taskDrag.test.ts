import { describe, expect, it } from 'vitest';
import { createLocalTaskDrag } from './taskDrag';

describe('local task drag state', () => {
  it('guards clicks only until the event turn ends', () => {
    const pending: (() => void)[] = [];
    const drag = createLocalTaskDrag((run) => pending.push(run));
    expect(drag.clickGuarded()).toBe(false);
    drag.setClickGuard();
    expect(drag.clickGuarded()).toBe(true);
    pending.forEach((run) => run());
    expect(drag.clickGuarded()).toBe(false);
  });
});
