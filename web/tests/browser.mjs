// SPDX-License-Identifier: MIT
// Debian's chromium, headless, driven by playwright-core: no browser of
// its own is ever downloaded, and the flags keep Chromium from reaching for
// a network this machine does not have.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

export const pageFile = resolve(process.env.VEXLO_PAGE ?? '../../build-web/web/vexlo-calculator.html');
export const pageUrl = pathToFileURL(pageFile).href;

/** Chromium's flags for every test: no network reached for, no GPU. Root
 * cannot start Chromium inside its sandbox, so the sandbox is turned off
 * for root alone (as in CI); anyone else's tests keep it. */
export const chromiumFlags = [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-gpu', '--disable-quic',
  '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--disable-dev-shm-usage'];

/** A browser in the given language, closed by close(). */
export async function launch(lang = 'en-US', options = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'vexlo-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: [...chromiumFlags, `--lang=${lang}`],
    locale: lang,
    acceptDownloads: true,
    viewport: { width: 1000, height: 900 },
    ...options,
  });
  return {
    context,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

/** The page opened and ready to calculate. */
export async function open(context, options = {}) {
  const page = await context.newPage();
  if (options.viewport) await page.setViewportSize(options.viewport);
  await page.goto(pageUrl);
  await page.waitForSelector('html[data-ready="true"]');
  return page;
}

/** The sixteen link boxes, A5..N0, as a string of 1 (ticked) and 0. */
export async function ticked(page) {
  const names = ['A5', 'A4', 'A3', 'A2', 'A1', 'A0', 'N9', 'N8', 'N7', 'N6', 'N5', 'N4', 'N3', 'N2', 'N1', 'N0'];
  let pattern = '';
  for (const name of names) pattern += (await page.getByRole('checkbox', { name: `Link ${name}`, exact: true }).isChecked()) ? '1' : '0';
  return pattern;
}

/** A board pattern from the names of the links ON. */
export function pattern(...on) {
  const names = ['A5', 'A4', 'A3', 'A2', 'A1', 'A0', 'N9', 'N8', 'N7', 'N6', 'N5', 'N4', 'N3', 'N2', 'N1', 'N0'];
  return names.map((n) => (on.includes(n) ? '1' : '0')).join('');
}
