export interface UndoEntry {
  /** Returned by undo and redo, which the page shows in a notice. */
  label: string;
  execute: () => void;
  undo: () => void;
}

export const UNDO_LIMIT = 50;

/** One history of reversible changes; every new entry clears what could be redone. */
export class UndoHistory {
  private undoList: UndoEntry[] = [];
  private redoList: UndoEntry[] = [];

  /** Runs the entry's change, then stores it. */
  push(entry: UndoEntry): void {
    entry.execute();
    this.record(entry);
  }

  /** Stores an entry whose change has already been made. */
  record(entry: UndoEntry): void {
    this.undoList.push(entry);
    if (this.undoList.length > UNDO_LIMIT) this.undoList.shift();
    this.redoList = [];
  }

  /** Reverts the newest change; its label, or undefined when there is none. */
  undo(): string | undefined {
    const entry = this.undoList.pop();
    if (!entry) return undefined;
    entry.undo();
    this.redoList.push(entry);
    return entry.label;
  }

  /** Re-applies the newest undone change; its label, or undefined when there is none. */
  redo(): string | undefined {
    const entry = this.redoList.pop();
    if (!entry) return undefined;
    entry.execute();
    this.undoList.push(entry);
    return entry.label;
  }

  /** Forgets every entry: the changes they would replay or revert are no longer on screen. */
  clear(): void {
    this.undoList = [];
    this.redoList = [];
  }

  get canUndo(): boolean {
    return this.undoList.length > 0;
  }

  get canRedo(): boolean {
    return this.redoList.length > 0;
  }
}
