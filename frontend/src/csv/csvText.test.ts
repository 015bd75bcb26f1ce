import { describe, expect, it } from 'vitest';
import { parseCsv } from './parseCsv';
import { writeCsv } from './writeCsv';

describe('parseCsv', () => {
  const cases: { name: string; text: string; records: string[][] }[] = [
    { name: 'an empty text', text: '', records: [] },
    {
      name: 'plain fields',
      text: 'a,b\nc,d',
      records: [
        ['a', 'b'],
        ['c', 'd'],
      ],
    },
    {
      name: 'a final line feed adds no record',
      text: 'a,b\nc,d\n',
      records: [
        ['a', 'b'],
        ['c', 'd'],
      ],
    },
    {
      name: 'CRLF line ends',
      text: 'a,b\r\nc,d\r\n',
      records: [
        ['a', 'b'],
        ['c', 'd'],
      ],
    },
    { name: 'CR-only line ends', text: 'a,b\rc,d\re', records: [['a', 'b'], ['c', 'd'], ['e']] },
    { name: 'an empty middle line', text: 'a\n\nb', records: [['a'], [''], ['b']] },
    { name: 'an empty last line as no record', text: 'a\n\n', records: [['a']] },
    {
      name: 'empty fields',
      text: ',x,\n,',
      records: [
        ['', 'x', ''],
        ['', ''],
      ],
    },
    { name: 'a quoted comma', text: '"a,b",c', records: [['a,b', 'c']] },
    { name: 'doubled quotes inside quotes', text: '"say ""hi""",x', records: [['say "hi"', 'x']] },
    { name: 'line ends inside quotes', text: '"l1\nl2\r\nl3\rl4",x\ny', records: [['l1\nl2\r\nl3\rl4', 'x'], ['y']] },
    { name: 'an empty quoted field', text: '"",a', records: [['', 'a']] },
    { name: 'an unclosed quote runs to the end', text: 'h\n"open, "" still', records: [['h'], ['open, " still']] },
    { name: 'text after a closing quote starts a new record', text: '"abc"x,y', records: [['abc'], ['x', 'y']] },
    { name: 'a quote inside an unquoted field is kept', text: 'a"b,c', records: [['a"b', 'c']] },
    { name: 'a field of one doubled quote', text: '"""",x', records: [['"', 'x']] },
    { name: 'doubled quotes in a row', text: '"a""""b""",c', records: [['a""b"', 'c']] },
    { name: 'an unclosed quote after a doubled one', text: 'h\n"a""', records: [['h'], ['a"']] },
    { name: 'a quoted field closing the text', text: 'h\n"a,b"', records: [['h'], ['a,b']] },
  ];

  it.each(cases)('reads $name', ({ text, records }) => {
    const [headers = [], ...rows] = records;
    expect(parseCsv(text)).toEqual({ headers, rows });
  });

  it('reads a quoted field of megabytes whole, with its quotes, commas and line ends', () => {
    const notes = 'a line, with "quotes"\r\nand more; '.repeat(50_000);
    const text = `Title,Notes\nBig,"${notes.replaceAll('"', '""')}",after\nNext,`;
    expect(parseCsv(text)).toEqual({
      headers: ['Title', 'Notes'],
      rows: [
        ['Big', notes, 'after'],
        ['Next', ''],
      ],
    });
  });
});

describe('writeCsv', () => {
  const cases: { name: string; rows: string[][]; text: string }[] = [
    {
      name: 'plain fields unquoted',
      rows: [
        ['a', 'b'],
        ['c', ''],
      ],
      text: 'a,b\nc,',
    },
    { name: 'a comma quoted', rows: [['a,b']], text: '"a,b"' },
    { name: 'a quote quoted and doubled', rows: [['say "hi"']], text: '"say ""hi"""' },
    { name: 'a line feed quoted', rows: [['l1\nl2']], text: '"l1\nl2"' },
    { name: 'a carriage return quoted', rows: [['\r'], ['a\rb']], text: '"\r"\n"a\rb"' },
    { name: 'a header row alone', rows: [['Title', 'Status']], text: 'Title,Status' },
  ];

  it.each(cases)('writes $name', ({ rows, text }) => {
    const [headers = [], ...rest] = rows;
    expect(writeCsv(headers, rest)).toBe(text);
  });
});

// A small linear congruential generator: the same seed gives the same fields on every run.
function seededRandom(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state / 2 ** 32;
  };
}

describe('writeCsv then parseCsv', () => {
  const alphabet = ['a', 'Z', ' ', ',', '"', '\n', '\r', 'ä', '7', ';'];

  it('gives back random fields with commas, quotes, carriage returns and line feeds', () => {
    const random = seededRandom(20261215);
    const pick = (n: number) => Math.floor(random() * n);
    const field = () => Array.from({ length: pick(6) }, () => alphabet[pick(alphabet.length)]!).join('');
    for (let trial = 0; trial < 300; trial += 1) {
      const width = 1 + pick(4);
      // A first field that is never empty keeps a one-field row from reading as an empty last line.
      const row = () => Array.from({ length: width }, (_, i) => (i === 0 ? `r${field()}` : field()));
      const headers = row();
      const rows = Array.from({ length: pick(5) }, row);
      expect(parseCsv(writeCsv(headers, rows))).toEqual({ headers, rows });
    }
  });
});
