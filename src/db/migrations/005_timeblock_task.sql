-- A time block may belong to a task and to one day; no foreign key, blocks outlive their task
ALTER TABLE timeblocks ADD COLUMN task_id TEXT;
ALTER TABLE timeblocks ADD COLUMN date TEXT;

CREATE INDEX IF NOT EXISTS idx_timeblocks_task_id ON timeblocks(task_id);
