import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeInternals } from '../testing/fakeInternals';
import { pickTextFile, shellTextFiles, systemTextFiles } from './textFiles';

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

    const cancelled = pickTextFile('.csv');
    inputs[1]!.dispatchEvent(new Event('cancel'));
    expect(await cancelled).toBeNull();
    expect(document.querySelectorAll('input')).toHaveLength(0);
  });
});
