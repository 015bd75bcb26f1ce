import { invoke } from './core';

/** The shell's one-line description of the system, as the feedback mail reports it. */
export function platformInfo(): Promise<string> {
  return invoke<string>('get_platform_info');
}
