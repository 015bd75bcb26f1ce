import { act, cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { INBOX_AREA_ID, INBOX_PROJECT_ID } from '../../model/types';
import { parsePreferences } from '../../prefs/prefs';
import { renderApp } from '../../testing/renderApp';

afterEach(cleanup);

async function openSettings(prefs: Record<string, unknown> = {}, desktop = false) {
  const app = await renderApp({}, prefs, desktop);
  // A fresh store asks first; the question holds the keyboard until it is answered.
  act(() => app.ops().sample.answerFirstRun(false));
  act(() => void app.perform('openSettings'));
  app.clear();
  return app;
}

const panel = () => document.querySelector<HTMLElement>('.settings-horizontal')!;
const tab = (name: string) => fireEvent.click(within(panel()).getByRole('tab', { name }));
const toggle = (label: string) => fireEvent.click(within(panel()).getByLabelText(label));
const choose = (label: string, value: string) => fireEvent.change(within(panel()).getByLabelText(label), { target: { value } });
const slide = (value: number) => fireEvent.change(panel().querySelector('.scale-slider')!, { target: { value: String(value) } });
const save = () => fireEvent.click(within(panel()).getByRole('button', { name: 'Save' }));
const question = () => screen.queryByRole('dialog', { name: 'Confirmation' });
const answer = (name: 'Save' | 'Discard') => fireEvent.click(within(question()!).getByRole('button', { name }));

describe('the Settings panel', () => {
  it.each([
    {
      tab: 'Task View',
      act: () => {
        toggle('Due Date');
        toggle('When Date');
        toggle('Group by Area');
        toggle('Hide Empty Columns');
      },
      prefs: { cardDisplay: expect.objectContaining({ showDueDate: false, showWhenDate: true }), groupByArea: true, hideEmptyColumns: false },
    },
    {
      tab: 'Timeline View',
      act: () => {
        toggle('Tags');
        toggle('Hide Timeline View');
      },
      prefs: { tlDisplay: expect.objectContaining({ showTags: false, showDueDate: false }), hideTimelineView: true },
    },
    {
      tab: 'Timebox View',
      act: () => {
        toggle('Checklist Progress');
        choose('End Hour', '20');
        choose('Start Hour', '6');
        toggle('Hide Timebox View');
        toggle('Clear schedule daily');
      },
      prefs: {
        tbDisplay: expect.objectContaining({ showChecklist: false }),
        tbStartHour: 6,
        tbEndHour: 20,
        hideTimeboxView: true,
        tbClearDaily: true,
      },
    },
    {
      tab: 'Appearance',
      act: () => {
        choose('Theme', 'light');
        slide(0.95);
      },
      prefs: { theme: 'light', uiScale: 0.95 },
    },
  ])('binds the $tab tab to its preferences and keeps them only on Save', async ({ tab: name, act: edit, prefs }) => {
    const app = await openSettings();
    tab(name);
    expect(within(panel()).getByRole('tab', { name }).className).toBe('active');
    edit();
    save();
    expect(app.state().prefs).toMatchObject(prefs);
    expect(parsePreferences(JSON.stringify(app.storedPrefs()))).toMatchObject(prefs);
    expect(app.state().shown.panel).toEqual({ type: 'none' });
  });

  it('colours the Inbox area and project and sends both colours on every save, changed or not', async () => {
    const app = await openSettings();
    save();
    expect(app.changes()).toEqual([
      ['updateArea', INBOX_AREA_ID, { color: 'slate' }],
      ['updateProject', INBOX_PROJECT_ID, { color: 'slate' }],
    ]);
    act(() => void app.perform('openSettings'));
    app.clear();
    tab('Appearance');
    fireEvent.click(within(panel()).getByLabelText('violet'));
    save();
    expect(app.changes()).toEqual([
      ['updateArea', INBOX_AREA_ID, { color: 'violet' }],
      ['updateProject', INBOX_PROJECT_ID, { color: 'violet' }],
    ]);
    expect(app.state().entities.projects.find((p) => p.id === INBOX_PROJECT_ID)!.color).toBe('violet');
  });

  it('pushes the End Hour past a later Start Hour and offers only later end hours', async () => {
    await openSettings();
    tab('Timebox View');
    choose('Start Hour', '20');
    const end = within(panel()).getByLabelText<HTMLSelectElement>('End Hour');
    expect(end.value).toBe('21');
    expect([...end.options].map((o) => o.textContent)).toEqual(['9:00 PM', '10:00 PM', '11:00 PM']);
  });

  it('previews the scale at once; Cancel restores it and asks, and Discard leaves the previous scale', async () => {
    const app = await openSettings({ uiScale: 1.1 });
    tab('Appearance');
    slide(1.4);
    expect(app.state().prefs.uiScale).toBe(1.4);
    expect(document.documentElement.style.getPropertyValue('--font-scale')).toBe('1.4');
    expect(panel().querySelector('.scale-label')!.textContent).toBe('140%');
    fireEvent.click(within(panel()).getByRole('button', { name: 'Cancel' }));
    expect(app.state().prefs.uiScale).toBe(1.1);
    expect(within(question()!).getByText('Save settings changes?')).toBeTruthy();
    answer('Discard');
    expect(app.state().prefs.uiScale).toBe(1.1);
    expect(app.state().shown.panel).toEqual({ type: 'none' });
  });

  it.each([
    { leave: 'Escape', go: (app: Awaited<ReturnType<typeof openSettings>>) => app.perform('dismiss'), panel: { type: 'none' } },
    {
      leave: 'another panel',
      go: (app: Awaited<ReturnType<typeof openSettings>>) => app.ops().panel.open({ type: 'tags' }),
      panel: { type: 'tags' },
    },
  ])('restores the previewed scale when leaving by $leave and choosing Discard', async ({ go, panel: next }) => {
    const app = await openSettings({ uiScale: 1.1 });
    tab('Appearance');
    slide(0.8);
    act(() => void go(app));
    expect(app.state().prefs.uiScale).toBe(0.8);
    answer('Discard');
    expect(app.state().prefs.uiScale).toBe(1.1);
    expect(app.state().shown.panel).toEqual(next);
  });

  it("saves every working value, the slider's included, when the question is answered with Save", async () => {
    const app = await openSettings({ uiScale: 1.1 });
    toggle('Tags');
    tab('Appearance');
    slide(1.25);
    act(() => app.ops().panel.open({ type: 'focusSettings' }));
    answer('Save');
    expect(app.state().prefs).toMatchObject({ uiScale: 1.25, cardDisplay: expect.objectContaining({ showTags: false }) });
    expect(app.state().shown.panel).toEqual({ type: 'focusSettings' });
    expect(app.storedPrefs().uiScale).toBe(1.25);
  });

  it('shows the dock badge only inside the shell, and a change of it alone asks before leaving', async () => {
    await openSettings();
    tab('Appearance');
    expect(within(panel()).queryByLabelText('Dock Badge')).toBeNull();
    cleanup();
    const app = await openSettings({}, true);
    tab('Appearance');
    choose('Dock Badge', 'today+overdue');
    act(() => void app.perform('dismiss'));
    expect(question()).not.toBeNull();
    answer('Save');
    expect(app.state().prefs.badgeCount).toBe('today+overdue');
  });

  it('leaves at once, without a question, when nothing changed', async () => {
    const app = await openSettings();
    tab('Timeline View');
    act(() => void app.perform('dismiss'));
    expect(question()).toBeNull();
    expect(app.state().shown.panel).toEqual({ type: 'none' });
    expect(app.changes()).toEqual([]);
  });
});

describe('the Focus Settings panel', () => {
  const rows = () => [...document.querySelectorAll('.focus-settings-row')].map((r) => [r.textContent, r.querySelector('input')!.checked]);

  it('hides a filter on Save, and the hidden filter stays hidden in the record a reload reads', async () => {
    const app = await renderApp({}, { navFilter: 'someday' });
    act(() => app.ops().panel.open({ type: 'focusSettings' }));
    fireEvent.click(screen.getByLabelText('Someday'));
    fireEvent.click(screen.getByLabelText('Logbook'));
    fireEvent.click(screen.getByLabelText('Someday'));
    fireEvent.click(screen.getByLabelText('Upcoming'));
    fireEvent.click(screen.getByRole('button', { name: 'Save' }));
    expect(app.state().prefs.visibleFocusFilters).toEqual(['today', 'anytime', 'in_progress', 'overdue', 'someday']);
    // The next start reads the same filters back, in their fixed order, without the two hidden ones.
    expect(parsePreferences(JSON.stringify(app.storedPrefs())).visibleFocusFilters).toEqual([
      'today',
      'anytime',
      'someday',
      'in_progress',
      'overdue',
    ]);
    expect(app.state().shown.panel).toEqual({ type: 'none' });
  });

  it('moves the focus away from a filter it hides, and Cancel changes nothing', async () => {
    const app = await renderApp({}, { navFilter: 'someday' });
    act(() => app.ops().panel.open({ type: 'focusSettings' }));
    expect(rows()).toEqual([
      ['★Today', true],
      ['▷Upcoming', true],
      ['◆Anytime', true],
      ['▪Someday', true],
      ['▶In Progress', true],
      ['☑Logbook', true],
      ['⚠Overdue', true],
    ]);
    fireEvent.click(screen.getByLabelText('Someday'));
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(app.state().prefs.visibleFocusFilters).toHaveLength(7);
    act(() => app.ops().panel.open({ type: 'focusSettings' }));
    fireEvent.click(screen.getByLabelText('Someday'));
    fireEvent.click(screen.getByRole('button', { name: 'Save' }));
    expect(app.state().navigation.focus).toBe('anytime');
  });
});
