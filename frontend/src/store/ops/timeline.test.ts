import { describe, expect, it } from 'vitest';
import { pageHarness } from '../../testing/pageHarness';

describe('timeline operations', () => {
  it('holds the zoom within its steps and keeps it out of the store', () => {
    const h = pageHarness();
    expect(h.state().timeline.zoom).toBe(2);
    h.ops.timeline.setZoom(7);
    expect(h.state().timeline.zoom).toBe(4);
    h.ops.timeline.setZoom(-1);
    expect(h.state().timeline.zoom).toBe(0);
    expect(h.changes()).toEqual([]);
  });

  it('lists and folds a bar checklist apart from the Task View cards', () => {
    const h = pageHarness();
    h.ops.timeline.toggleChecklistExpansion('t1');
    h.ops.timeline.toggleChecklistExpansion('t2');
    h.ops.timeline.toggleChecklistExpansion('t1');
    expect([...h.state().timeline.expandedChecklists]).toEqual(['t2']);
    expect(h.state().taskView.expandedCards.size).toBe(0);
  });

  it('collapses a project in the timeline preferences only, sending nothing', () => {
    const h = pageHarness();
    h.ops.timeline.toggleProjectCollapsed('p1');
    h.ops.timeline.toggleProjectCollapsed('p2');
    h.ops.timeline.toggleProjectCollapsed('p1');
    expect([...h.state().prefs.tlCollapsedProjects]).toEqual(['p2']);
    expect(h.changes()).toEqual([]);
  });
});
