// One folder for every page the run's test files build, removed when the run ends.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PAGES_DIR_VARIABLE } from './scratchDir';

export default function setup(): () => void {
  const dir = mkdtempSync(join(tmpdir(), 'quillmore-e2e-pages-'));
  process.env[PAGES_DIR_VARIABLE] = dir;
  return () => rmSync(dir, { recursive: true, force: true });
}
