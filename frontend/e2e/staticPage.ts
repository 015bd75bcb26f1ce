// Serves a built page to a browser page from memory under a made-up origin: no server runs and no
// request leaves the browser.
import { readFileSync } from 'node:fs';
import { extname, join } from 'node:path';
import type { Page } from 'playwright-core';

export const STATIC_ORIGIN = 'http://quillmore-page.invalid';

const types: Record<string, string> = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.woff2': 'font/woff2',
  '.woff': 'font/woff',
};

/** Routes every request of `page` under the origin to the files of `dir`; "/" is its index.html. */
export async function serveFromDir(page: Page, dir: string): Promise<void> {
  await page.route(`${STATIC_ORIGIN}/**`, (route) => {
    const path = new URL(route.request().url()).pathname;
    const file = join(dir, path === '/' ? 'index.html' : path);
    return route.fulfill({ contentType: types[extname(file)] ?? 'application/octet-stream', body: readFileSync(file) });
  });
}
