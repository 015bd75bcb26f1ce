import { describe, expect, it } from 'vitest';
import { makeBlock } from '../../testing/fixtures';
import { clearPastBlocks } from './clearing';

describe('daily clearing', () => {
  it('deletes task blocks of earlier days and keeps free blocks and the blocks of today on', () => {
    const blocks = [
      makeBlock({ id: 'yesterday', taskId: 't1', date: '2026-03-03' }),
      makeBlock({ id: 'free' }),
      makeBlock({ id: 'today', taskId: 't1', date: '2026-03-04' }),
      makeBlock({ id: 'tomorrow', taskId: 't2', date: '2026-03-05' }),
      makeBlock({ id: 'last-year', taskId: 'gone', date: '2025-12-31' }),
      makeBlock({ id: 'dated-free', date: '2026-03-01' }),
    ];
    const { kept, changes } = clearPastBlocks(blocks, '2026-03-04');
    expect(kept.map((b) => b.id)).toEqual(['free', 'today', 'tomorrow', 'dated-free']);
    expect(changes).toEqual([
      { kind: 'delete', id: 'yesterday' },
      { kind: 'delete', id: 'last-year' },
    ]);
  });

  it('changes nothing when no block is old', () => {
    const blocks = [makeBlock({ id: 'free' }), makeBlock({ id: 'today', taskId: 't1', date: '2026-03-04' })];
    expect(clearPastBlocks(blocks, '2026-03-04')).toEqual({ kept: blocks, changes: [] });
  });
});
