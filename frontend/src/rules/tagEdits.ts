// What saving the tag manager does: the labels each task carries afterwards, and the list that
// replaces the store's, refused as a whole before anything is sent when a label is empty or
// repeats (the store lower-cases labels, so "Urgent" and "urgent" repeat).
import type { TagDef } from '../model/types';
import { tagPalette } from '../model/tables';

/** One chip of the tag manager: a definition plus the label it had when the panel opened. */
export interface TagEntry extends TagDef {
  /** Empty for an entry added in the panel. */
  origLabel: string;
}

export type TagSavePlan =
  | {
      ok: true;
      /** Label as the panel opened with it -> label after Save, for every entry whose label changed. */
      renames: ReadonlyMap<string, string>;
      /** Labels defined when the panel opened whose tag was removed in the panel, whatever took their names since. */
      removals: ReadonlySet<string>;
      list: TagDef[];
    }
  | { ok: false; message: string };

export function workingTags(tags: readonly TagDef[]): TagEntry[] {
  return tags.map((tag) => ({ ...tag, origLabel: tag.label }));
}

/** The refusal for the first empty or repeated label, in list order; nothing when all are sound. */
export function tagListProblem(entries: readonly Pick<TagDef, 'label'>[]): string | undefined {
  const seen = new Set<string>();
  for (const [index, entry] of entries.entries()) {
    const label = entry.label.trim().toLowerCase();
    if (!label) return `Tag ${index + 1} has an empty label.`;
    if (seen.has(label)) return `The tag "${label}" appears more than once.`;
    seen.add(label);
  }
  return undefined;
}

/**
 * The save of the working list: the renames as one mapping from the labels the panel opened with,
 * the labels it opened with whose tag is no longer in the list (a tag renamed and then removed
 * counts by the label it opened with), and the list without the panel's bookkeeping.
 */
export function planTagSave(opened: readonly TagDef[], entries: readonly TagEntry[]): TagSavePlan {
  const problem = tagListProblem(entries);
  if (problem) return { ok: false, message: problem };
  const renames = new Map(entries.filter((e) => e.origLabel !== '' && e.origLabel !== e.label).map((e) => [e.origLabel, e.label]));
  const kept = new Set(entries.map((e) => e.origLabel));
  const removals = new Set(opened.map((tag) => tag.label).filter((label) => !kept.has(label)));
  const list = entries.map(({ origLabel: _origLabel, ...tag }) => tag);
  return { ok: true, renames, removals, list };
}

/**
 * A task's labels after the save, each judged by the label the task carried when the panel
 * opened: a removed one is dropped (even when another tag was renamed to its name), the rest are
 * renamed at once (so swaps and cycles keep each task's labels apart); a label reached twice is
 * kept once, where it first appears.
 */
export function labelsAfterSave(tags: readonly string[], plan: Pick<Extract<TagSavePlan, { ok: true }>, 'renames' | 'removals'>): string[] {
  const after: string[] = [];
  for (const tag of tags) {
    if (plan.removals.has(tag)) continue;
    const label = plan.renames.get(tag) ?? tag;
    if (!after.includes(label)) after.push(label);
  }
  return after;
}

/**
 * Adds a tag typed in the new-tag field: trimmed, refused silently when empty or already listed.
 * Gives the new list and the palette colour for the tag after it.
 */
export function addTag(entries: readonly TagEntry[], typed: string, color: string): { entries: TagEntry[]; nextColor: string } | undefined {
  const label = typed.trim();
  if (!label || entries.some((e) => e.label === label)) return undefined;
  const next = [...entries, { label, color, origLabel: '' }];
  return { entries: next, nextColor: tagPalette[next.length % tagPalette.length]! };
}
