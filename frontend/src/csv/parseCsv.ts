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

/**
 * The records of a text, the first as the header row. A final line end adds no record; an empty
 * line in the middle is a record of one empty field. Text after a closing quote begins a new record.
 */
export function parseCsv(text: string): ParsedCsv {
  let p = 0;

  const readField = (): string => {
    if (text[p] === QUOTE) {
      p += 1;
      let field = '';
      while (p < text.length) {
        const ch = text[p]!;
        if (ch === QUOTE) {
          if (text[p + 1] === QUOTE) {
            field += QUOTE;
            p += 2;
            continue;
          }
          p += 1;
          break;
        }
        field += ch;
        p += 1;
      }
      return field;
    }
    const start = p;
    while (p < text.length && text[p] !== COMMA && text[p] !== LF && text[p] !== CR) p += 1;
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
