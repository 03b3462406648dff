import { defineConfig } from 'vitest/config';

// Unit tests of the interface and of pure logic; browser tests live under tests/browser and run separately.
export default defineConfig({
  test: {
    include: ['ui/**/*.test.ts'],
    environment: 'jsdom',
    pool: 'forks',
    testTimeout: 20000,
  },
});
