// The HTTP twin of every data call, built from the call table, used when the page is served outside the desktop shell.
import { callRow, type HttpMethod } from './calls';
import { dataApiMethods, type DataApi, type Reply } from './types';

type Fetch = typeof fetch;

/** An HTTP failure: the server's `error` text, or "HTTP <status>". */
export class ApiError extends Error {
  readonly status: number;
  constructor(message: string, status: number) {
    super(message);
    this.name = 'ApiError';
    this.status = status;
  }
}

/**
 * The body's text, decoded piece by piece as it arrives: the snapshot of a large store is several
 * megabytes, and `text()` or `json()` would decode all of it only after its last byte.
 */
export async function bodyText(response: Response): Promise<string> {
  if (!response.body) return response.text();
  const reader = response.body.getReader();
  const decoder = new TextDecoder();
  const parts: string[] = [];
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    parts.push(decoder.decode(value, { stream: true }));
  }
  parts.push(decoder.decode());
  return parts.join('');
}

async function readJson(response: Response): Promise<unknown> {
  try {
    return JSON.parse(await bodyText(response));
  } catch {
    return {};
  }
}

export function createHttpApi(fetchFn: Fetch = (...args) => fetch(...args)): DataApi {
  // The desktop shell runs commands one at a time in the order they were sent, and the store
  // relies on it (a new checklist item is placed after the ones created before it). Browsers
  // spread requests over several connections, so each one waits for the one before it.
  let previous: Promise<unknown> = Promise.resolve();
  function request<T>(method: HttpMethod, path: string, body?: unknown): Promise<Reply<T>> {
    const next = previous.then(() => send<T>(method, path, body));
    previous = next.catch(() => undefined);
    return next;
  }

  async function send<T>(method: HttpMethod, path: string, body?: unknown): Promise<Reply<T>> {
    const init: RequestInit = { method, headers: { 'Content-Type': 'application/json' } };
    if (method === 'POST' || method === 'PATCH' || method === 'PUT') init.body = JSON.stringify(body);
    const response = await fetchFn(`/api${path}`, init);
    const parsed = await readJson(response);
    if (!response.ok) {
      console.error(`API error ${response.status}`, parsed);
      const text = parsed !== null && typeof parsed === 'object' ? (parsed as { error?: unknown }).error : undefined;
      throw new ApiError(typeof text === 'string' && text !== '' ? text : `HTTP ${response.status}`, response.status);
    }
    return parsed as Reply<T>;
  }
  const api: Record<string, (...params: unknown[]) => Promise<Reply<unknown>>> = {};
  for (const method of dataApiMethods) {
    const row = callRow(method);
    api[method] = (...params) => {
      const { method: verb, path, body } = row.http(...params);
      return request(verb, path, body);
    };
  }
  return api as unknown as DataApi;
}
