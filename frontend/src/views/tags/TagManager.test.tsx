import { act, cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import type { TagDef } from '../../model/types';
import { makeTask } from '../../testing/fixtures';
import { renderApp } from '../../testing/renderApp';

afterEach(cleanup);

const tagDefinitions: TagDef[] = [
  { id: 'g1', label: 'urgent', color: '#ff6b5c', sortOrder: 0 },
  { id: 'g2', label: 'home', color: '#f5b34c', sortOrder: 1 },
  { id: 'g3', label: 'later', color: '#40e0cf', sortOrder: 2 },
  { id: 'g4', label: 'work', color: '#b7ea39', sortOrder: 3 },
];
const tasks = [
  makeTask({ id: 't1', tags: ['urgent', 'home'] }),
  makeTask({ id: 't2', tags: ['home'], status: 'completed' }),
  makeTask({ id: 't3', tags: ['home', 'later'] }),
  makeTask({ id: 't4', tags: [] }),
];

async function openManager(snapshot = { tagDefinitions, tasks }) {
  const app = await renderApp(snapshot);
  act(() => app.ops().panel.open({ type: 'tags' }));
  app.clear();
  return app;
}

const form = () => document.querySelector<HTMLElement>('.tags-form-horizontal')!;
const chip = (label: string) =>
  [...form().querySelectorAll<HTMLElement>('.tags-chip')].find((c) => c.querySelector('.tags-chip-label')?.textContent === label)!;
const select = (label: string) => fireEvent.click(chip(label).querySelector('.tags-chip-label')!);
const save = () => fireEvent.click(within(form()).getByRole('button', { name: 'Save' }));
const labelField = () => within(form()).getByLabelText('Tag label');

describe('the tag manager', () => {
  it('renames a tag lower-cased on every task that carries it, as one undo entry, then replaces the list', async () => {
    const app = await openManager();
    select('urgent');
    fireEvent.change(labelField(), { target: { value: 'Critical' } });
    save();
    expect(app.changes()).toEqual([
      ['updateTask', 't1', { tags: ['critical', 'home'] }],
      ['replaceTags', [{ id: 'g1', label: 'critical', color: '#ff6b5c', sortOrder: 0 }, ...tagDefinitions.slice(1)]],
    ]);
    expect(app.state().shown.panel).toEqual({ type: 'none' });
    act(() => void app.perform('undo'));
    expect(app.state().entities.tasks.find((t) => t.id === 't1')!.tags).toEqual(['urgent', 'home']);
    // The one entry was the rename: nothing older is left to undo.
    expect(app.ops().history.undo()).toBeUndefined();
  });

  it('removes a tag from the three tasks that carry it before the list goes without it', async () => {
    const app = await openManager();
    fireEvent.click(within(chip('home')).getByRole('button'));
    save();
    expect(app.changes()).toEqual([
      ['updateTask', 't1', { tags: ['urgent'] }],
      ['updateTask', 't2', { tags: [] }],
      ['updateTask', 't3', { tags: ['later'] }],
      ['replaceTags', [tagDefinitions[0], tagDefinitions[2], tagDefinitions[3]]],
    ]);
  });

  it('counts the tasks of any status that carry the selected label, and recolours it alone', async () => {
    const app = await openManager();
    select('home');
    expect(form().querySelector('.tag-edit-count')!.textContent).toBe('3 tasks');
    fireEvent.click(within(form()).getByLabelText('Set tag color #6c8bff'));
    expect(chip('home').style.getPropertyValue('--tag-color')).toBe('#6c8bff');
    select('home');
    expect(within(form()).queryByLabelText('Tag label')).toBeNull();
    save();
    expect(app.changes()).toEqual([['replaceTags', [tagDefinitions[0], { ...tagDefinitions[1], color: '#6c8bff' }, ...tagDefinitions.slice(2)]]]);
  });

  it.each([
    { name: 'an emptied label', edit: ['home', ''], message: 'Tag 2 has an empty label.' },
    { name: 'a label of blanks', edit: ['home', '   '], message: 'Tag 2 has an empty label.' },
    { name: 'a label that repeats another', edit: ['later', 'urgent'], message: 'The tag "urgent" appears more than once.' },
  ])('refuses $name before anything is sent, says why, and stays open', async ({ edit: [label, typed], message }) => {
    const app = await openManager();
    select(label!);
    fireEvent.change(labelField(), { target: { value: typed } });
    save();
    expect(app.changes()).toEqual([]);
    expect(app.state().shown.notices.map((n) => n.message)).toEqual([message]);
    expect(app.state().shown.panel).toEqual({ type: 'tags' });
    expect(app.state().entities.tasks.map((t) => t.tags)).toEqual(tasks.map((t) => t.tags));
  });

  it('adds a trimmed new tag once and ignores one already listed; the fifth tag leaves palette entry 5 for the next', async () => {
    const app = await openManager();
    const field = within(form()).getByLabelText('New tag');
    fireEvent.change(field, { target: { value: ' Focus' } });
    fireEvent.keyDown(field, { key: 'Enter' });
    fireEvent.change(field, { target: { value: 'focus' } });
    fireEvent.click(within(form()).getByLabelText('Add new tag'));
    expect(field).toHaveProperty('value', 'focus');
    fireEvent.change(field, { target: { value: 'next' } });
    fireEvent.click(within(form()).getByLabelText('Add new tag'));
    save();
    expect(app.changes()).toEqual([['replaceTags', [...tagDefinitions, { label: 'focus', color: '#ff6b5c' }, { label: 'next', color: '#b07cff' }]]]);
  });

  it('starts from the fallback tags when the store holds none, and saves them', async () => {
    const app = await openManager({ tagDefinitions: [], tasks: [] });
    save();
    expect(app.changes()).toEqual([['replaceTags', app.state().entities.tags]]);
    expect(app.state().entities.tags.map((t) => t.label)).toEqual(['hardware', 'software', 'marketing', 'urgent', 'design']);
  });

  it('sends nothing on Cancel after edits and keeps the list', async () => {
    const app = await openManager();
    select('urgent');
    fireEvent.change(labelField(), { target: { value: 'x' } });
    fireEvent.click(within(chip('work')).getByRole('button'));
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(app.changes()).toEqual([]);
    expect(app.state().entities.tags).toEqual(tagDefinitions);
    expect(app.state().shown.panel).toEqual({ type: 'none' });
  });

  describe('left with unsaved changes', () => {
    const addTag = (label: string) => {
      fireEvent.change(within(form()).getByLabelText('New tag'), { target: { value: label } });
      fireEvent.click(within(form()).getByLabelText('Add new tag'));
    };
    const question = () => screen.queryByRole('dialog', { name: 'Confirmation' });
    const escape = () => fireEvent.keyDown(document.activeElement ?? document.body, { key: 'Escape' });

    it('asks on Escape after a tag was added; Save keeps it, Discard drops it', async () => {
      const app = await openManager();
      addTag('errands');
      escape();
      expect(question()?.textContent).toContain('Save tag changes?');
      fireEvent.click(within(question()!).getByRole('button', { name: 'Save' }));
      expect(app.changes()).toEqual([['replaceTags', [...tagDefinitions, expect.objectContaining({ label: 'errands' })]]]);
      expect(app.state().shown.panel).toEqual({ type: 'none' });

      act(() => app.ops().panel.open({ type: 'tags' }));
      app.clear();
      addTag('chores');
      escape();
      fireEvent.click(within(question()!).getByRole('button', { name: 'Discard' }));
      expect(app.changes()).toEqual([]);
      expect(app.state().shown.panel).toEqual({ type: 'none' });
    });

    it('closes at once on Escape when nothing changed, and Cancel discards without asking', async () => {
      const app = await openManager();
      escape();
      expect(question()).toBeNull();
      expect(app.state().shown.panel).toEqual({ type: 'none' });
      act(() => app.ops().panel.open({ type: 'tags' }));
      addTag('errands');
      fireEvent.click(within(form()).getByRole('button', { name: 'Cancel' }));
      expect(question()).toBeNull();
      expect(app.state().shown.panel).toEqual({ type: 'none' });
      expect(app.changes()).toEqual([]);
    });
  });
});
