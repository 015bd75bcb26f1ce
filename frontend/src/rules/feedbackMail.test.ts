import { describe, expect, it } from 'vitest';
import { feedbackBody, feedbackMailLink, utcDay } from './feedbackMail';

const details = { platform: 'Debian GNU/Linux 12 (x86_64)', screenWidth: 1920, screenHeight: 1080, locale: 'de-DE', utcDay: '2026-12-15' };

describe('the feedback mail', () => {
  it('writes the details after three empty lines, each line ending with a line feed', () => {
    expect(feedbackBody(details)).toBe(
      '--- Please describe your feedback below ---\n\n\n\n--- Details (auto-filled) ---\n' +
        'Version: 0.2.0-beta.1\nPlatform: Debian GNU/Linux 12 (x86_64)\nScreen: 1920×1080\nLocale: de-DE\nDate: 2026-12-15\n',
    );
  });

  it('encodes subject and body as URI components', () => {
    const link = feedbackMailLink({ ...details, platform: 'A&B ?=#' }, 'team@example.test');
    const [head, query] = link.split('?subject=');
    expect(head).toBe('mailto:team@example.test');
    const [subject, body] = query!.split('&body=');
    expect(decodeURIComponent(subject!)).toBe('Quillmore Beta Feedback (0.2.0-beta.1)');
    expect(body).not.toMatch(/[&?=#\n ]/);
    expect(decodeURIComponent(body!)).toContain('Platform: A&B ?=#\n');
  });

  it('dates the report by the UTC day', () => {
    expect(utcDay(new Date(Date.UTC(2026, 11, 31, 23, 30)))).toBe('2026-12-31');
  });
});
