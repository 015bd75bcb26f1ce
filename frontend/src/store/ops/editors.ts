import type { FormHandle } from '../state';

/** The handles the task editor and the settings panel lend the page while they are shown. */
export function editorOps() {
  let settings: FormHandle | null = null;
  let taskEditor: FormHandle | null = null;
  return {
    registerSettingsForm: (handle: FormHandle | null) => {
      settings = handle;
    },
    registerTaskEditor: (handle: FormHandle | null) => {
      taskEditor = handle;
    },
    settingsForm: () => settings,
    taskEditor: () => taskEditor,
  };
}

export type EditorOps = ReturnType<typeof editorOps>;
