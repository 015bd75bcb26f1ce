// Which column of an imported file holds which task field.

/** The task fields an import can read, in the order the mapping dialog lists them. */
export const csvFields = ['title', 'status', 'project', 'area', 'when', 'deadline', 'tags', 'notes'] as const;
export type CsvField = (typeof csvFields)[number];

export const csvFieldLabels: Record<CsvField, string> = {
  title: 'Title',
  status: 'Status',
  project: 'Project',
  area: 'Area',
  when: 'When',
  deadline: 'Deadline',
  tags: 'Tags',
  notes: 'Notes',
};

/** Each field's column index, or null when the field is not read. */
export type ColumnMapping = Record<CsvField, number | null>;

/**
 * Header texts (trimmed, lower-cased) that name each field, in the order the fields are matched.
 * "category" names both tags and area: the fields are matched independently.
 */
export const headerSynonyms: readonly (readonly [CsvField, readonly string[]])[] = [
  ['title', ['content', 'title', 'task', 'name', 'task name', 'task title', 'subject']],
  ['notes', ['description', 'notes', 'note', 'details', 'body']],
  ['deadline', ['date', 'due date', 'due_date', 'deadline', 'due']],
  ['tags', ['tags', 'labels', 'label', 'categories', 'category']],
  ['status', ['status', 'state', 'completed', 'done']],
  ['when', ['when', 'start date', 'start_date', 'scheduled', 'start']],
  ['project', ['project', 'list', 'folder', 'section']],
  ['area', ['area', 'group', 'workspace', 'category']],
];

/** A header read as "status" when no header names the status itself. */
const STATUS_FALLBACK_HEADER = 'priority';

export function unmappedColumns(): ColumnMapping {
  return { title: null, status: null, project: null, area: null, when: null, deadline: null, tags: null, notes: null };
}

/**
 * Each field's leftmost column whose header names it; one column may serve several fields. A
 * "priority" column stands in for a missing status column.
 */
export function guessColumnMapping(headers: readonly string[]): ColumnMapping {
  const names = headers.map((h) => h.trim().toLowerCase());
  const columnOf = (synonyms: readonly string[]) => {
    const index = names.findIndex((name) => synonyms.includes(name));
    return index === -1 ? null : index;
  };
  const mapping = unmappedColumns();
  for (const [field, synonyms] of headerSynonyms) mapping[field] = columnOf(synonyms);
  if (mapping.status === null) mapping.status = columnOf([STATUS_FALLBACK_HEADER]);
  return mapping;
}

/** The raw text of a field's cell; empty when the field is unmapped or the row is shorter. */
export function cellText(row: readonly string[], mapping: ColumnMapping, field: CsvField): string {
  const column = mapping[field];
  return column === null ? '' : (row[column] ?? '');
}
