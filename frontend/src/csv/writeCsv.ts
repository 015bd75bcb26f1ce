/**
 * A field as written: quoted, with inner quotes doubled, when it holds a comma, a quote or a line
 * end. A carriage return counts too: the reader ends a record at one, so a bare CR would split the row.
 */
export function csvField(value: string): string {
  return /[",\n\r]/.test(value) ? `"${value.replaceAll('"', '""')}"` : value;
}

/**
 * The text of a header row and its rows: fields joined by commas, lines by line feeds, with no line
 * end after the last line and no byte-order mark.
 */
export function writeCsv(headers: readonly string[], rows: readonly (readonly string[])[]): string {
  return [headers, ...rows].map((row) => row.map(csvField).join(',')).join('\n');
}
