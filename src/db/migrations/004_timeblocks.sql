-- Time blocks: 30-minute slots of the day planner
CREATE TABLE IF NOT EXISTS timeblocks (
    id TEXT PRIMARY KEY,
    title TEXT NOT NULL DEFAULT 'Block',
    start_slot INTEGER NOT NULL,
    end_slot INTEGER NOT NULL,
    color TEXT NOT NULL,
    created_at TEXT NOT NULL DEFAULT (datetime('now')),
    updated_at TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE TRIGGER IF NOT EXISTS timeblocks_updated_at AFTER UPDATE ON timeblocks
BEGIN
    UPDATE timeblocks SET updated_at = datetime('now') WHERE id = NEW.id;
END;
