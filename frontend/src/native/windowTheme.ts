import type { Theme } from '../prefs/prefs';
import { invoke } from './core';

/** Draws the window's menu bar in the page's theme ("auto": as the desktop prefers); failures are ignored. */
export async function setWindowTheme(theme: Theme): Promise<void> {
  try {
    await invoke('plugin:window|set_theme', { label: 'main', theme });
  } catch {
    // A menu bar in the desktop's colours is not worth a notice.
  }
}
