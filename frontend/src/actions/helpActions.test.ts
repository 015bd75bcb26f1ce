import { act, cleanup } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { USER_GUIDE_URL } from '../rules/feedbackMail';
import { PRODUCT_SITE } from '../model/links';
import { installFakeInternals } from '../testing/fakeInternals';
import { renderApp } from '../testing/renderApp';

afterEach(cleanup);

const NO_WEB = 'no application is set to open web addresses';
const NO_MAIL = 'no application is set to open mail links';

describe('opening an address no application opens', () => {
  it.each([
    ['openUserGuide', NO_WEB, (path: string) => path === USER_GUIDE_URL, `Could not open the user guide: ${NO_WEB}`],
    ['openProductSite', NO_WEB, (path: string) => path === PRODUCT_SITE, `Could not open ${PRODUCT_SITE}: ${NO_WEB}`],
    ['composeFeedback', NO_MAIL, (path: string) => path.startsWith('mailto:'), `Could not open the feedback mail: ${NO_MAIL}`],
  ] as const)('%s says why in a notice', async (name, reason, opened, notice) => {
    const fake = installFakeInternals((cmd) => {
      if (cmd === 'plugin:shell|open') throw reason;
      return 'Linux';
    });
    const app = await renderApp({}, {}, true);
    await act(async () => void app.perform(name));
    await act(async () => await new Promise((resolve) => setTimeout(resolve, 0)));
    const paths = fake.sent.filter((s) => s.cmd === 'plugin:shell|open').map((s) => (s.args as { path: string }).path);
    expect(paths).toHaveLength(1);
    expect(opened(paths[0]!)).toBe(true);
    expect(app.state().shown.notices.map((n) => n.message)).toEqual([notice]);
    fake.uninstall();
  });

  it('shows no notice once the address is handed over', async () => {
    const fake = installFakeInternals();
    const app = await renderApp({}, {}, true);
    await act(async () => void app.perform('openUserGuide'));
    expect(fake.sent.some((s) => s.cmd === 'plugin:shell|open')).toBe(true);
    expect(app.state().shown.notices).toEqual([]);
    fake.uninstall();
  });
});
