import { afterEach, describe, expect, it } from 'vitest';
import { installFakeInternals } from '../testing/fakeInternals';
import { makeTask } from '../testing/fixtures';
import { api } from './bridge';

describe('desktop bridge', () => {
  let fake: ReturnType<typeof installFakeInternals>;
  afterEach(() => fake.uninstall());

  it('sends each method as its command with the camelCase argument object', async () => {
    fake = installFakeInternals(() => true);
    const task = makeTask({ id: 't1', projectId: 'p1', checklist: [{ id: 'c1', text: 'x', done: false }] });
    await api.loadAll();
    await api.createArea({ id: 'a1', title: 'Work', color: 'amber', collapsed: false, sortOrder: 1, description: 'day job' });
    await api.createProject({ id: 'p1', areaId: 'a1', title: 'Site', color: 'teal', sortOrder: 0, archived: false });
    await api.createTask(task);
    await api.updateTask('t1', { title: 'New', deadline: undefined, notes: null });
    await api.updateChecklistItem('t1', 'c1', { done: true });
    await api.createTag({ label: 'home', color: '#ff6b5c' });
    await api.replaceTags([{ label: 'home', color: '#ff6b5c' }]);
    expect(fake.sent).toEqual([
      { cmd: 'load_all', args: undefined },
      { cmd: 'create_area', args: { id: 'a1', title: 'Work', color: 'amber', collapsed: false, sortOrder: 1, description: 'day job' } },
      { cmd: 'create_project', args: { id: 'p1', areaId: 'a1', title: 'Site', color: 'teal', sortOrder: 0, archived: false } },
      { cmd: 'create_task', args: { data: JSON.parse(JSON.stringify(task)) } },
      { cmd: 'update_task', args: { id: 't1', data: { title: 'New', deadline: null, notes: null } } },
      { cmd: 'update_checklist_item', args: { taskId: 't1', itemId: 'c1', data: { done: true } } },
      { cmd: 'create_tag', args: { label: 'home', color: '#ff6b5c' } },
      { cmd: 'replace_tags', args: { tags: [{ label: 'home', color: '#ff6b5c' }] } },
    ]);
  });

  it('wraps replies and answers deletes with the id passed', async () => {
    fake = installFakeInternals((cmd) => (cmd === 'load_all' ? { areas: [] } : false));
    expect(await api.loadAll()).toEqual({ data: { areas: [] } });
    expect(await api.deleteTask('gone')).toEqual({ data: { id: 'gone' } });
    expect(await api.deleteChecklistItem('t1', 'c9')).toEqual({ data: { id: 'c9' } });
    expect(fake.sent.at(-1)).toEqual({ cmd: 'delete_checklist_item', args: { taskId: 't1', itemId: 'c9' } });
  });

  it('sends a free time block without taskId or date', async () => {
    fake = installFakeInternals();
    await api.createTimeBlock({ id: 'b1', title: 'Lunch', startSlot: 24, endSlot: 26, color: '#40e0cf', taskId: '', date: '' });
    await api.createTimeBlock({ id: 'b2', title: 'Work', startSlot: 18, endSlot: 20, color: '#40e0cf', taskId: 't1', date: '2026-03-04' });
    expect(fake.sent.map((s) => s.args)).toEqual([
      { id: 'b1', title: 'Lunch', startSlot: 24, endSlot: 26, color: '#40e0cf' },
      { id: 'b2', title: 'Work', startSlot: 18, endSlot: 20, color: '#40e0cf', taskId: 't1', date: '2026-03-04' },
    ]);
  });

  it('rejects with the shell rejection value unchanged', async () => {
    fake = installFakeInternals(() => {
      throw 'invalid args `id` for command `update_task`: missing';
    });
    await expect(api.updateTask('t1', { title: 'x' })).rejects.toBe('invalid args `id` for command `update_task`: missing');
  });
});
