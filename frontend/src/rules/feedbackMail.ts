// The prefilled feedback mail: the details a report needs, written so that any mail client
// shows them as plain lines.
export const APP_VERSION = '0.2.0-beta.1';
export const FEEDBACK_ADDRESS = 'feedback@quillmore.app';
export const USER_GUIDE_URL = 'https://quillmore.app/guide';

export interface FeedbackDetails {
  platform: string;
  screenWidth: number;
  screenHeight: number;
  locale: string;
  /** Today's date in UTC as a day text. */
  utcDay: string;
}

/** The mail's body: a place to write, then the details; every line ends with a line feed. */
export function feedbackBody(details: FeedbackDetails): string {
  const lines = [
    '--- Please describe your feedback below ---',
    '',
    '',
    '',
    '--- Details (auto-filled) ---',
    `Version: ${APP_VERSION}`,
    `Platform: ${details.platform}`,
    `Screen: ${details.screenWidth}×${details.screenHeight}`,
    `Locale: ${details.locale}`,
    `Date: ${details.utcDay}`,
  ];
  return lines.map((line) => `${line}\n`).join('');
}

/** The mailto link with the subject and body encoded as URI components. */
export function feedbackMailLink(details: FeedbackDetails, address: string = FEEDBACK_ADDRESS): string {
  const subject = `Quillmore Beta Feedback (${APP_VERSION})`;
  return `mailto:${address}?subject=${encodeURIComponent(subject)}&body=${encodeURIComponent(feedbackBody(details))}`;
}

/** A time's UTC calendar day as a day text. */
export function utcDay(time: Date): string {
  return time.toISOString().slice(0, 10);
}
