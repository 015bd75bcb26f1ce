import { describe, expect, it } from 'vitest';
import type { TagDef } from '../model/types';
import { addTag, labelsAfterSave, planTagSave, tagListProblem, workingTags, type TagEntry } from './tagEdits';

const opened: TagDef[] = [
  { id: 't1', label: 'urgent', color: '#ff6b5c', sortOrder: 0 },
  { id: 't2', label: 'home', color: '#f5b34c', sortOrder: 1 },
  { id: 't3', label: 'later', color: '#40e0cf', sortOrder: 2 },
];

describe('planTagSave', () => {
  it('maps the renames, names the labels removed in the panel, and lists the entries without bookkeeping', () => {
    const entries = workingTags(opened);
    entries[0] = { ...entries[0]!, label: 'critical' };
    entries.splice(2, 1);
    entries.push({ label: 'focus', color: '#b07cff', origLabel: '' });
    expect(planTagSave(opened, entries)).toEqual({
      ok: true,
      renames: new Map([['urgent', 'critical']]),
      removals: new Set(['later']),
      list: [
        { id: 't1', label: 'critical', color: '#ff6b5c', sortOrder: 0 },
        { id: 't2', label: 'home', color: '#f5b34c', sortOrder: 1 },
        { label: 'focus', color: '#b07cff' },
      ],
    });
  });

  it('counts a renamed and then removed tag as the removal of its first label', () => {
    const entries = workingTags(opened).filter((e) => e.origLabel !== 'home');
    expect(planTagSave(opened, entries)).toMatchObject({ ok: true, renames: new Map(), removals: new Set(['home']) });
  });

  it('recolouring alone changes only the list', () => {
    const entries = workingTags(opened).map((e) => ({ ...e, color: '#6c8bff' }));
    expect(planTagSave(opened, entries)).toMatchObject({ ok: true, renames: new Map(), removals: new Set() });
  });

  it.each([
    ['an emptied label', '', 'Tag 2 has an empty label.'],
    ['a label of blanks', '   ', 'Tag 2 has an empty label.'],
    ['a rename onto another label', 'urgent', 'The tag "urgent" appears more than once.'],
    ['a repeat that differs only in case', 'URGENT', 'The tag "urgent" appears more than once.'],
  ])('refuses %s before anything is sent', (_label, edited, message) => {
    const entries = workingTags(opened).map((e) => (e.origLabel === 'home' ? { ...e, label: edited } : e));
    expect(planTagSave(opened, entries)).toEqual({ ok: false, message });
  });

  it('finds no problem in a sound list', () => {
    expect(tagListProblem(opened)).toBeUndefined();
  });
});

describe('labelsAfterSave', () => {
  /** The working list after `edit`, saved: each task's labels afterwards. */
  const saved = (edit: (entries: TagEntry[]) => TagEntry[], tasks: string[][]) => {
    const plan = planTagSave(opened, edit(workingTags(opened)));
    if (!plan.ok) throw new Error(plan.message);
    return tasks.map((tags) => labelsAfterSave(tags, plan));
  };
  const relabel = (from: string, to: string) => (entries: TagEntry[]) => entries.map((e) => (e.label === from ? { ...e, label: to } : e));

  it.each([
    {
      name: 'a swap through a spare label',
      edit: (e: TagEntry[]) => relabel('tmp', 'home')(relabel('home', 'urgent')(relabel('urgent', 'tmp')(e))),
      tasks: [['urgent'], ['home'], ['urgent', 'home', 'later']],
      after: [['home'], ['urgent'], ['home', 'urgent', 'later']],
    },
    {
      name: 'a cycle of three',
      edit: (e: TagEntry[]) => e.map((x) => ({ ...x, label: { urgent: 'home', home: 'later', later: 'urgent' }[x.origLabel]! })),
      tasks: [['urgent'], ['home'], ['later']],
      after: [['home'], ['later'], ['urgent']],
    },
    {
      name: 'a delete, then the label reused by a rename',
      edit: (e: TagEntry[]) => relabel('urgent', 'home')(e.filter((x) => x.label !== 'home')),
      tasks: [['urgent'], ['home'], ['home', 'urgent'], ['urgent', 'home', 'later']],
      after: [['home'], [], ['home'], ['home', 'later']],
    },
    {
      name: 'a delete, then the label reused by a new tag',
      edit: (e: TagEntry[]) => [...e.filter((x) => x.label !== 'later'), { label: 'later', color: '#6c8bff', origLabel: '' }],
      tasks: [['later', 'home']],
      after: [['home']],
    },
    {
      name: 'a rename, then the old label reused by a rename of another',
      edit: (e: TagEntry[]) => relabel('home', 'urgent')(relabel('urgent', 'critical')(e)),
      tasks: [['urgent'], ['home'], ['home', 'urgent']],
      after: [['critical'], ['urgent'], ['urgent', 'critical']],
    },
    {
      name: 'a delete alone, beside labels no tag defines',
      edit: (e: TagEntry[]) => e.filter((x) => x.label !== 'later'),
      tasks: [['later', 'stray'], ['home']],
      after: [['stray'], ['home']],
    },
  ])('keeps every label through $name', ({ edit, tasks, after }) => {
    expect(saved(edit, tasks)).toEqual(after);
  });
});

describe('addTag', () => {
  const four = workingTags(opened).concat([{ label: 'work', color: '#b7ea39', origLabel: '' }]);
  it('appends a trimmed label and picks the palette colour for the next one', () => {
    expect(addTag(four, ' focus ', '#ff6b5c')).toEqual({
      entries: [...four, { label: 'focus', color: '#ff6b5c', origLabel: '' }],
      nextColor: '#b07cff',
    });
  });
  it.each([
    ['focus exists', 'home'],
    ['with a blank before it', ' home'],
    ['empty', '   '],
  ])('refuses a label that is %s', (_l, typed) => {
    expect(addTag(four, typed, '#ff6b5c')).toBeUndefined();
  });
});
