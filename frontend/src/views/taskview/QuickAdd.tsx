import { useState } from 'react';
import { useOps } from '../../store/pageContext';
import { useHoverProps } from '../hover';

/** The Inbox column's title field: Enter adds the task, blanks alone add nothing. */
export function QuickAdd() {
  const ops = useOps();
  const hoverProps = useHoverProps();
  const [text, setText] = useState('');
  return (
    <div className="inbox-quick-add">
      <input
        className="inbox-quick-input"
        type="text"
        placeholder="Quick Add"
        value={text}
        onChange={(e) => setText(e.target.value)}
        onKeyDown={(e) => {
          if (e.key !== 'Enter' || !text.trim()) return;
          ops.tasks.quickAdd(text);
          setText('');
        }}
        {...hoverProps('Quick Add', 'Type a task title and press Enter to add it to the Inbox.')}
      />
    </div>
  );
}
