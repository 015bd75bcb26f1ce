// Reads any comma-separated text: quoted fields may hold commas, line ends and doubled quotes, and a
// record ends at LF, CR or CRLF, so files from any platform read alike.

export interface ParsedCsv {
  /** The first record; empty for an empty text. */
  headers: string[];
  /** Every later record; records may differ in length. */
  rows: string[][];
}

const COMMA = ',';
const QUOTE = '"';
const LF = '\n';
const CR = '\r';
// The end of an unquoted field, found by the engine's own search rather than a loop here.
const FIELD_END = /[,\n\r]/g;

/**
 * The records of a text, the first as the header row. A final line end adds no record; an empty
 * line in the middle is a record of one empty field. Text after a closing quote begins a new record.
 */
export function parseCsv(text: string): ParsedCsv {
  let p = 0;

  // A quoted field is cut from the text in slices between its quotes, never a character at a
  // time, so a field of many megabytes costs about its own size to read.
  const readQuoted = (): string => {
    p += 1;
    const parts: string[] = [];
    for (;;) {
      const quote = text.indexOf(QUOTE, p);
      if (quote === -1) {
        parts.push(text.slice(p));
        p = text.length;
        break;
      }
      parts.push(text.slice(p, quote));
      if (text[quote + 1] !== QUOTE) {
        p = quote + 1;
        break;
      }
      parts.push(QUOTE);
      p = quote + 2;
    }
    return parts.length === 1 ? parts[0]! : parts.join('');
  };

  const readField = (): string => {
    if (text[p] === QUOTE) return readQuoted();
    const start = p;
    FIELD_END.lastIndex = p;
    p = FIELD_END.exec(text)?.index ?? text.length;
    return text.slice(start, p);
  };

  const records: string[][] = [];
  while (p < text.length) {
    const record = [readField()];
    while (text[p] === COMMA) {
      p += 1;
      record.push(readField());
    }
    if (text[p] === CR) p += 1;
    if (text[p] === LF) p += 1;
    const lone = record.length === 1 && record[0] === '';
    if (!(lone && p >= text.length)) records.push(record);
  }
  const [headers = [], ...rows] = records;
  return { headers, rows };
}
