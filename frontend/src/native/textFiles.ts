// Saving and picking the user's text files: the native dialogs and text-file commands inside the
// desktop shell, a browser download and a file input outside it.
import { openCsvDialog, saveCsvDialog } from './dialog';
import { FileReadError, readTextFile, writeTextFile } from './fs';
import { hasShellInternals } from './internals';

/** A file the user picked: its path (outside the shell only its name) and its text. */
export interface PickedFile {
  path: string;
  text: string;
}

export interface TextFiles {
  /**
   * Saves `text` where the user chooses; false when the user cancelled and nothing was written.
   * Rejects, with the reason, when the dialog or the write fails.
   */
  save(text: string, fileName: string): Promise<boolean>;
  /**
   * Asks for one CSV file and reads it by `decodeTextBytes`'s rule; null when the user cancelled.
   * Rejects when the dialog or the read fails, with a `FileReadError` where the reason is known.
   */
  openCsv(): Promise<PickedFile | null>;
}

/** Why a file's bytes were not read as text. */
export const NOT_TEXT_REASON = 'it is not UTF-8 text';

/**
 * The text a file's bytes hold: UTF-8 with or without its byte-order mark, or UTF-16 (either byte
 * order) behind its mark; null for any other bytes, text holding a NUL among them (which is how
 * UTF-16 without its mark reads as UTF-8). The shell's reader keeps the same rule, so a file
 * reads alike in the window and in a browser.
 */
export function decodeTextBytes(bytes: Uint8Array): string | null {
  let encoding = 'utf-8';
  if (bytes[0] === 0xff && bytes[1] === 0xfe) encoding = 'utf-16le';
  else if (bytes[0] === 0xfe && bytes[1] === 0xff) encoding = 'utf-16be';
  let text: string;
  try {
    // Fatal: a byte that is no part of a character refuses the file instead of becoming U+FFFD.
    text = new TextDecoder(encoding, { fatal: true }).decode(bytes);
  } catch {
    return null;
  }
  return text.includes('\0') ? null : text;
}

/** Offers the text as a download named `fileName`; the browser decides where it goes. */
export function downloadText(text: string, fileName: string, doc: Document = document): void {
  const url = URL.createObjectURL(new Blob([text], { type: 'text/csv;charset=utf-8;' }));
  const link = doc.createElement('a');
  link.href = url;
  link.download = fileName;
  link.style.display = 'none';
  doc.body.appendChild(link);
  link.click();
  link.remove();
  // The download has its own copy once the click has run.
  setTimeout(() => URL.revokeObjectURL(url), 0);
}

/**
 * Asks for one file through a file input; resolves with its name and text (by `decodeTextBytes`),
 * or null when the chooser closes without a file (browsers report that as a "cancel" event).
 * Rejects with a `FileReadError` when the bytes are no such text.
 */
export function pickTextFile(accept: string, doc: Document = document): Promise<PickedFile | null> {
  return new Promise((resolve, reject) => {
    const input = doc.createElement('input');
    input.type = 'file';
    input.accept = accept;
    input.style.display = 'none';
    const finish = () => input.remove();
    input.addEventListener('change', () => {
      const file = input.files?.[0];
      finish();
      if (!file) return resolve(null);
      const reader = new FileReader();
      reader.onload = () => {
        const text = decodeTextBytes(new Uint8Array(reader.result as ArrayBuffer));
        if (text === null) reject(new FileReadError(NOT_TEXT_REASON));
        else resolve({ path: file.name, text });
      };
      reader.onerror = () => reject(reader.error);
      reader.readAsArrayBuffer(file);
    });
    input.addEventListener('cancel', () => {
      finish();
      resolve(null);
    });
    doc.body.appendChild(input);
    input.click();
  });
}

export const shellTextFiles: TextFiles = {
  // A failed dialog or write is the caller's to report: the web view has no downloads to fall
  // back on, so a link offering the text would save nothing anywhere.
  async save(text, fileName) {
    const path = await saveCsvDialog(fileName);
    if (path === null) return false;
    await writeTextFile(path, text);
    return true;
  },
  async openCsv() {
    const path = await openCsvDialog();
    if (path === null) return null;
    return { path, text: await readTextFile(path) };
  },
};

export const browserTextFiles: TextFiles = {
  save: async (text, fileName) => {
    downloadText(text, fileName);
    return true;
  },
  openCsv: () => pickTextFile('.csv,text/csv'),
};

/** The shell's dialogs inside the desktop shell, the browser's download and file input outside it. */
export const systemTextFiles: TextFiles = {
  save: (text, fileName) => (hasShellInternals() ? shellTextFiles : browserTextFiles).save(text, fileName),
  openCsv: () => (hasShellInternals() ? shellTextFiles : browserTextFiles).openCsv(),
};
