import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { addDays, currentDay } from '../../rules/days';
import { PageContext } from '../../store/pageContext';
import { inboxArea, inboxProject, makeTask } from '../../testing/fixtures';
import { pageHarness } from '../../testing/pageHarness';
import { renderApp } from '../../testing/renderApp';
import { StatusBar } from './StatusBar';

afterEach(cleanup);

const today = currentDay();
const yesterday = addDays(today, -1);
const bar = () => document.querySelector<HTMLElement>('.status-right')!;

describe('the status bar', () => {
  it('counts finished tasks scheduled by today as done, cancelled ones only in the total, and shows no overdue part without one', async () => {
    await renderApp({
      tasks: [
        makeTask({ when: yesterday, status: 'completed' }),
        makeTask({ when: 'Today' }),
        makeTask({ when: today, status: 'cancelled' }),
        makeTask({ when: addDays(today, 1) }),
        makeTask({ deadline: yesterday, status: 'completed' }),
      ],
    });
    expect(bar().textContent).toBe('Today: 1 of 3 done··5 tasks total');
  });

  it('shows the open overdue tasks between two separators and explains all three figures on hover', async () => {
    const app = await renderApp({ tasks: [makeTask({ deadline: yesterday }), makeTask({ deadline: yesterday, status: 'paused' }), makeTask({})] });
    expect(bar().textContent).toBe('Today: 0 of 0 done··2 overdue··3 tasks total');
    fireEvent.mouseEnter(bar());
    expect(app.state().shown.hoverInfo).toEqual({ title: 'Status', body: 'Today: 0 of 0 done.\n2 overdue.\n3 tasks total.' });
  });

  it.each([
    { item: '.status-today-link', focus: 'today' },
    { item: '.status-overdue-link', focus: 'overdue' },
    { item: '.status-total-link', focus: 'anytime' },
  ])('a click on $item shows the Task View filtered to $focus and closes the panel', async ({ item, focus }) => {
    const app = await renderApp({ tasks: [makeTask({ deadline: yesterday })] }, { navFilter: 'someday' }, false);
    app.ops().navigation.setView('timeline');
    app.ops().panel.open({ type: 'tags' });
    fireEvent.click(document.querySelector(item)!);
    expect(app.state().navigation).toMatchObject({ view: 'task', focus });
    expect(app.state().shown.panel).toEqual({ type: 'none' });
  });
});

describe('the mark of refused changes', () => {
  const FULL = 'database or disk is full';
  const stored = makeTask({ id: 't1', title: 'Stored title' });

  it('names the store’s reason until Reload shows what is stored', async () => {
    const h = pageHarness({
      snapshots: [{ areas: [inboxArea], projects: [inboxProject], tasks: [stored] }],
      state: { tasks: [stored] },
      rejects: ([method]) => (method === 'updateTask' ? FULL : undefined),
    });
    render(
      <PageContext.Provider value={{ store: h.store, ops: h.ops, desktop: false }}>
        <StatusBar />
      </PageContext.Provider>,
    );
    expect(screen.queryByText(/Not saved/)).toBeNull();
    await act(async () => {
      h.ops.tasks.change('t1', { title: 'Renamed' });
      h.ops.tasks.change('t1', { title: 'Renamed again' });
      await h.settle();
      h.advance(10_000);
    });
    const mark = screen.getByText(`Not saved: ${FULL}`);
    fireEvent.mouseEnter(mark);
    expect(h.state().shown.hoverInfo).toEqual({ title: 'Not saved', body: `2 changes could not be saved: ${FULL}.` });
    await act(async () => {
      fireEvent.click(screen.getByRole('button', { name: 'Reload' }));
      await h.settle();
    });
    expect(h.calls.at(-1)).toEqual(['loadAll']);
    expect(h.state().entities.tasks.map((t) => t.title)).toEqual(['Stored title']);
    expect(screen.queryByText(/Not saved/)).toBeNull();
    expect(screen.queryByRole('button', { name: 'Reload' })).toBeNull();
  });
});
