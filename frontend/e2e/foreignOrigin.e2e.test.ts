// A web site open in the same browser as the page must not reach the store: neither by a
// request that needs no permission (a no-cors text/plain POST) nor by DNS rebinding (its own
// name pointed at the twin's address, so that the twin would be "same origin" with it).
import { createServer, request as httpRequest, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { chromium } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { CHROMIUM, chromiumFlags } from './browser';
import { usePageFixture } from './harness';

const fixture = usePageFixture();

/** Each test opens several pages, one in a browser of its own: more than the default time. */
const BROWSER_TEST_TIMEOUT = 60_000;

/** A page of another origin that posts to the twin as any web site could, then says so. */
function foreignPage(twinUrl: string): string {
  const area = JSON.stringify({ id: 'foreign-area', title: 'Foreign', color: 'red' });
  const task = JSON.stringify({ projectId: 'project-inbox', title: 'Injected task' });
  return `<!doctype html><title>waiting</title><script>
    const send = (path, body) => fetch(${JSON.stringify(twinUrl)} + path, {
      method: 'POST', mode: 'no-cors', headers: { 'Content-Type': 'text/plain' }, body });
    Promise.allSettled([send('/api/areas', ${JSON.stringify(area)}), send('/api/tasks', ${JSON.stringify(task)})])
      .then(() => { document.title = 'sent'; });
  </script>`;
}

let site: Server;
let siteUrl = '';

beforeAll(async () => {
  site = createServer((_request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/html' });
    response.end(foreignPage(fixture.server.url));
  });
  await new Promise<void>((resolve) => site.listen(0, '127.0.0.1', resolve));
  siteUrl = `http://127.0.0.1:${(site.address() as AddressInfo).port}`;
});

afterAll(async () => {
  await new Promise((resolve) => site?.close(resolve));
});

/** Status and body of a request to the twin with a Host header of our choosing. */
function getWithHost(url: string, host: string): Promise<{ status: number; body: string }> {
  return new Promise((resolve, reject) => {
    const request = httpRequest(url, { headers: { Host: host } }, (response) => {
      let body = '';
      response.on('data', (chunk) => (body += chunk));
      response.on('end', () => resolve({ status: response.statusCode ?? 0, body }));
    });
    request.on('error', reject);
    request.end();
  });
}

describe('requests from another origin', () => {
  it(
    'a no-cors text/plain POST from a page of another origin creates nothing',
    async () => {
      const { page } = await fixture.open(null);
      const statuses: number[] = [];
      page.on('response', (response) => {
        if (response.url().startsWith(fixture.server.url)) statuses.push(response.status());
      });
      await page.goto(siteUrl);
      await page.waitForFunction(() => document.title === 'sent');

      const { body } = await fixture.server.api('GET', '/data');
      expect(body.data.areas.map((a: { id: string }) => a.id)).toEqual(['area-inbox']);
      expect(body.data.tasks).toEqual([]);
      expect(statuses).toHaveLength(2);
      expect(statuses.every((status) => status === 403)).toBe(true);

      // The twin's own page still loads the store.
      const own = await fixture.open('/');
      await own.page.getByText('Inbox').first().waitFor();
      expect(own.consoleErrors).toEqual([]);
    },
    BROWSER_TEST_TIMEOUT,
  );

  it(
    'a request for another host name is refused, from Node and from a rebound name in the browser',
    async () => {
      const port = new URL(fixture.server.url).port;
      const refused = await getWithHost(`${fixture.server.url}/api/data`, `rebound.test:${port}`);
      expect(refused).toEqual({ status: 403, body: JSON.stringify({ error: 'request Host is not this server' }) });

      const browser = await chromium.launch({
        executablePath: CHROMIUM,
        headless: true,
        args: [...chromiumFlags, '--host-resolver-rules=MAP rebound.test 127.0.0.1'],
      });
      try {
        const page = await browser.newPage();
        const answer = await page.goto(`http://rebound.test:${port}/api/data`);
        expect(answer?.status()).toBe(403);
        expect(await answer?.text()).not.toContain('area-inbox');
      } finally {
        await browser.close();
      }
    },
    BROWSER_TEST_TIMEOUT,
  );
});
