import type { FormHandle } from '../state';

/** The handles the task editor, the settings panel and the tag manager lend the page while they are shown. */
export function editorOps() {
  let settings: FormHandle | null = null;
  let taskEditor: FormHandle | null = null;
  let tagManager: FormHandle | null = null;
  return {
    registerSettingsForm: (handle: FormHandle | null) => {
      settings = handle;
    },
    registerTagManager: (handle: FormHandle | null) => {
      tagManager = handle;
    },
    tagManager: () => tagManager,
    registerTaskEditor: (handle: FormHandle | null) => {
      taskEditor = handle;
    },
    settingsForm: () => settings,
    taskEditor: () => taskEditor,
  };
}

export type EditorOps = ReturnType<typeof editorOps>;
