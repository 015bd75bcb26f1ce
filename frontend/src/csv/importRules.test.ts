import { describe, expect, it } from 'vitest';
import { importedAreaColor, importedProjectColor, statusFromCell, tagsFromCell } from './importRules';

describe('statusFromCell', () => {
  it.each([
    ['in_progress', 'in_progress'],
    ['In Progress', 'in_progress'],
    [' P1 ', 'in_progress'],
    ['paused', 'paused'],
    ['PAUSED', 'paused'],
    ['completed', 'completed'],
    ['Done', 'completed'],
    ['TRUE', 'completed'],
    ['1', 'completed'],
    ['cancelled', 'cancelled'],
    ['Canceled', 'cancelled'],
    ['open', 'open'],
    ['P2', 'open'],
    ['0', 'open'],
    ['false', 'open'],
    ['in-progress', 'open'],
    ['', 'open'],
  ])('reads %j as %s', (cell, status) => {
    expect(statusFromCell(cell)).toBe(status);
  });
});

describe('tagsFromCell', () => {
  it.each([
    ['', []],
    ['work', ['work']],
    ['work; Home,urgent', ['work', 'Home', 'urgent']],
    [' a ;; , b ,', ['a', 'b']],
    ['two words; x', ['two words', 'x']],
    [' ; , ', []],
  ])('splits %j into %j', (cell, tags) => {
    expect(tagsFromCell(cell)).toEqual(tags);
  });
});

describe('colours of imported records', () => {
  it('rotate through six colours from the count of the list, in their own order for areas and projects', () => {
    const areas = [0, 1, 2, 3, 4, 5, 6, 13].map(importedAreaColor);
    const projects = [0, 1, 2, 3, 4, 5, 6, 13].map(importedProjectColor);
    expect(areas).toEqual(['amber', 'teal', 'violet', 'cobalt', 'emerald', 'slate', 'amber', 'teal']);
    expect(projects).toEqual(['amber', 'teal', 'cobalt', 'violet', 'emerald', 'slate', 'amber', 'teal']);
  });
});
