// Built test pages go to folders below one made for the whole run and removed when it ends
// (see pagesSetup.ts), so repeated runs do not fill the temporary folder.
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const PAGES_DIR_VARIABLE = 'QUILLMORE_E2E_PAGES';

export function scratchDir(prefix: string): string {
  return mkdtempSync(join(process.env[PAGES_DIR_VARIABLE] ?? tmpdir(), prefix));
}
