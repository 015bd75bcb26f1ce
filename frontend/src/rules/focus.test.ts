import { afterEach, describe, expect, it } from 'vitest';
import { resetSystemLocale, setSystemLocale } from './days';
import type { Task } from '../model/types';
import { INBOX_PROJECT_ID } from '../model/types';
import { makeTask } from '../testing/fixtures';
import { passesFilter, scheduleGroupLabel, type FilterInput } from './focus';
import { focusFilterKeys, type FocusFilter } from '../model/tables';

const SUNDAY = '2026-03-08';
const WEDNESDAY = '2026-03-04';

describe('schedule group label', () => {
  afterEach(resetSystemLocale);

  it.each<[string, Partial<Task>, string, string]>([
    ['an Inbox task, whatever its dates', { projectId: INBOX_PROJECT_ID, deadline: '2026-01-01' }, WEDNESDAY, 'Inbox'],
    ['"Today" with a past deadline', { when: 'Today', deadline: '2026-03-01' }, WEDNESDAY, 'Overdue'],
    ['"Today"', { when: 'Today' }, WEDNESDAY, 'Today'],
    ['a when day in the past', { when: '2026-02-20' }, WEDNESDAY, 'Today'],
    ['a deadline of today alone', { deadline: WEDNESDAY }, WEDNESDAY, 'Today'],
    ['no dates', {}, WEDNESDAY, 'Someday'],
    ['tomorrow', { when: '2026-03-05' }, WEDNESDAY, 'Tomorrow'],
    ['the coming Sunday', { when: SUNDAY }, WEDNESDAY, 'This Week'],
    ['the Monday after', { when: '2026-03-09' }, WEDNESDAY, 'Later This Month'],
    ['a deadline later in the month', { deadline: '2026-03-30' }, WEDNESDAY, 'Later This Month'],
    ['on a Sunday, the next Saturday', { when: '2026-03-14' }, SUNDAY, 'This Week'],
    ['on a Sunday, the Sunday a week later', { when: '2026-03-15' }, SUNDAY, 'This Week'],
    ['on a Sunday, the Monday after that', { when: '2026-03-16' }, SUNDAY, 'Later This Month'],
    ['next month', { when: '2026-04-02' }, WEDNESDAY, 'April'],
    ['next year', { deadline: '2027-02-02' }, WEDNESDAY, 'February 2027'],
  ])('%s', (_name, fields, today, label) => {
    setSystemLocale('en-US');
    expect(scheduleGroupLabel(makeTask(fields), today)).toBe(label);
  });
});

describe('filter predicate', () => {
  const D = WEDNESDAY;
  const input = (focus: FocusFilter, more: Partial<FilterInput> = {}): FilterInput => ({
    focus,
    today: D,
    areaOfProject: (id) => ({ p1: 'a1', p2: 'a2' })[id],
    ...more,
  });
  const shownUnder = (task: Task, more: Partial<FilterInput> = {}) => focusFilterKeys.filter((key) => passesFilter(task, input(key, more)));

  it.each<[string, Partial<Task>, FocusFilter[]]>([
    ['an open task without dates', {}, ['anytime', 'someday']],
    ['"Today"', { when: 'Today' }, ['today', 'anytime']],
    ['a deadline of today with no when', { deadline: D }, ['today', 'anytime']],
    ['a future when', { when: '2026-03-10' }, ['upcoming', 'anytime']],
    ['a future deadline', { deadline: '2026-03-10' }, ['upcoming', 'anytime']],
    ['a past deadline', { deadline: '2026-03-01' }, ['anytime', 'overdue']],
    ['in progress', { status: 'in_progress' }, ['anytime', 'someday', 'in_progress']],
    ['paused', { status: 'paused', when: 'Today' }, ['today', 'anytime', 'in_progress']],
    ['completed', { status: 'completed', when: 'Today' }, ['logbook']],
    ['cancelled with a past deadline', { status: 'cancelled', deadline: '2026-03-01' }, ['logbook']],
  ])('%s', (_name, fields, expected) => {
    expect(shownUnder(makeTask(fields))).toEqual(expected);
  });

  it('lists an open Inbox task under every filter but Logbook, even with a project or area selected', () => {
    const task = makeTask({ projectId: INBOX_PROJECT_ID });
    const all = focusFilterKeys.filter((k) => k !== 'logbook');
    expect(shownUnder(task)).toEqual(all);
    expect(shownUnder(task, { projectId: 'p1', areaId: 'a1' })).toEqual(all);
  });

  it('still asks an Inbox task for the tag filter', () => {
    expect(shownUnder(makeTask({ projectId: INBOX_PROJECT_ID }), { tag: 'urgent' })).toEqual([]);
    expect(shownUnder(makeTask({ projectId: INBOX_PROJECT_ID, tags: ['urgent'] }), { tag: 'urgent' })).toHaveLength(6);
  });

  it('treats a finished Inbox task like any other', () => {
    const done = makeTask({ projectId: INBOX_PROJECT_ID, status: 'completed' });
    expect(shownUnder(done)).toEqual(['logbook']);
    expect(shownUnder(done, { projectId: 'p1' })).toEqual([]);
  });

  it('narrows other tasks by tag, project and area', () => {
    const task = makeTask({ projectId: 'p1', tags: ['design'] });
    expect(passesFilter(task, input('anytime', { tag: 'design' }))).toBe(true);
    expect(passesFilter(task, input('anytime', { tag: 'urgent' }))).toBe(false);
    expect(passesFilter(task, input('anytime', { projectId: 'p2' }))).toBe(false);
    expect(passesFilter(task, input('anytime', { areaId: 'a1' }))).toBe(true);
    expect(passesFilter(task, input('anytime', { areaId: 'a2' }))).toBe(false);
  });
});
