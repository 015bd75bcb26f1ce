import { configDefaults, defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    environment: 'node',
    include: ['e2e/**/*.e2e.test.ts'],
    // CTest gives the soak an entry and a time of its own, so the other end-to-end tests leave it out there.
    exclude: process.env.QUILLMORE_E2E_WITHOUT_SOAK ? [...configDefaults.exclude, 'e2e/soak.e2e.test.ts'] : configDefaults.exclude,
    // Each file starts its own server and browser; on a busy machine that alone can take a minute.
    testTimeout: 90_000,
    hookTimeout: 120_000,
  },
});
