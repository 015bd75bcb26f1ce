import { invoke } from './core';

/** The page's answer to the shell's quit request: every write is done, the program may end. */
export async function quitApp(): Promise<void> {
  await invoke('plugin:app|quit');
}
