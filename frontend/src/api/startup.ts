// The page's entry imports this before React and the views, so the shell is asked for the
// locale and then for the store's data before the rest of the script is evaluated.
import { dataApi } from './dataApi';
import { withEarlyLoad } from './earlyLoad';
import { requestSystemLocale } from './locale';

// Texts formatted before the answer use the default locale.
void requestSystemLocale();

/** `dataApi` with the first load started. */
export const startupApi = withEarlyLoad(dataApi);
