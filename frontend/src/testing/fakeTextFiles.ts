import type { PickedFile, TextFiles } from '../native/textFiles';

/**
 * Text files without dialogs: `picked` is what the open dialog yields (an Error rejects), `saveAnswer`
 * what the save dialog does (false: cancelled, an Error rejects); every save is written down.
 */
export function fakeTextFiles(options: { picked?: PickedFile | null | Error; saveAnswer?: boolean | Error } = {}) {
  const saved: { text: string; fileName: string }[] = [];
  const files: TextFiles = {
    save: async (text, fileName) => {
      const answer = options.saveAnswer ?? true;
      if (answer instanceof Error) throw answer;
      if (answer) saved.push({ text, fileName });
      return answer;
    },
    openCsv: async () => {
      const picked = options.picked ?? null;
      if (picked instanceof Error) throw picked;
      return picked;
    },
  };
  return { files, saved };
}
