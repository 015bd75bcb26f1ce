import { invoke } from './core';

/** Sets the dock badge of the main window, or clears it when no label is given; failures are ignored. */
export async function setBadgeLabel(label?: string): Promise<void> {
  try {
    await invoke('plugin:window|set_badge_label', label === undefined ? { label: 'main' } : { label: 'main', value: label });
  } catch {
    // A missing badge is not worth a notice.
  }
}
