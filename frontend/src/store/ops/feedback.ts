import { openWithSystem } from '../../native/opener';
import { platformInfo } from '../../native/platform';
import { feedbackMailLink, USER_GUIDE_URL, utcDay, type FeedbackDetails } from '../../rules/feedbackMail';

/** What the mail reports of the web view itself, and how the page leaves for a link outside the shell. */
export interface WebView {
  details(): Omit<FeedbackDetails, 'utcDay'>;
  now(): Date;
  navigate(link: string): void;
}

export const browserWebView: WebView = {
  details: () => ({ platform: navigator.platform, screenWidth: screen.width, screenHeight: screen.height, locale: navigator.language }),
  now: () => new Date(),
  navigate: (link) => window.location.assign(link),
};

/** The Help menu's two addresses: the user guide and the prefilled feedback mail. */
export function feedbackOps(webView: WebView = browserWebView) {
  /**
   * Inside the shell the platform comes from the native side (its failure keeps the web view's) and the system opens the
   * mail; resolves with why it could not, or with nothing.
   */
  const compose = async (desktop: boolean): Promise<string | undefined> => {
    const details: FeedbackDetails = { ...webView.details(), utcDay: utcDay(webView.now()) };
    if (!desktop) {
      webView.navigate(feedbackMailLink(details));
      return undefined;
    }
    try {
      details.platform = await platformInfo();
    } catch {
      // The web view's own platform text is still worth sending.
    }
    return openWithSystem(feedbackMailLink(details));
  };

  /** Resolves with why the guide could not be opened, or with nothing. */
  const openUserGuide = () => openWithSystem(USER_GUIDE_URL);

  return { compose, openUserGuide };
}
