import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    environment: 'node',
    include: ['e2e/**/*.e2e.test.ts'],
    // Each file starts its own server and browser; on a busy machine that alone can take a minute.
    testTimeout: 90_000,
    hookTimeout: 120_000,
  },
});
