// One end-to-end fixture per test file: its own server and database, one browser, fresh pages.
import { existsSync } from 'node:fs';
import { resolve } from 'node:path';
import type { Browser } from 'playwright-core';
import { afterAll, beforeAll } from 'vitest';
import { launchBrowser, openPage } from './browser';
import { startServer, type TwinServer } from './server';

export const pageDir = resolve(import.meta.dirname, '..');

/** The built page that the desktop shell packs; QUILLMORE_DIST may point elsewhere. */
export function distDir(): string {
  const dir = process.env.QUILLMORE_DIST ?? resolve(pageDir, 'dist');
  if (!existsSync(resolve(dir, 'index.html'))) throw new Error(`No built page in ${dir}: run npm run build`);
  return dir;
}

export interface PageFixture {
  server: TwinServer;
  browser: Browser;
  /**
   * A fresh page, at `path` of the server unless null. A fresh store is a first start: unless
   * `firstRun` is "keep", its question is answered "No, start fresh" so the page is free to use.
   */
  open(path?: string | null, firstRun?: 'keep' | 'answer'): Promise<Awaited<ReturnType<typeof openPage>>>;
}

/**
 * Registers the hooks of a test file and returns the fixture they fill. `staticDir` is the page
 * the server hands out (the real build unless a test builds a page of its own); `dataDir` is
 * where the server's database goes (the system's temporary folder unless given).
 */
export function usePageFixture(staticDir: () => string | Promise<string> = distDir, dataDir?: string): PageFixture {
  const fixture = {} as PageFixture;
  const contexts: { close(): Promise<void> }[] = [];
  beforeAll(async () => {
    const [server, browser] = await Promise.all([startServer(await staticDir(), dataDir), launchBrowser()]);
    fixture.server = server;
    fixture.browser = browser;
    fixture.open = async (path: string | null = '/', firstRun: 'keep' | 'answer' = 'answer') => {
      const opened = await openPage(browser, server.url);
      contexts.push(opened.context);
      if (path === null) return opened;
      await opened.page.goto(server.url + path);
      if (firstRun === 'answer') {
        // The question comes with the first complete draw, in the same commit as the sidebar.
        await opened.page.locator('.sidebar').waitFor();
        const question = opened.page.locator('.first-run-dialog');
        if (await question.count()) await opened.page.getByRole('button', { name: 'No, start fresh' }).click();
      }
      return opened;
    };
  });
  afterAll(async () => {
    await Promise.all(contexts.map((c) => c.close()));
    await fixture.browser?.close();
    await fixture.server?.stop();
  });
  return fixture;
}

/** Polls the store until `check` holds for its snapshot; fails with the last snapshot after a few seconds. */
export async function storeEventually<T>(server: TwinServer, check: (data: any) => T | undefined, tries = 50): Promise<T> {
  let last: unknown;
  for (let i = 0; i < tries; i += 1) {
    last = (await server.api('GET', '/data')).body.data;
    const result = check(last);
    if (result !== undefined) return result;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`the store never reached the expected state: ${JSON.stringify(last)}`);
}

/** A task as the store's create takes it: open, untagged, without a checklist, but for `extra`. */
export const taskRecord = (id: string, projectId: string, title: string, sortOrder: number, extra: Record<string, unknown> = {}) => ({
  id,
  projectId,
  title,
  status: 'open',
  tags: [],
  checklist: [],
  sortOrder,
  ...extra,
});
