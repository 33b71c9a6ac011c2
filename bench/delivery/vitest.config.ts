// The content delivery benchmark runs its one file under vitest (for the TypeScript modules), never
// with the unit tests.
import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    include: ['bench/delivery/contentApply.ts'],
    environment: 'node',
    testTimeout: 600_000,
  },
});
