import { configDefaults, defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    environment: 'node',
    include: ['e2e/**/*.e2e.test.ts'],
    globalSetup: ['e2e/pagesSetup.ts'],
    // CTest gives the longest files (the soak, the accessibility pass) entries and times of their own,
    // so the entry of the other end-to-end tests names them here to leave them out.
    exclude: [...configDefaults.exclude, ...(process.env.QUILLMORE_E2E_EXCLUDE?.split(',').filter(Boolean) ?? [])],
    // Each file starts its own server and browser; on a busy machine that alone can take a minute.
    testTimeout: 90_000,
    hookTimeout: 120_000,
  },
});
