import { describe, expect, it } from 'vitest';
import { makeArea } from '../../testing/fixtures';
import { pageHarness } from '../../testing/pageHarness';

describe('area groups and sidebar selections', () => {
  it('flips an area open or closed and sends only the flag, outside the undo history', () => {
    const h = pageHarness({ state: { areas: [makeArea({ id: 'a1', collapsed: false })] } });
    h.ops.areas.toggleCollapsed('a1');
    h.ops.areas.toggleCollapsed('a1');
    expect(h.state().entities.areas[0]!.collapsed).toBe(false);
    expect(h.changes()).toEqual([
      ['updateArea', 'a1', { collapsed: true }],
      ['updateArea', 'a1', { collapsed: false }],
    ]);
    expect(h.ops.history.undo()).toBeUndefined();
  });

  it('selects a project with its panel, and choosing it again clears both', () => {
    const h = pageHarness({ state: { tagFilter: 'urgent', selectedAreaId: 'a1' } });
    h.ops.navigation.selectProject('p1');
    expect(h.members()).toMatchObject({ selectedProjectId: 'p1', selectedAreaId: undefined, tagFilter: undefined });
    expect(h.state().shown.panel).toEqual({ type: 'project', mode: 'view', id: 'p1' });
    h.ops.navigation.selectProject('p1');
    expect(h.state().navigation.selectedProjectId).toBeUndefined();
    expect(h.state().shown.panel).toEqual({ type: 'none' });
  });

  it('toggles an area selection, clearing project and tag and closing the panel; a tag toggles alone', () => {
    const h = pageHarness({ state: { selectedProjectId: 'p1', tagFilter: 'home', panel: { type: 'tags' } } });
    h.ops.navigation.selectArea('a1');
    expect(h.members()).toMatchObject({ selectedAreaId: 'a1', selectedProjectId: undefined, tagFilter: undefined, panel: { type: 'none' } });
    h.ops.navigation.toggleTagFilter('urgent');
    expect(h.members()).toMatchObject({ selectedAreaId: 'a1', tagFilter: 'urgent' });
    h.ops.navigation.toggleTagFilter('urgent');
    h.ops.navigation.selectArea('a1');
    expect(h.members()).toMatchObject({ selectedAreaId: undefined, tagFilter: undefined });
  });
});

describe('leaving a dirty Settings panel', () => {
  // The settings form stays dirty until it is gone: Discard drops nothing of its own.
  const dirtySettings = () => {
    const h = pageHarness({ state: { tagFilter: 'urgent' } });
    h.ops.panel.open({ type: 'appSettings' });
    h.ops.editors.registerSettingsForm({ isDirty: () => true, save: () => undefined });
    return h;
  };
  type Harness = ReturnType<typeof dirtySettings>;

  it.each([
    {
      leave: 'a project in the sidebar',
      go: (h: Harness) => h.ops.navigation.selectProject('p1'),
      panel: { type: 'project', mode: 'view', id: 'p1' },
    },
    { leave: 'an area in the sidebar', go: (h: Harness) => h.ops.navigation.selectArea('a1'), panel: { type: 'none' } },
    { leave: 'a focus filter', go: (h: Harness) => h.ops.navigation.selectFocus('today'), panel: { type: 'none' } },
    { leave: 'another panel', go: (h: Harness) => h.ops.panel.open({ type: 'tags' }), panel: { type: 'tags' } },
    { leave: 'Escape or Cancel', go: (h: Harness) => h.ops.panel.close(), panel: { type: 'none' } },
  ])('through $leave asks once, and Discard arrives', ({ go, panel }) => {
    const h = dirtySettings();
    go(h);
    expect(h.state().shown.confirmation).toMatchObject({ message: 'Save settings changes?' });
    h.state().shown.confirmation!.onDiscard!();
    expect(h.state().shown.confirmation).toBeNull();
    expect(h.state().shown.panel).toEqual(panel);
  });

  it('asks again on the next way out once the question was answered', () => {
    const h = dirtySettings();
    h.ops.navigation.selectFocus('today');
    h.ops.confirmation.dismiss();
    h.ops.navigation.selectProject('p1');
    expect(h.state().shown.confirmation).toMatchObject({ message: 'Save settings changes?' });
  });
});
