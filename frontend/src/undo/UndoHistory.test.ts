import { describe, expect, it } from 'vitest';
import { UndoHistory, type UndoEntry } from './UndoHistory';

/** A counter changed by entries, so each test can see what ran. */
function setup() {
  const history = new UndoHistory();
  let value = 0;
  const entry = (label: string, to: number): UndoEntry => {
    const from = value;
    return { label, execute: () => (value = to), undo: () => (value = from) };
  };
  const change = (label: string, to: number) => history.push(entry(label, to));
  return { history, change, read: () => value, entry, set: (v: number) => (value = v) };
}

describe('UndoHistory', () => {
  it('push runs the change, record does not', () => {
    const { history, read, entry, set } = setup();
    history.push(entry('one', 1));
    expect(read()).toBe(1);
    const recorded = entry('two', 2);
    set(2);
    history.record(recorded);
    expect(read()).toBe(2);
    expect(history.undo()).toBe('two');
    expect(read()).toBe(1);
  });

  it('keeps the newest 50 changes only', () => {
    const { history, change, read } = setup();
    for (let i = 1; i <= 51; i += 1) change(`change ${i}`, i);
    const labels: (string | undefined)[] = [];
    for (let i = 0; i < 50; i += 1) labels.push(history.undo());
    expect(labels[0]).toBe('change 51');
    expect(labels[49]).toBe('change 2');
    expect(history.undo()).toBeUndefined();
    // The first change stays applied: it fell off the history.
    expect(read()).toBe(1);
  });

  it('clears the redo list on any new entry', () => {
    const { history, change, entry } = setup();
    change('a', 1);
    history.undo();
    change('b', 2);
    expect(history.redo()).toBeUndefined();
    history.undo();
    history.record(entry('c', 3));
    expect(history.redo()).toBeUndefined();
  });

  it('does nothing on empty lists', () => {
    const { history, read } = setup();
    expect(history.undo()).toBeUndefined();
    expect(history.redo()).toBeUndefined();
    expect(read()).toBe(0);
  });

  it('never merges two changes of the same thing', () => {
    const { history, change, read } = setup();
    change('title', 1);
    change('title', 2);
    history.undo();
    expect(read()).toBe(1);
    history.undo();
    expect(read()).toBe(0);
    expect(history.redo()).toBe('title');
    expect(history.redo()).toBe('title');
    expect(read()).toBe(2);
  });
});
