// Runs the sheet renderer's browser tests on their harness with Debian's Chromium.
import { defineConfig } from '@playwright/test';

export default defineConfig({
  testDir: '.',
  testMatch: /render.*\.spec\.ts$/,
  workers: 1,
  reporter: 'list',
  use: {
    browserName: 'chromium',
    launchOptions: { executablePath: '/usr/bin/chromium' },
    viewport: { width: 1280, height: 900 },
    locale: 'th-TH',
    acceptDownloads: true,
  },
});
