// How the cells of an imported row become task values, and the colours of records an import creates.
import { taskStatuses, type ColorName, type TaskStatus } from '../model/types';

/** Other tools' words for a status, besides the status's own name. */
const statusSynonyms: readonly (readonly [TaskStatus, readonly string[]])[] = [
  ['in_progress', ['in progress', 'p1']],
  ['completed', ['done', 'true', '1']],
  ['cancelled', ['canceled']],
];

/** The status a cell names (trimmed, any letter case); "open" for anything else, an empty cell included. */
export function statusFromCell(cell: string): TaskStatus {
  const word = cell.trim().toLowerCase();
  return taskStatuses.find((status) => status === word) ?? statusSynonyms.find(([, words]) => words.includes(word))?.[0] ?? 'open';
}

/** The labels of a cell split at every ";" and ","; blanks trimmed, empty parts dropped, case kept. */
export function tagsFromCell(cell: string): string[] {
  return cell
    .split(/[;,]/)
    .map((part) => part.trim())
    .filter((part) => part !== '');
}

const importedAreaColors: readonly ColorName[] = ['amber', 'teal', 'violet', 'cobalt', 'emerald', 'slate'];
const importedProjectColors: readonly ColorName[] = ['amber', 'teal', 'cobalt', 'violet', 'emerald', 'slate'];

/** The colour of an area an import creates, from the number of areas already in the list. */
export function importedAreaColor(areaCount: number): ColorName {
  return importedAreaColors[areaCount % importedAreaColors.length]!;
}

/** The colour of a project an import creates, from the number of projects already in the list. */
export function importedProjectColor(projectCount: number): ColorName {
  return importedProjectColors[projectCount % importedProjectColors.length]!;
}
