-- Tag definitions: the labels tasks carry, with their colours and order
CREATE TABLE IF NOT EXISTS tag_definitions (
    id TEXT PRIMARY KEY,
    label TEXT NOT NULL UNIQUE,
    color TEXT NOT NULL DEFAULT '#9c9c9c',
    sort_order INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL DEFAULT (datetime('now')),
    updated_at TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE INDEX IF NOT EXISTS idx_tag_definitions_label ON tag_definitions(label);

CREATE TRIGGER IF NOT EXISTS tag_definitions_updated_at AFTER UPDATE ON tag_definitions
BEGIN
    UPDATE tag_definitions SET updated_at = datetime('now') WHERE id = NEW.id;
END;
