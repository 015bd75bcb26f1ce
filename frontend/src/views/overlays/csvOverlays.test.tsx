import { act, cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { installFakeInternals } from '../../testing/fakeInternals';
import { makeTask } from '../../testing/fixtures';
import { renderApp } from '../../testing/renderApp';

let fake: ReturnType<typeof installFakeInternals> | undefined;
afterEach(() => {
  fake?.uninstall();
  fake = undefined;
  cleanup();
});

const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));

describe('the first-run question and the CSV import dialog in the overlay layer', () => {
  it('asks on a fresh store and installs on yes; a store with a task is not asked', async () => {
    const fresh = await renderApp({});
    expect(screen.getByText('Would you like to start with sample projects and tasks to explore the app?')).toBeTruthy();
    fireEvent.click(screen.getByText('Yes, show me around'));
    expect(document.querySelector('.first-run-dialog')).toBeNull();
    await settle();
    expect(fresh.changes()[0]).toEqual(['createArea', expect.objectContaining({ id: 'area-work' })]);
    cleanup();

    await renderApp({ tasks: [makeTask({ projectId: 'project-inbox' })] });
    expect(document.querySelector('.first-run-dialog')).toBeNull();
  });

  it('opens the picked file in the dialog, asks above it before replacing, and imports on confirmation', async () => {
    fake = installFakeInternals((cmd) => {
      if (cmd === 'plugin:dialog|open') return '/home/u/plan.csv';
      if (cmd === 'plugin:fs|read_text_file') return 'Title,Status\nDig bed,done\nWater,\n';
      return null;
    });
    const app = await renderApp({ tasks: [makeTask({ projectId: 'project-inbox', title: 'Old' })] });
    act(() => void app.perform('importCsv'));
    await settle();
    const dialog = document.querySelector<HTMLElement>('.csv-import-modal')!;
    expect(dialog.querySelector('.csv-import-filename')!.textContent).toBe('plan.csv');
    fireEvent.click(screen.getByLabelText('Replace all existing data'));
    fireEvent.click(screen.getByText('Import 2 Tasks'));
    // The question is drawn after the dialog, so it lies above it.
    const overlays = [...document.querySelectorAll('.confirm-overlay')];
    expect(overlays.map((o) => (o.querySelector('.csv-import-modal') ? 'csv' : o.querySelector('.confirm-dialog') ? 'confirm' : 'other'))).toEqual([
      'csv',
      'confirm',
    ]);
    fireEvent.click(screen.getByText('Delete & Import'));
    // The dialog paints that it is working before the import is planned and drawn.
    expect(screen.getByText('Importing\u2026').closest('button')!.disabled).toBe(true);
    await waitFor(() => expect(document.querySelector('.csv-import-modal')).toBeNull());
    await settle();
    expect(app.state().entities.tasks.map((t) => [t.title, t.status])).toEqual([
      ['Dig bed', 'completed'],
      ['Water', 'open'],
    ]);
    expect(
      app
        .changes()
        .filter(([m]) => m === 'importRecords')
        .map(([, records]) => (records as { tasks: unknown[] }).tasks.length),
    ).toEqual([2]);
    expect(screen.getByText('Imported 2 tasks (replaced all data)')).toBeTruthy();
  });
});
