import { invoke } from './core';

const csvFilters = [{ name: 'CSV', extensions: ['csv'] }];

/** Asks for one CSV file to read; resolves with its path, or null when cancelled. */
export async function openCsvDialog(): Promise<string | null> {
  const picked = await invoke<unknown>('plugin:dialog|open', { options: { filters: csvFilters, multiple: false } });
  if (typeof picked === 'string') return picked;
  if (picked !== null && typeof picked === 'object' && typeof (picked as { path?: unknown }).path === 'string') {
    return (picked as { path: string }).path;
  }
  return null;
}

/** Asks where to save a CSV file; resolves with the chosen path, or null when cancelled. */
export async function saveCsvDialog(defaultPath: string): Promise<string | null> {
  const chosen = await invoke<unknown>('plugin:dialog|save', { options: { defaultPath, filters: csvFilters } });
  return typeof chosen === 'string' ? chosen : null;
}
