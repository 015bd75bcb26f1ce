import { hasShellInternals } from '../native/internals';
import { createHttpApi } from './http';
import { dataApiMethods, type DataApi } from './types';

export type { DataApi, Reply } from './types';

/** True inside the desktop shell; decided once, when the main script is evaluated. */
export const isDesktop: boolean = hasShellInternals();

/**
 * Routes every method either to the bridge module (desktop, waiting for its load) or to the HTTP
 * twin. There is no fallback from one to the other.
 */
export function createDataApi(desktop: boolean, loadBridge: () => Promise<DataApi>, http: () => DataApi): DataApi {
  if (!desktop) return http();
  let bridge: Promise<DataApi> | undefined;
  const routed: Partial<Record<keyof DataApi, unknown>> = {};
  for (const method of dataApiMethods) {
    routed[method] = (...args: unknown[]) => {
      bridge ??= loadBridge();
      return bridge.then((api) => (api[method] as (...a: unknown[]) => Promise<unknown>)(...args));
    };
  }
  return routed as DataApi;
}

// The desktop starts loading the bridge at once, so the first call finds it ready.
const bridgeLoad: Promise<DataApi> | undefined = isDesktop ? import('./bridge').then((m) => m.api) : undefined;

export const dataApi: DataApi = createDataApi(
  isDesktop,
  () => bridgeLoad ?? Promise.reject(new Error('The native bridge is only loaded inside the desktop shell')),
  () => createHttpApi(),
);
