// Runs the books' browser tests on their own harness with Debian's Chromium.
import { defineConfig } from '@playwright/test';

export default defineConfig({
  testDir: '.',
  testMatch: /books.*\.spec\.ts$/,
  workers: 1,
  reporter: 'list',
  use: {
    browserName: 'chromium',
    launchOptions: { executablePath: '/usr/bin/chromium' },
    viewport: { width: 1280, height: 900 },
    locale: 'th-TH',
  },
});
