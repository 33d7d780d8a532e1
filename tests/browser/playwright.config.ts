import { defineConfig } from '@playwright/test';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));

const PORT = Number(process.env.PAGES_PORT ?? 4317);

export default defineConfig({
  testDir: '.',
  testMatch: '**/*.spec.ts',
  fullyParallel: false,
  workers: 2,
  retries: 0,
  reporter: [['list']],
  // Generous limits: on a busy machine a page load alone can take many seconds. No
  // test depends on how fast anything is, only on what happens.
  timeout: 120_000,
  expect: { timeout: 20_000 },
  use: {
    baseURL: `http://127.0.0.1:${PORT}`,
    launchOptions: { executablePath: '/usr/bin/chromium' },
    viewport: { width: 1360, height: 860 },
  },
  webServer: {
    command: `node ../support/staticServer.mjs ../../build/pages ${PORT}`,
    url: `http://127.0.0.1:${PORT}/index.html`,
    reuseExistingServer: false,
    cwd: here,
  },
});
