import { invoke } from './core';

/** A file that could not be read, with the reason in words a user can be shown. */
export class FileReadError extends Error {
  constructor(readonly reason: string) {
    super(reason);
    this.name = 'FileReadError';
  }
}

/**
 * The file's text: UTF-8, with or without its byte-order mark, or UTF-16 behind its mark. Rejects
 * with a `FileReadError` carrying the shell's reason (for bytes that are no such text "it is not
 * UTF-8 text"), or with the shell's rejection unchanged when it gives none.
 */
export async function readTextFile(path: string): Promise<string> {
  let text: string;
  try {
    text = await invoke<string>('plugin:fs|read_text_file', { path });
  } catch (error) {
    // The shell's reader answers "cannot read <path>: <reason>".
    const prefix = `cannot read ${path}: `;
    if (typeof error === 'string' && error.startsWith(prefix)) throw new FileReadError(error.slice(prefix.length));
    throw error;
  }
  return text.startsWith('\uFEFF') ? text.slice(1) : text;
}

/** Writes the text as UTF-8, replacing the file. */
export async function writeTextFile(path: string, contents: string): Promise<void> {
  await invoke('plugin:fs|write_text_file', { path, contents });
}
