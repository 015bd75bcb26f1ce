import { describe, expect, it } from 'vitest';
import { cellText, guessColumnMapping, headerSynonyms, unmappedColumns, type ColumnMapping } from './columnMapping';

const mapped = (fields: Partial<ColumnMapping>): ColumnMapping => ({ ...unmappedColumns(), ...fields });

describe('guessColumnMapping', () => {
  // Every synonym alone in a header row: the fields it names and nothing else.
  const synonymCases = headerSynonyms.flatMap(([field, synonyms]) => synonyms.map((synonym) => ({ synonym, field })));

  it.each(synonymCases.filter((c) => c.synonym !== 'category'))('maps "$synonym" to $field', ({ synonym, field }) => {
    expect(guessColumnMapping(['other', synonym])).toEqual(mapped({ [field]: 1 }));
  });

  it('maps "category" to both tags and area', () => {
    expect(guessColumnMapping(['Title', 'Category'])).toEqual(mapped({ title: 0, tags: 1, area: 1 }));
  });

  it('reads headers trimmed and in any letter case', () => {
    expect(guessColumnMapping(['Content', 'Description', 'Due Date', '  TITLE '])).toEqual(mapped({ title: 0, notes: 1, deadline: 2 }));
    expect(guessColumnMapping(['x', ' Title '])).toEqual(mapped({ title: 1 }));
  });

  it('takes the leftmost matching column for each field', () => {
    expect(guessColumnMapping(['Notes', 'Name', 'Title', 'Body'])).toEqual(mapped({ title: 1, notes: 0 }));
  });

  it('reads "priority" as the status only when no status column exists', () => {
    expect(guessColumnMapping(['Title', 'Priority'])).toEqual(mapped({ title: 0, status: 1 }));
    expect(guessColumnMapping(['Priority', 'Done'])).toEqual(mapped({ status: 1 }));
  });

  it('maps nothing for unknown or missing headers', () => {
    expect(guessColumnMapping([])).toEqual(unmappedColumns());
    expect(guessColumnMapping(['titles', 'due-date', ''])).toEqual(unmappedColumns());
  });
});

describe('cellText', () => {
  it('is the raw cell of a mapped column and empty otherwise', () => {
    const mapping = mapped({ title: 0, notes: 2 });
    expect(cellText([' a ', 'b'], mapping, 'title')).toBe(' a ');
    expect(cellText([' a ', 'b'], mapping, 'notes')).toBe('');
    expect(cellText([' a ', 'b'], mapping, 'status')).toBe('');
  });
});
