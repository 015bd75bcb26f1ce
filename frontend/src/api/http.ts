// The HTTP twin of every data call, built from the call table, used when the page is served outside the desktop shell.
import { callRow, type HttpMethod } from './calls';
import { dataApiMethods, type DataApi, type DataApiMethod, type Reply } from './types';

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

/** What the twin is sent for one call: the method, the address and, for POST, PATCH and PUT, the body's JSON text. */
export interface SentRequest {
  method: HttpMethod;
  url: string;
  body?: string;
}

/** The request the call `method` sends with `params`. */
export function sentRequest(method: DataApiMethod, params: unknown[]): SentRequest {
  const { method: verb, path, body } = callRow(method).http(...params);
  const sent: SentRequest = { method: verb, url: `/api${path}` };
  if (verb === 'POST' || verb === 'PATCH' || verb === 'PUT') sent.body = JSON.stringify(body);
  return sent;
}

export function createHttpApi(fetchFn: Fetch = (...args) => fetch(...args)): DataApi {
  // The desktop shell runs commands one at a time in the order they were sent, and the store
  // relies on it (a new checklist item is placed after the ones created before it). Browsers
  // spread requests over several connections, so each one waits for the one before it.
  let previous: Promise<unknown> = Promise.resolve();
  function request<T>(sent: SentRequest): Promise<Reply<T>> {
    const next = previous.then(() => send<T>(sent));
    previous = next.catch(() => undefined);
    return next;
  }

  async function send<T>({ method, url, body }: SentRequest): Promise<Reply<T>> {
    const init: RequestInit = { method, headers: { 'Content-Type': 'application/json' } };
    if (body !== undefined) init.body = body;
    const response = await fetchFn(url, init);
    const parsed = await readJson(response);
    if (!response.ok) {
      console.error(`API error ${response.status}`, parsed);
      const text = parsed !== null && typeof parsed === 'object' ? (parsed as { error?: unknown }).error : undefined;
      throw new ApiError(typeof text === 'string' && text !== '' ? text : `HTTP ${response.status}`, response.status);
    }
    return parsed as Reply<T>;
  }
  const api: Record<string, (...params: unknown[]) => Promise<Reply<unknown>>> = {};
  for (const method of dataApiMethods) api[method] = (...params) => request(sentRequest(method, params));
  return api as unknown as DataApi;
}
