// The HTTP twin of every data call, used when the page is served outside the desktop shell.
import type { DataApi, Reply } from './types';
import { encodePatch } from './patch';

type Fetch = typeof fetch;
type Method = 'GET' | 'POST' | 'PATCH' | 'PUT' | 'DELETE';

/** An HTTP failure: the server's `error` text, or "HTTP <status>". */
export class ApiError extends Error {
  readonly status: number;
  constructor(message: string, status: number) {
    super(message);
    this.name = 'ApiError';
    this.status = status;
  }
}

async function readJson(response: Response): Promise<unknown> {
  try {
    return await response.json();
  } catch {
    return {};
  }
}

export function createHttpApi(fetchFn: Fetch = (...args) => fetch(...args)): DataApi {
  // The desktop shell runs commands one at a time in the order they were sent, and the store
  // relies on it (a new checklist item is placed after the ones created before it). Browsers
  // spread requests over several connections, so each one waits for the one before it.
  let previous: Promise<unknown> = Promise.resolve();
  function request<T>(method: Method, path: string, body?: unknown): Promise<Reply<T>> {
    const next = previous.then(() => send<T>(method, path, body));
    previous = next.catch(() => undefined);
    return next;
  }

  async function send<T>(method: Method, path: string, body?: unknown): Promise<Reply<T>> {
    const init: RequestInit = { method, headers: { 'Content-Type': 'application/json' } };
    if (method === 'POST' || method === 'PATCH' || method === 'PUT') init.body = JSON.stringify(body);
    const response = await fetchFn(`/api${path}`, init);
    const parsed = await readJson(response);
    if (!response.ok) {
      console.error(`API error ${response.status}`, parsed);
      const text =
        parsed !== null && typeof parsed === 'object' ? (parsed as { error?: unknown }).error : undefined;
      throw new ApiError(typeof text === 'string' && text !== '' ? text : `HTTP ${response.status}`, response.status);
    }
    return parsed as Reply<T>;
  }
  const seg = encodeURIComponent;

  return {
    loadAll: () => request('GET', '/data'),
    createArea: (area) => request('POST', '/areas', area),
    updateArea: (id, patch) => request('PATCH', `/areas/${seg(id)}`, encodePatch(patch)),
    deleteArea: (id) => request('DELETE', `/areas/${seg(id)}`),
    createProject: (project) => request('POST', '/projects', project),
    updateProject: (id, patch) => request('PATCH', `/projects/${seg(id)}`, encodePatch(patch)),
    deleteProject: (id) => request('DELETE', `/projects/${seg(id)}`),
    createHeading: (heading) => request('POST', '/headings', heading),
    updateHeading: (id, patch) => request('PATCH', `/headings/${seg(id)}`, encodePatch(patch)),
    deleteHeading: (id) => request('DELETE', `/headings/${seg(id)}`),
    createTask: (task) => request('POST', '/tasks', task),
    updateTask: (id, patch) => request('PATCH', `/tasks/${seg(id)}`, encodePatch(patch)),
    deleteTask: (id) => request('DELETE', `/tasks/${seg(id)}`),
    createChecklistItem: (taskId, item) => request('POST', `/tasks/${seg(taskId)}/checklist`, item),
    updateChecklistItem: (taskId, itemId, patch) =>
      request('PATCH', `/tasks/${seg(taskId)}/checklist/${seg(itemId)}`, encodePatch(patch)),
    deleteChecklistItem: (taskId, itemId) => request('DELETE', `/tasks/${seg(taskId)}/checklist/${seg(itemId)}`),
    replaceTags: (list) => request('PUT', '/tags', list),
    createTag: (tag) => request('POST', '/tags', tag),
    updateTag: (id, patch) => request('PATCH', `/tags/${seg(id)}`, encodePatch(patch)),
    deleteTag: (id) => request('DELETE', `/tags/${seg(id)}`),
    createTimeBlock: (block) => request('POST', '/timeblocks', block),
    updateTimeBlock: (id, patch) => request('PATCH', `/timeblocks/${seg(id)}`, encodePatch(patch)),
    deleteTimeBlock: (id) => request('DELETE', `/timeblocks/${seg(id)}`),
  };
}
