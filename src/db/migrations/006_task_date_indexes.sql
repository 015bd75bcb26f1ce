-- Indexes for the date columns the views filter on
CREATE INDEX IF NOT EXISTS idx_tasks_when ON tasks("when");
CREATE INDEX IF NOT EXISTS idx_tasks_deadline ON tasks(deadline);
CREATE INDEX IF NOT EXISTS idx_tasks_start ON tasks(start);
CREATE INDEX IF NOT EXISTS idx_tasks_end ON tasks("end");
