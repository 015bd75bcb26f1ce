import { describe, expect, it } from 'vitest';
import { feedbackOps } from './feedback';

describe('the feedback mail outside the shell', () => {
  it('navigates to the mail link with the web view’s own details', async () => {
    const visited: string[] = [];
    const ops = feedbackOps({
      details: () => ({ platform: 'Linux x86_64', screenWidth: 1920, screenHeight: 1080, locale: 'de-DE' }),
      now: () => new Date('2026-03-04T23:30:00Z'),
      navigate: (link) => visited.push(link),
    });
    await ops.compose(false);
    expect(visited).toHaveLength(1);
    const body = decodeURIComponent(visited[0]!.split('&body=')[1]!);
    expect(body.split('\n').slice(-6)).toEqual([
      'Version: 0.2.0-beta.1',
      'Platform: Linux x86_64',
      'Screen: 1920×1080',
      'Locale: de-DE',
      'Date: 2026-03-04',
      '',
    ]);
  });
});
