import { describe, expect, it, vi } from 'vitest';
import { bodyText, createHttpApi } from './http';

function recordingFetch(status = 200, body: string = '{"data":null}') {
  const calls: { url: string; method: string; body: unknown; contentType: string | null }[] = [];
  const fetchFn = vi.fn(async (url: RequestInfo | URL, init?: RequestInit) => {
    calls.push({
      url: String(url),
      method: init?.method ?? 'GET',
      body: init?.body === undefined ? undefined : JSON.parse(String(init.body)),
      contentType: new Headers(init?.headers).get('Content-Type'),
    });
    return new Response(body, { status });
  });
  return { calls, api: createHttpApi(fetchFn as unknown as typeof fetch) };
}

describe('HTTP twin', () => {
  it('maps methods to paths and sends bodies only for POST, PATCH and PUT', async () => {
    const { calls, api } = recordingFetch();
    await api.loadAll();
    await api.updateTask('t1', { deadline: undefined, title: 'x' });
    await api.deleteChecklistItem('t1', 'c1');
    await api.replaceTags([{ label: 'a', color: '#000000' }]);
    await api.createChecklistItem('t1', { id: 'c2', text: 'y', done: false });
    expect(calls).toEqual([
      { url: '/api/data', method: 'GET', body: undefined, contentType: 'application/json' },
      { url: '/api/tasks/t1', method: 'PATCH', body: { deadline: null, title: 'x' }, contentType: 'application/json' },
      { url: '/api/tasks/t1/checklist/c1', method: 'DELETE', body: undefined, contentType: 'application/json' },
      { url: '/api/tags', method: 'PUT', body: [{ label: 'a', color: '#000000' }], contentType: 'application/json' },
      { url: '/api/tasks/t1/checklist', method: 'POST', body: { id: 'c2', text: 'y', done: false }, contentType: 'application/json' },
    ]);
  });

  it('sends each request only after the one before it has been answered, failed ones included', async () => {
    const started: string[] = [];
    const answers: (() => void)[] = [];
    const fetchFn = vi.fn((url: RequestInfo | URL) => {
      started.push(String(url));
      const failing = started.length === 1;
      return new Promise<Response>((resolve) =>
        answers.push(() => resolve(new Response(failing ? '{"error":"no"}' : '{"data":null}', { status: failing ? 400 : 200 }))),
      );
    });
    const api = createHttpApi(fetchFn as unknown as typeof fetch);
    const first = api.createChecklistItem('t1', { id: 'c1', text: 'a', done: false });
    const second = api.createChecklistItem('t1', { id: 'c2', text: 'b', done: false });
    const settle = () => new Promise((resolve) => setTimeout(resolve, 0));
    await settle();
    expect(started).toEqual(['/api/tasks/t1/checklist']);
    answers[0]!();
    await expect(first).rejects.toThrow('no');
    await settle();
    expect(started).toHaveLength(2);
    answers[1]!();
    await expect(second).resolves.toEqual({ data: null });
  });

  it('keeps an id inside its own path segment', async () => {
    const { calls, api } = recordingFetch();
    await api.deleteTask('a/../b?x');
    expect(calls[0]!.url).toBe('/api/tasks/a%2F..%2Fb%3Fx');
  });

  it('resolves to the envelope the server sent', async () => {
    const { api } = recordingFetch(200, '{"data":{"areas":[]}}');
    expect(await api.loadAll()).toEqual({ data: { areas: [] } });
  });

  it.each([
    [400, '{"error":"invalid args `id` for command `update_task`: missing"}', 'invalid args `id` for command `update_task`: missing'],
    [500, 'Internal Server Error', 'HTTP 500'],
    [404, '{"message":"nope"}', 'HTTP 404'],
  ])('rejects status %i with the right message', async (status, body, message) => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { api } = recordingFetch(status, body);
    await expect(api.updateTask('t1', { title: 'x' })).rejects.toThrow(message);
    expect(log).toHaveBeenCalledWith(`API error ${status}`, expect.anything());
  });
});

describe('bodyText', () => {
  const streamed = (...chunks: number[][]) =>
    new Response(
      new ReadableStream<Uint8Array>({
        start(controller) {
          for (const chunk of chunks) controller.enqueue(new Uint8Array(chunk));
          controller.close();
        },
      }),
    );
  const bytes = (text: string) => [...new TextEncoder().encode(text)];

  it('joins a character whose bytes arrive in two pieces', async () => {
    const all = bytes('{"title":"Grüße 🌍"}');
    // Cut inside the two bytes of "ü" and inside the four of the globe.
    const cuts = [all.indexOf(0xc3) + 1, all.indexOf(0xf0) + 2];
    const text = await bodyText(streamed(all.slice(0, cuts[0]), all.slice(cuts[0], cuts[1]), all.slice(cuts[1])));
    expect(JSON.parse(text)).toEqual({ title: 'Grüße 🌍' });
  });

  it('reads as text() does: a leading byte-order mark dropped, an empty body empty', async () => {
    expect(await bodyText(streamed([0xef, 0xbb, 0xbf], bytes('{"data":1}')))).toBe('{"data":1}');
    expect(await bodyText(streamed())).toBe('');
    expect(await bodyText(new Response(null))).toBe('');
  });
});
