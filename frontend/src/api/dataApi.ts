import { hasShellInternals } from '../native/internals';
import { api as bridgeApi } from './bridge';
import { createHttpApi } from './http';
import type { DataApi } from './types';

export type { DataApi, Reply } from './types';

/** True inside the desktop shell; decided once, when the main script is evaluated. */
export const isDesktop: boolean = hasShellInternals();

/** Every method goes either to the native bridge (desktop) or to the HTTP twin; there is no fallback from one to the other. */
export function createDataApi(desktop: boolean, bridge: () => DataApi, http: () => DataApi): DataApi {
  return desktop ? bridge() : http();
}

// The bridge is part of the main script: loading it as a chunk of its own would hold the
// first data request back by a round trip to the shell.
export const dataApi: DataApi = createDataApi(
  isDesktop,
  () => bridgeApi,
  () => createHttpApi(),
);
