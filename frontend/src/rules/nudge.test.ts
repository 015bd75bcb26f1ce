import { describe, expect, it } from 'vitest';
import { nudgedDates } from './nudge';

describe('nudgedDates', () => {
  it.each([
    [{ when: '2026-03-10', deadline: '2026-03-12' }, 1, { when: '2026-03-11', deadline: '2026-03-13' }],
    [{ when: 'Today', deadline: '2026-03-10' }, 1, { deadline: '2026-03-11' }],
    [{ when: '2026-03-01' }, -1, { when: '2026-02-28' }],
    [{ when: '2026-02-30', deadline: '2026-03-01' }, 1, { deadline: '2026-03-02' }],
    [{ when: 'Today' }, 1, null],
    [{ when: 'Someday' }, -1, null],
    [{ when: 'soon', deadline: 'next week' }, 1, null],
    [{}, 1, null],
  ])('nudging %j by %i gives %j', (dates, step, patch) => {
    expect(nudgedDates(dates, step)).toEqual(patch);
  });
});
