// Writes the page's data calls with their examples (frontend/src/api/callExamples.ts), as the
// desktop bridge and the HTTP twin send them, to a JSON file for the twin's tests. The page's
// modules are loaded through its own Vite, which compiles them as the page build does.
//   node page_calls.mjs FRONTEND_DIR OUTPUT
import { writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const [frontendArg, output] = process.argv.slice(2);
if (!frontendArg || !output) {
  console.error('usage: node page_calls.mjs FRONTEND_DIR OUTPUT');
  process.exit(2);
}
const frontend = resolve(frontendArg);
const vitePath = createRequire(join(frontend, 'package.json')).resolve('vite');
const { createServer } = await import(pathToFileURL(vitePath).href);
const server = await createServer({
  root: frontend,
  configFile: false,
  logLevel: 'error',
  appType: 'custom',
  server: { middlewareMode: true, hmr: false, watch: null },
  optimizeDeps: { noDiscovery: true, include: [] },
});
try {
  const { exportedCalls } = await server.ssrLoadModule('/src/api/callExamples.ts');
  writeFileSync(output, JSON.stringify(exportedCalls(), null, 1) + '\n');
} finally {
  await server.close();
}
