// Builds a test page that mounts the real root and exposes its operations to the test, so a
// test can drive a change exactly as a view would before the views exist.
import react from '@vitejs/plugin-react';
import { resolve } from 'node:path';
import { build } from 'vite';
import { pageDir } from './harness';
import { scratchDir } from './scratchDir';

export async function buildHarnessPage(): Promise<string> {
  const outDir = scratchDir('quillmore-harness-page-');
  await build({
    configFile: false,
    logLevel: 'warn',
    root: resolve(pageDir, 'e2e/harness-page'),
    plugins: [react()],
    build: { outDir, emptyOutDir: true, assetsInlineLimit: 0 },
  });
  return outDir;
}
