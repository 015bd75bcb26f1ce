import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeInternals } from '../testing/fakeInternals';
import { FileReadError } from './fs';
import { decodeTextBytes, pickTextFile, shellTextFiles, systemTextFiles } from './textFiles';

// "Café ☕ 😀\n" in the encodings other programs save text in; null where the file is refused.
const TEXT = 'Caf\u00E9 \u2615 \u{1F600}\n';
const utf16 = (littleEndian: boolean) => {
  const bytes: number[] = [];
  for (let i = 0; i < TEXT.length; i += 1) {
    const unit = TEXT.charCodeAt(i);
    bytes.push(...(littleEndian ? [unit & 0xff, unit >> 8] : [unit >> 8, unit & 0xff]));
  }
  return bytes;
};
const utf8 = [...new TextEncoder().encode(TEXT)];
const encodings: { name: string; bytes: number[]; text: string | null }[] = [
  { name: 'UTF-8', bytes: utf8, text: TEXT },
  { name: 'UTF-8 with its mark', bytes: [0xef, 0xbb, 0xbf, ...utf8], text: TEXT },
  { name: 'UTF-16 LE with its mark', bytes: [0xff, 0xfe, ...utf16(true)], text: TEXT },
  { name: 'UTF-16 BE with its mark', bytes: [0xfe, 0xff, ...utf16(false)], text: TEXT },
  { name: 'an empty file', bytes: [], text: '' },
  { name: 'Windows-1252', bytes: [...'Caf'].map((c) => c.charCodeAt(0)).concat([0xe9, 0x0a]), text: null },
  { name: 'UTF-16 LE without its mark', bytes: utf16(true), text: null },
  { name: 'UTF-16 with an odd byte', bytes: [0xff, 0xfe, ...utf16(true), 0x41], text: null },
  { name: 'UTF-16 with half a surrogate pair', bytes: [0xff, 0xfe, 0x3d, 0xd8, 0x61, 0x00], text: null },
  { name: 'UTF-8 holding a NUL', bytes: [0x61, 0x00, 0x62], text: null },
  { name: 'a picture', bytes: [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 0x0d], text: null },
];

function blobText(blob: Blob): Promise<string> {
  return new Promise((resolve) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.readAsText(blob);
  });
}

/** Catches the download links the fallback clicks, with the text of their blob. */
function catchDownloads() {
  const downloads: { name: string; blob: Blob }[] = [];
  const blobs = new Map<string, Blob>();
  vi.spyOn(URL, 'createObjectURL').mockImplementation((blob) => {
    const url = `blob:test/${blobs.size}`;
    blobs.set(url, blob as Blob);
    return url;
  });
  vi.spyOn(URL, 'revokeObjectURL').mockImplementation(() => {});
  vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
    downloads.push({ name: this.download, blob: blobs.get(this.href)! });
  });
  return downloads;
}

describe('decodeTextBytes', () => {
  it.each(encodings)('reads $name as the shell reads it', ({ bytes, text }) => {
    expect(decodeTextBytes(new Uint8Array(bytes))).toBe(text);
  });
});

describe('text files inside the shell', () => {
  let fake: ReturnType<typeof installFakeInternals> | undefined;
  afterEach(() => fake?.uninstall());

  it('writes the text to the path chosen in the save dialog', async () => {
    fake = installFakeInternals((cmd) => (cmd === 'plugin:dialog|save' ? '/home/u/out.csv' : null));
    expect(await systemTextFiles.save('a,b', 'quillmore-export-2026-03-04.csv')).toBe(true);
    expect(fake.sent.map((s) => s.cmd)).toEqual(['plugin:dialog|save', 'plugin:fs|write_text_file']);
    expect(fake.sent[1]!.args).toEqual({ path: '/home/u/out.csv', contents: 'a,b' });
  });

  it('writes nothing when the save dialog is cancelled', async () => {
    fake = installFakeInternals(() => null);
    const downloads = catchDownloads();
    expect(await shellTextFiles.save('a,b', 'x.csv')).toBe(false);
    expect(fake.sent.map((s) => s.cmd)).toEqual(['plugin:dialog|save']);
    expect(downloads).toEqual([]);
  });

  it.each([
    { failing: 'plugin:fs|write_text_file', reason: 'No space left on device' },
    { failing: 'plugin:dialog|save', reason: 'no dialog' },
  ])('rejects with the reason and offers no download when $failing fails', async ({ failing, reason }) => {
    fake = installFakeInternals((cmd) => {
      if (cmd === failing) throw reason;
      return '/home/u/out.csv';
    });
    const downloads = catchDownloads();
    await expect(shellTextFiles.save('Title\nA', 'x.csv')).rejects.toBe(reason);
    expect(downloads).toEqual([]);
  });

  it('reads the file picked in the open dialog, and nothing when cancelled', async () => {
    const answers: unknown[] = ['/home/u/in.csv', '\uFEFFTitle\nA', null];
    fake = installFakeInternals(() => answers.shift());
    expect(await systemTextFiles.openCsv()).toEqual({ path: '/home/u/in.csv', text: 'Title\nA' });
    expect(fake.sent[1]).toEqual({ cmd: 'plugin:fs|read_text_file', args: { path: '/home/u/in.csv' } });
    expect(await systemTextFiles.openCsv()).toBeNull();
  });

  it("rejects with the shell's reason when the file could not be read, and with its words unchanged otherwise", async () => {
    const answers: unknown[] = ['/home/u/in.csv', 'cannot read /home/u/in.csv: it is not UTF-8 text', '/home/u/in.csv', 'no such plugin'];
    fake = installFakeInternals((cmd) => {
      const answer = answers.shift();
      if (cmd === 'plugin:fs|read_text_file') throw answer;
      return answer;
    });
    await expect(systemTextFiles.openCsv()).rejects.toEqual(new FileReadError('it is not UTF-8 text'));
    await expect(systemTextFiles.openCsv()).rejects.toBe('no such plugin');
  });
});

describe('text files in a browser', () => {
  beforeEach(() => {
    delete window.__QUILLMORE_INTERNALS__;
  });

  it('saves as a download', async () => {
    const downloads = catchDownloads();
    expect(await systemTextFiles.save('Title\nA', 'quillmore-export-2026-03-04.csv')).toBe(true);
    expect(downloads.map((d) => d.name)).toEqual(['quillmore-export-2026-03-04.csv']);
    expect(await blobText(downloads[0]!.blob)).toBe('Title\nA');
    expect(downloads[0]!.blob.type).toBe('text/csv;charset=utf-8;');
    expect(document.querySelectorAll('a')).toHaveLength(0);
  });

  it('reads the file chosen in a file input, and nothing when the chooser is cancelled', async () => {
    const inputs: HTMLInputElement[] = [];
    vi.spyOn(HTMLInputElement.prototype, 'click').mockImplementation(function (this: HTMLInputElement) {
      inputs.push(this);
    });
    const picked = pickTextFile('.csv');
    const input = inputs[0]!;
    expect(input.type).toBe('file');
    Object.defineProperty(input, 'files', { value: [new File(['\uFEFFTitle\nA'], 'plan.csv')] });
    input.dispatchEvent(new Event('change'));
    expect(await picked).toEqual({ path: 'plan.csv', text: 'Title\nA' });

    const refused = pickTextFile('.csv');
    Object.defineProperty(inputs[1]!, 'files', { value: [new File([new Uint8Array([0x43, 0x61, 0x66, 0xe9])], 'latin.csv')] });
    inputs[1]!.dispatchEvent(new Event('change'));
    await expect(refused).rejects.toEqual(new FileReadError('it is not UTF-8 text'));

    const cancelled = pickTextFile('.csv');
    inputs[2]!.dispatchEvent(new Event('cancel'));
    expect(await cancelled).toBeNull();
    expect(document.querySelectorAll('input')).toHaveLength(0);
  });
});
