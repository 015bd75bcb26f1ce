import { describe, expect, it } from 'vitest';
import type { Area, Project } from '../model/types';
import { columnMayMoveBeside, horizontalSide, movedToArea, reorderedAreas, reorderedColumns, reorderedProjects, verticalSide } from './dragOrder';

const area = (id: string, sortOrder: number): Area => ({ id, title: id, color: 'slate', collapsed: false, sortOrder });
const project = (id: string, areaId: string, sortOrder: number, archived = false): Project => ({
  id,
  areaId,
  title: id,
  color: 'teal',
  sortOrder,
  archived,
});

describe('reorderedColumns', () => {
  const order = ['p1', 'p2', 'p3', 'p4'];
  it.each([
    ['before its left neighbour', 'p3', 'p2', 'left', ['p1', 'p3', 'p2', 'p4']],
    ['after the last', 'p1', 'p4', 'right', ['p2', 'p3', 'p4', 'p1']],
    ['to the front', 'p4', 'p1', 'left', ['p4', 'p1', 'p2', 'p3']],
    ['right of its left neighbour stays', 'p2', 'p1', 'right', ['p1', 'p2', 'p3', 'p4']],
  ] as const)('%s', (_label, dragged, target, side, expected) => {
    expect(reorderedColumns(order, dragged, target, side)).toEqual(expected);
  });

  it('ignores a drop on itself and on a column outside the order', () => {
    expect(reorderedColumns(order, 'p2', 'p2', 'left')).toBeUndefined();
    expect(reorderedColumns(order, 'p2', 'gone', 'left')).toBeUndefined();
  });
});

describe('reorderedAreas', () => {
  const areas = [area('area-inbox', 0), area('a', 0), area('b', 1), area('c', 2)];
  it('the third of three dragged above the first renumbers all three', () => {
    expect(reorderedAreas(areas, 'c', 'a', 'above')).toEqual([
      { id: 'c', sortOrder: 0 },
      { id: 'a', sortOrder: 1 },
      { id: 'b', sortOrder: 2 },
    ]);
  });
  it('the second dragged below the third changes two', () => {
    expect(reorderedAreas(areas, 'b', 'c', 'below')).toEqual([
      { id: 'c', sortOrder: 1 },
      { id: 'b', sortOrder: 2 },
    ]);
  });
  it('gives gapped orders their positions, and never moves the Inbox area', () => {
    const gapped = [area('area-inbox', 5), area('a', 3), area('b', 7)];
    expect(reorderedAreas(gapped, 'a', 'b', 'below')).toEqual([
      { id: 'b', sortOrder: 0 },
      { id: 'a', sortOrder: 1 },
    ]);
    expect(reorderedAreas(gapped, 'area-inbox', 'a', 'above')).toEqual([]);
  });
});

describe('projects', () => {
  const projects = [project('x', 'a', 0), project('y', 'a', 1), project('old', 'a', 2, true), project('z', 'a', 3), project('q', 'b', 0)];
  it('reorder within their area, archived ones aside', () => {
    expect(reorderedProjects(projects, 'a', 'z', 'x', 'above')).toEqual([
      { id: 'z', sortOrder: 0 },
      { id: 'x', sortOrder: 1 },
      { id: 'y', sortOrder: 2 },
    ]);
  });
  it('ignore a target from another area', () => {
    expect(reorderedProjects(projects, 'a', 'x', 'q', 'above')).toEqual([]);
  });
  it('moved to another area go one above its largest order, or to 0 in an empty area', () => {
    expect(movedToArea(projects, 'a')).toEqual({ areaId: 'a', sortOrder: 4 });
    expect(movedToArea(projects, 'b')).toEqual({ areaId: 'b', sortOrder: 1 });
    expect(movedToArea(projects, 'empty')).toEqual({ areaId: 'empty', sortOrder: 0 });
  });
});

describe('drop sides', () => {
  it('split an element at its middle', () => {
    expect(horizontalSide(149, { left: 100, width: 100 })).toBe('left');
    expect(horizontalSide(150, { left: 100, width: 100 })).toBe('right');
    expect(verticalSide(109, { top: 100, height: 20 })).toBe('above');
    expect(verticalSide(110, { top: 100, height: 20 })).toBe('below');
  });
});

describe('columnMayMoveBeside', () => {
  const projects = [project('p1', 'a1', 0), project('p2', 'a2', 0), project('p3', 'a1', 1)];
  it.each([
    ['beside itself', false, 'p1', 'p1', false],
    ['beside any other without area groups', false, 'p1', 'p2', true],
    ['beside one of its own area with groups', true, 'p1', 'p3', true],
    ['beside one of another area with groups', true, 'p1', 'p2', false],
  ] as const)('%s: %s', (_case, grouped, dragged, target, may) => {
    expect(columnMayMoveBeside(projects, grouped, dragged, target)).toBe(may);
  });
});
