import { describe, expect, it } from 'vitest';
import { reorderedAreas } from '../../rules/dragOrder';
import { makeArea, makeProject } from '../../testing/fixtures';
import { pageHarness } from '../../testing/pageHarness';

const areas = [makeArea({ id: 'a', sortOrder: 0 }), makeArea({ id: 'b', sortOrder: 1 }), makeArea({ id: 'c', sortOrder: 2 })];
const orders = (records: readonly { id: string; sortOrder: number }[]) => Object.fromEntries(records.map((r) => [r.id, r.sortOrder]));

describe('the orders a drag gives', () => {
  it.each([
    [
      'the third above the first',
      'c',
      'a',
      'above',
      { a: 1, b: 2, c: 0 },
      [
        ['c', 0],
        ['a', 1],
        ['b', 2],
      ],
    ],
    [
      'the second below the third',
      'b',
      'c',
      'below',
      { a: 0, b: 2, c: 1 },
      [
        ['c', 1],
        ['b', 2],
      ],
    ],
    ['an area onto itself', 'b', 'b', 'above', { a: 0, b: 1, c: 2 }, []],
  ] as const)('areas: %s', (_label, dragged, target, side, state, sent) => {
    const h = pageHarness({ state: { areas } });
    h.ops.ordering.setAreaOrders(reorderedAreas(h.state().entities.areas, dragged, target, side));
    expect(orders(h.state().entities.areas)).toEqual(state);
    expect(h.changes()).toEqual(sent.map(([id, sortOrder]) => ['updateArea', id, { sortOrder }]));
  });

  it('moves a project to the end of another area, past its archived projects', () => {
    const projects = [
      makeProject({ id: 'p1', areaId: 'a', sortOrder: 0 }),
      makeProject({ id: 'p2', areaId: 'b', sortOrder: 4 }),
      makeProject({ id: 'p3', areaId: 'b', sortOrder: 9, archived: true }),
    ];
    const h = pageHarness({ state: { areas, projects } });
    h.ops.ordering.moveProjectToArea('p1', 'b');
    h.ops.ordering.moveProjectToArea('p2', 'c');
    expect(h.state().entities.projects.map((p) => [p.id, p.areaId, p.sortOrder])).toEqual([
      ['p1', 'b', 5],
      ['p2', 'c', 0],
      ['p3', 'b', 9],
    ]);
    expect(h.changes()).toEqual([
      ['updateProject', 'p1', { areaId: 'b', sortOrder: 5 }],
      ['updateProject', 'p2', { areaId: 'c', sortOrder: 0 }],
    ]);
  });
});
