import type { KeyInput } from '../actions/keyTable';

/** A key as the key table reads it: no modifier, aimed at no field, but for what `mods` says. */
export const keyInput = (key: string, mods: Partial<KeyInput> = {}): KeyInput => ({
  key,
  code: '',
  ctrl: false,
  meta: false,
  shift: false,
  alt: false,
  typing: false,
  choosing: false,
  inForm: false,
  ...mods,
});
