import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { resetSystemLocale, setSystemLocale } from '../../rules/days';
import { INBOX_PROJECT_ID, type Task } from '../../model/types';
import { defaultPreferences } from '../../prefs/prefs';
import { inboxProject, makeProject, makeTask } from '../../testing/fixtures';
import { drag } from '../dnd/dragState';
import { TimeboxView } from './TimeboxView';
import { TODAY, transfer, viewProps } from '../../testing/timeboxView';

beforeEach(() => setSystemLocale('en-US'));
afterEach(() => {
  cleanup();
  resetSystemLocale();
});

const work = makeProject({ id: 'p1', title: 'Launch', color: 'violet' });
const projects = [inboxProject, work];
const cardOf = (id: string) => document.querySelector<HTMLElement>(`.tb-task-card[data-task-id="${id}"]`)!;

describe('timebox task list', () => {
  it('puts a divider with the schedule group before each change of group', () => {
    const tasks = [
      makeTask({ id: 'in', projectId: INBOX_PROJECT_ID }),
      makeTask({ id: 'late', deadline: '2026-03-01' }),
      makeTask({ id: 'today-1', when: 'Today' }),
      makeTask({ id: 'today-2', when: TODAY }),
      makeTask({ id: 'later' }),
    ];
    render(<TimeboxView {...viewProps({ tasks, projects })} />);
    const list = document.querySelector('.tb-sidebar-list')!;
    const sequence = [...list.children].map((el) =>
      el.classList.contains('tb-group-divider') ? `[${el.textContent}]` : (el as HTMLElement).dataset.taskId,
    );
    expect(sequence).toEqual(['[Inbox]', 'in', '[Overdue]', 'late', '[Today]', 'today-1', 'today-2', '[Someday]', 'later']);
    expect(screen.getByText('Overdue').className).toBe('tb-group-divider tb-group-overdue');
    expect(screen.getByText('Today').className).toBe('tb-group-divider');
  });

  it('says so when no task is listed', () => {
    render(<TimeboxView {...viewProps({})} />);
    expect(document.querySelector('.tb-empty')?.textContent).toBe('No timebox tasks');
    expect(document.querySelector('.tb-sidebar-header')?.textContent).toBe('TIMEBOX TASKS');
  });

  const allOn = { ...defaultPreferences().tbDisplay, showWhenDate: true };
  const allOff = {
    showDueDate: false,
    showWhenDate: false,
    showTags: false,
    showChecklist: false,
    showNotesIndicator: false,
    showStatusLabel: false,
  };
  it.each<[string, Partial<Task>, typeof allOn, string, boolean]>([
    [
      'project, when, overdue deadline and checklist',
      {
        when: 'Today',
        deadline: '2026-03-01',
        checklist: [
          { id: 'c1', text: 'a', done: true },
          { id: 'c2', text: 'b', done: false },
        ],
      },
      allOn,
      'LaunchTodayOverdue · Mar 11/2',
      true,
    ],
    ['a deadline to come', { deadline: '2026-03-20' }, allOn, 'LaunchDue Mar 20', false],
    ['a completed task is not overdue', { deadline: '2026-03-01', status: 'completed' }, allOn, 'LaunchDue Mar 1', false],
    ['no Inbox project name', { projectId: INBOX_PROJECT_ID, when: '2026-03-06' }, allOn, 'Mar 6', false],
    ['all toggles off: only the project', { when: 'Today', deadline: '2026-03-01' }, allOff, 'Launch', false],
  ])('meta line: %s', (_name, fields, display, text, overdue) => {
    render(<TimeboxView {...viewProps({ tasks: [makeTask({ id: 't', projectId: 'p1', ...fields })], projects, more: { display } })} />);
    const meta = cardOf('t').querySelector('.tb-task-meta');
    expect(meta?.textContent ?? '').toBe(text);
    expect(!!meta?.querySelector('.tb-meta-overdue')).toBe(overdue);
  });

  it.each([true, false])('pause sign, notes mark and tags shown with their toggles on: %s', (on) => {
    const display = on ? defaultPreferences().tbDisplay : allOff;
    const task = makeTask({ id: 't', projectId: 'p1', title: 'Ship', status: 'paused', notes: 'n', tags: ['urgent'] });
    render(<TimeboxView {...viewProps({ tasks: [task], projects, more: { display } })} />);
    expect(cardOf('t').textContent).toBe(on ? 'Ship*Launchurgent' : 'ShipLaunch');
    // The pause sign is drawn: the base fonts have no glyph for its character.
    expect(cardOf('t').querySelector('svg') !== null).toBe(on);
  });

  it('shows a dot in the in-progress colour for a task in progress', () => {
    render(<TimeboxView {...viewProps({ tasks: [makeTask({ id: 't', projectId: 'p1', status: 'in_progress' })], projects })} />);
    expect(cardOf('t').querySelector<HTMLElement>('.tb-task-dot')?.style.background).toBe('rgb(77, 178, 168)');
  });

  it('opens, drags and takes tags as a card', () => {
    const props = viewProps({
      tasks: [makeTask({ id: 't', projectId: 'p1', title: 'Ship', tags: ['urgent'] })],
      projects,
      more: { selectedTaskId: 't' },
    });
    render(<TimeboxView {...props} />);
    const card = cardOf('t');
    expect(card.className).toBe('tb-task-card task-selected');
    expect(card.style.getPropertyValue('--accent')).toBe('#b07cff');
    fireEvent.click(card);
    expect(props.cardCallbacks.onOpenTask).toHaveBeenCalledWith('t');
    const dataTransfer = transfer();
    fireEvent.dragStart(card, { dataTransfer });
    expect(dataTransfer.data).toEqual({ 'text/plain': 't' });
    expect(props.cardCallbacks.onTaskDragStart).toHaveBeenCalledWith(expect.anything(), 't');

    fireEvent.drop(card, { dataTransfer });
    expect(props.cardCallbacks.onTagDrop).not.toHaveBeenCalled();
    drag.tag = 'design';
    cleanup();
    render(<TimeboxView {...props} />);
    fireEvent.dragOver(cardOf('t'), { dataTransfer });
    expect(cardOf('t').classList.contains('tag-drop-target')).toBe(true);
    fireEvent.drop(cardOf('t'), { dataTransfer });
    expect(props.cardCallbacks.onTagDrop).toHaveBeenCalledWith('t', 'design');
    expect(cardOf('t').classList.contains('tag-drop-target')).toBe(false);
  });
});
