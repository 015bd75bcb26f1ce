import { describe, expect, it } from 'vitest';
import type { ActionName } from './registry';
import { keyInput } from '../testing/keys';
import { fieldEditingCommand, matchKey, type KeyInput, type KeyState } from './keyTable';

const key = keyInput;
const ctrl = (k: string, mods: Partial<KeyInput> = {}) => key(k, { ctrl: true, ...mods });

const browser: KeyState = {
  desktop: false,
  view: 'task',
  panelType: 'none',
  taskOpen: false,
  hideTimelineView: false,
  hideTimeboxView: false,
  freeBlockSelected: false,
  dialogOpen: false,
};
const shell: KeyState = { ...browser, desktop: true };
const taskOpen: KeyState = { ...browser, panelType: 'task', taskOpen: true };
const newTask: KeyState = { ...browser, panelType: 'task', taskOpen: false };
const onTimeline: KeyState = { ...taskOpen, view: 'timeline' };
const onTimebox: KeyState = { ...taskOpen, view: 'timebox' };

type Case = [string, KeyInput, KeyState, ActionName | undefined, (boolean | 'action')?];

const cases: Case[] = [
  ['Ctrl+= zooms in a browser', ctrl('='), browser, 'zoomIn', true],
  ['Ctrl++ zooms in a browser', ctrl('+', { shift: true }), browser, 'zoomIn', true],
  ['Ctrl+- zooms out a browser', ctrl('-'), browser, 'zoomOut', true],
  ['Ctrl+0 resets a browser', ctrl('0'), browser, 'zoomReset', true],
  ['the menu owns zoom in the shell', ctrl('='), shell, undefined],
  ['Tab switches views', key('Tab'), browser, 'cycleView', true],
  ['Tab while typing switches views', key('Tab', { typing: true }), browser, 'cycleView', true],
  ['Shift+Tab switches forward too', key('Tab', { shift: true }), browser, 'cycleView', true],
  // WebKitGTK's Shift+Tab (ISO_Left_Tab) has no key name, only its code.
  ['Shift+Tab as WebKitGTK reports it', key('Unidentified', { code: 'Tab', shift: true }), shell, 'cycleView', true],
  ['Tab in a panel form walks its fields', key('Tab', { typing: true, inForm: true }), taskOpen, undefined],
  ['Shift+Tab in a panel form walks back', key('Unidentified', { code: 'Tab', shift: true, inForm: true }), shell, undefined],
  ['Ctrl+Z undoes', ctrl('z'), shell, 'undo', true],
  ['Meta+Z undoes', key('z', { meta: true }), browser, 'undo', true],
  ['Ctrl+Z in a field is the field’s', ctrl('z', { typing: true }), browser, undefined],
  ['Ctrl+Z on a ticked box undoes', ctrl('z', { choosing: false, inForm: true }), taskOpen, 'undo', true],
  ['Ctrl+Z on a chosen option undoes', ctrl('z', { choosing: true, inForm: true }), taskOpen, 'undo', true],
  ['Ctrl+Shift+Z arrives as "Z" and redoes', ctrl('Z', { shift: true }), shell, 'redo', true],
  ['Ctrl+Shift+z redoes', ctrl('z', { shift: true }), browser, 'redo', true],
  ['Ctrl+Z with Caps Lock ("Z", no Shift) undoes', ctrl('Z'), browser, 'undo', true],
  ['Ctrl+F focuses search while typing', ctrl('f', { typing: true }), browser, 'focusSearch', true],
  ['Escape dismisses, without prevent', key('Escape', { typing: true }), taskOpen, 'dismiss', false],
  ['Delete with a task open deletes it', key('Delete'), taskOpen, 'deleteSelection', true],
  ['Backspace with a free block deletes it', key('Backspace'), { ...shell, view: 'timebox', freeBlockSelected: true }, 'deleteSelection', true],
  ['Delete with nothing selected falls through', key('Delete'), browser, undefined],
  ['Backspace while typing is the field’s', key('Backspace', { typing: true }), taskOpen, undefined],
  ['c completes the open task', key('c'), taskOpen, 'completeTask', false],
  ['C completes too', key('C', { shift: true }), taskOpen, 'completeTask', false],
  ['x cancels', key('x'), taskOpen, 'cancelTask', false],
  ['s starts', key('s'), taskOpen, 'startTask', false],
  ['p pauses', key('P'), taskOpen, 'pauseTask', false],
  ['o reopens', key('o'), taskOpen, 'reopenTask', false],
  ['Ctrl+C is no status key', ctrl('c'), taskOpen, undefined],
  ['a status key while typing types', key('c', { typing: true }), taskOpen, undefined],
  ['a status key without a task does nothing', key('c'), browser, undefined],
  ['a status key in a new-task editor does nothing', key('c'), newTask, undefined],
  ['another letter falls through', key('q'), taskOpen, undefined],
  ['ArrowRight on the timeline nudges', key('ArrowRight'), onTimeline, 'nudgeTaskLater', true],
  ['ArrowLeft on the timeline nudges back', key('ArrowLeft'), onTimeline, 'nudgeTaskEarlier', true],
  ['ArrowDown with no panel moves the sidebar', key('ArrowDown'), browser, 'selectNextSidebarItem', 'action'],
  ['ArrowUp with a project panel moves the sidebar', key('ArrowUp'), { ...browser, panelType: 'project' }, 'selectPreviousSidebarItem', 'action'],
  ['ArrowDown with a task open moves to the next task', key('ArrowDown'), onTimebox, 'goToNextTask', 'action'],
  ['ArrowUp in a new-task editor does nothing', key('ArrowUp'), newTask, undefined],
  ['ArrowRight in the Task View moves to the next column', key('ArrowRight'), taskOpen, 'goToRightColumn', 'action'],
  ['ArrowRight in the timebox does nothing', key('ArrowRight'), onTimebox, undefined],
  ['ArrowDown while typing is the field’s', key('ArrowDown', { typing: true }), browser, undefined],
  ['Ctrl+N opens a new task in a browser', ctrl('n'), browser, 'showNewTaskPanel', true],
  ['Ctrl+N is the menu’s in the shell', ctrl('n'), shell, undefined],
  ['Ctrl+Shift+N opens a new project', ctrl('N', { shift: true }), browser, 'showNewProjectPanel', true],
  ['Ctrl+Alt+N opens a new area', ctrl('n', { alt: true }), browser, 'showNewAreaPanel', true],
  ['Ctrl+Option+˜ opens a new area', key('˜', { meta: true, alt: true }), browser, 'showNewAreaPanel', true],
  ['Ctrl+\\ toggles the sidebar', ctrl('\\'), browser, 'toggleSidebar', true],
  ['Ctrl+backslash key on another layout', ctrl('#', { code: 'Backslash' }), browser, 'toggleSidebar', true],
  ['Ctrl+Shift+I toggles the Inbox', ctrl('I', { shift: true }), browser, 'toggleInbox', true],
  ['the menu owns the Inbox toggle in the shell', ctrl('I', { shift: true }), shell, undefined],
  ['Ctrl+Shift+? flips the shortcuts', ctrl('?', { shift: true }), shell, 'toggleShortcuts', true],
  ['Ctrl+Shift+/ flips the shortcuts', ctrl('/', { shift: true }), browser, 'toggleShortcuts', true],
  ['Ctrl+T moves the open task to Today', ctrl('t', { typing: true }), taskOpen, 'moveTaskToToday', true],
  ['Ctrl+T without a task is still the page’s', ctrl('t'), shell, 'moveTaskToToday', true],
  ['1 shows the Task View', key('1'), { ...browser, view: 'timebox' }, 'showTaskView', false],
  ['2 shows the timeline', key('2'), browser, 'showTimelineView', false],
  ['2 does nothing with the timeline hidden', key('2'), { ...browser, hideTimelineView: true }, undefined],
  ['3 shows the timebox', key('3'), shell, 'showTimeboxView', false],
  ['3 does nothing with the timebox hidden', key('3'), { ...browser, hideTimeboxView: true }, undefined],
  ['1 while typing types', key('1', { typing: true }), browser, undefined],
  ['a letter in a select chooses an option', key('c', { choosing: true }), taskOpen, undefined],
  ['ArrowDown in a select is the select’s', key('ArrowDown', { choosing: true }), browser, undefined],
  ['Ctrl+A outside a field selects no page text', ctrl('a'), shell, 'selectAll', true],
  ['Ctrl+A in a field is the field’s', ctrl('a', { typing: true }), shell, undefined],
  ['Ctrl+1 is the menu’s', ctrl('1'), shell, undefined],
];

const dialog: KeyState = { ...taskOpen, dialogOpen: true };

const dialogCases: Case[] = [
  ['Tab goes to the dialog’s next control', key('Tab'), dialog, 'focusNextInDialog', true],
  ['Shift+Tab to its previous one', key('Tab', { shift: true }), dialog, 'focusPreviousInDialog', true],
  ['WebKitGTK’s Shift+Tab too', key('Unidentified', { code: 'Tab', shift: true }), { ...dialog, desktop: true }, 'focusPreviousInDialog', true],
  ['Escape cancels the dialog', key('Escape'), dialog, 'dismiss', true],
  ['a status letter does nothing behind it', key('c'), dialog, undefined],
  ['a view key does nothing behind it', key('2'), dialog, undefined],
  ['Delete leaves the open task alone', key('Delete'), dialog, undefined],
  ['Ctrl+Z undoes nothing behind it', ctrl('z'), dialog, undefined],
  ['an arrow is the focused control’s', key('ArrowDown'), dialog, undefined],
];

describe('the keys while a dialog holds the keyboard', () => {
  it.each(dialogCases)('%s', (_label, input, state, expected, prevent) => {
    const row = matchKey(input, state);
    expect(row ? row.action(input, state) : undefined).toEqual(expected);
    if (row) expect(row.prevent).toBe(prevent);
  });
});

describe('the key table', () => {
  it.each(cases)('%s', (_label, input, state, expected, prevent) => {
    const row = matchKey(input, state);
    expect(row ? row.action(input, state) : undefined).toEqual(expected);
    if (row) expect(row.prevent).toBe(prevent);
  });
});

describe('undo inside a text field of the shell', () => {
  it.each([
    ['Ctrl+Z in a field of the shell undoes the typing', ctrl('z', { typing: true }), shell, 'undo'],
    ['Ctrl+Shift+Z ("Z") redoes it', ctrl('Z', { shift: true, typing: true }), shell, 'redo'],
    ['a browser’s field does that itself', ctrl('z', { typing: true }), browser, undefined],
    ['outside a field the page undoes', ctrl('z'), shell, undefined],
    ['a plain z types', key('z', { typing: true }), shell, undefined],
  ] as const)('%s', (_label, input, state, expected) => {
    expect(fieldEditingCommand(input, state)).toBe(expected);
  });
});
