import { invoke } from './core';

/** The file's text decoded as UTF-8, without a leading byte-order mark. */
export async function readTextFile(path: string): Promise<string> {
  const text = await invoke<string>('plugin:fs|read_text_file', { path });
  return text.startsWith('\uFEFF') ? text.slice(1) : text;
}

/** Writes the text as UTF-8, replacing the file. */
export async function writeTextFile(path: string, contents: string): Promise<void> {
  await invoke('plugin:fs|write_text_file', { path, contents });
}
