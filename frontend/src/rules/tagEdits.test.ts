import { describe, expect, it } from 'vitest';
import type { TagDef } from '../model/types';
import { addTag, planTagSave, tagListProblem, workingTags } from './tagEdits';

const opened: TagDef[] = [
  { id: 't1', label: 'urgent', color: '#ff6b5c', sortOrder: 0 },
  { id: 't2', label: 'home', color: '#f5b34c', sortOrder: 1 },
  { id: 't3', label: 'later', color: '#40e0cf', sortOrder: 2 },
];

describe('planTagSave', () => {
  it('renames, then removes what was taken out, then lists the entries without bookkeeping', () => {
    const entries = workingTags(opened);
    entries[0] = { ...entries[0]!, label: 'critical' };
    entries.splice(2, 1);
    entries.push({ label: 'focus', color: '#b07cff', origLabel: '' });
    expect(planTagSave(opened, entries)).toEqual({
      ok: true,
      renames: [{ from: 'urgent', to: 'critical' }],
      removals: ['later'],
      list: [
        { id: 't1', label: 'critical', color: '#ff6b5c', sortOrder: 0 },
        { id: 't2', label: 'home', color: '#f5b34c', sortOrder: 1 },
        { label: 'focus', color: '#b07cff' },
      ],
    });
  });

  it('counts a renamed and then removed tag as the removal of its first label', () => {
    const entries = workingTags(opened).filter((e) => e.origLabel !== 'home');
    expect(planTagSave(opened, entries)).toMatchObject({ ok: true, renames: [], removals: ['home'] });
  });

  it('recolouring alone changes only the list', () => {
    const entries = workingTags(opened).map((e) => ({ ...e, color: '#6c8bff' }));
    expect(planTagSave(opened, entries)).toMatchObject({ ok: true, renames: [], removals: [] });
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
