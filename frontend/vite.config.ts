import react from '@vitejs/plugin-react';
import { defineConfig } from 'vitest/config';

export default defineConfig({
  plugins: [react()],
  // Served from the root of the shell's own scheme and of the HTTP twin alike.
  base: '/',
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    // The content-security policy admits no data: URLs for fonts or images: every asset is a file.
    assetsInlineLimit: 0,
    target: 'es2022',
    sourcemap: false,
  },
  server: { port: 5173, strictPort: true },
  test: {
    environment: 'jsdom',
    include: ['src/**/*.test.{ts,tsx}'],
    restoreMocks: true,
    // Whole-page renders take a few seconds when the machine is busy; a wrong result still fails at once.
    testTimeout: 20_000,
  },
});
