// The harness page built as the shipped page is: vitest runs with NODE_ENV "test", which would
// otherwise give React's development build and figures several times slower than the real page's.
import react from '@vitejs/plugin-react';
import { resolve } from 'node:path';
import { build } from 'vite';
import { pageDir } from './harness';
import { scratchDir } from './scratchDir';

/** Builds the page in `root` (below the page folder), the harness page unless told otherwise. */
export async function buildProductionHarnessPage(root = 'e2e/harness-page'): Promise<string> {
  const outDir = scratchDir('quillmore-bench-page-');
  const testEnv = process.env.NODE_ENV;
  process.env.NODE_ENV = 'production';
  try {
    await build({
      configFile: false,
      logLevel: 'warn',
      mode: 'production',
      root: resolve(pageDir, root),
      plugins: [react()],
      build: { outDir, emptyOutDir: true, assetsInlineLimit: 0 },
    });
  } finally {
    process.env.NODE_ENV = testEnv;
  }
  return outDir;
}
