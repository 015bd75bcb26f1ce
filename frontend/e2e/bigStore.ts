// Writes a large snapshot into the HTTP twin's database, so a benchmark's page loads it through
// the real server. One transaction through the sqlite3 program: tens of thousands of requests
// through the twin, each with its own fsync, would take minutes.
import { spawnSync } from 'node:child_process';
import type { bigSnapshot } from './bigSnapshot';

const SQLITE = process.env.QUILLMORE_SQLITE3 ?? 'sqlite3';

const text = (value: string | undefined) => (value === undefined ? 'NULL' : `'${value.replaceAll("'", "''")}'`);
const flag = (value: boolean) => (value ? '1' : '0');

/** The statements that make the store hold `snapshot` in place of its seeded rows. */
export function snapshotSql(snapshot: ReturnType<typeof bigSnapshot>): string {
  const lines = ['BEGIN;', 'DELETE FROM tag_definitions;'];
  for (const a of snapshot.areas) {
    lines.push(
      `INSERT OR REPLACE INTO areas (id, title, color, collapsed, sort_order) VALUES (${text(a.id)}, ${text(a.title)}, ${text(a.color)}, ${flag(a.collapsed)}, ${a.sortOrder});`,
    );
  }
  for (const p of snapshot.projects) {
    lines.push(
      `INSERT OR REPLACE INTO projects (id, area_id, title, color, sort_order, archived) VALUES (${text(p.id)}, ${text(p.areaId)}, ${text(p.title)}, ${text(p.color)}, ${p.sortOrder}, ${flag(p.archived)});`,
    );
  }
  for (const t of snapshot.tasks) {
    lines.push(
      `INSERT INTO tasks (id, project_id, title, status, "when", deadline, notes, tags, sort_order) VALUES (${text(t.id)}, ${text(t.projectId)}, ${text(t.title)}, ${text(t.status)}, ${text(t.when)}, ${text(t.deadline)}, ${text(t.notes)}, ${text(JSON.stringify(t.tags))}, ${t.sortOrder});`,
    );
    for (const [n, item] of t.checklist.entries()) {
      lines.push(
        `INSERT INTO checklist_items (id, task_id, text, done, sort_order) VALUES (${text(item.id)}, ${text(t.id)}, ${text(item.text)}, ${flag(item.done)}, ${n});`,
      );
    }
  }
  for (const d of snapshot.tagDefinitions) {
    lines.push(
      `INSERT INTO tag_definitions (id, label, color, sort_order) VALUES (${text(d.id)}, ${text(d.label)}, ${text(d.color)}, ${d.sortOrder});`,
    );
  }
  lines.push('COMMIT;');
  return lines.join('\n');
}

/** Fills the database file at `dbPath` (the twin may have it open: it reads the rows on its next load). */
export function fillStore(dbPath: string, snapshot: ReturnType<typeof bigSnapshot>): void {
  const run = spawnSync(SQLITE, ['-bail', dbPath], { input: snapshotSql(snapshot), encoding: 'utf8', maxBuffer: 1 << 20 });
  if (run.error) throw new Error(`${SQLITE} could not run: ${run.error.message}`);
  if (run.status !== 0) throw new Error(`${SQLITE} failed (${run.status}): ${run.stderr}`);
}
