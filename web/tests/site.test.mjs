// SPDX-License-Identifier: MIT
// The page as a site, served from 127.0.0.1 as a club's web space would:
// Chromium finds it installable, its worker takes control, and with the
// network gone a reload still brings up a page that calculates and makes a
// sheet in its sheet worker, a long one byte for byte as vexlo-links does.
// Firefox does the same with the server stopped.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { describe, it } from 'node:test';
import { pageFile } from './browser.mjs';
import { engines, launch, until } from './engines.mjs';
import { fingerprint, fingerprintInPage, longList } from './long.mjs';
import { serve } from './serve.mjs';

const site = resolve(process.env.VEXLO_SITE ?? join(pageFile, '../../site'));
const ready = `document.documentElement.dataset.ready === 'true'`;
const controlled = `!!navigator.serviceWorker.controller`;

/** Calculates TX at the stored entries and makes a sheet from a list. */
async function works(page) {
  await page.click('#Button1');
  // 147350000 / 5000 = 29470 = 64 x 460 + 30.
  assert.equal(await page.eval(`document.getElementById('Label8').textContent`), 'TX approved');
  await page.upload('#ChannelList', resolve('lists/plain.csv'));
  await until(page, `document.getElementById('SheetFrame')?.hidden === false`, 'the sheet');
  // Made by the site's own sheet worker, from the cache when offline.
  assert.equal(await page.eval(`document.documentElement.dataset.sheetMadeIn`), 'worker');
}

describe('the site', () => {
  it('asks for its manifest and worker and nothing more', () => {
    const html = readFileSync(join(site, 'index.html'), 'utf8');
    const policy = /Content-Security-Policy" content="([^"]*)"/.exec(html)[1];
    assert.match(policy, /manifest-src 'self'; worker-src 'self'/);
    assert.match(policy, /default-src 'none'/);
    assert.match(policy, /connect-src 'none'/);
    const manifest = JSON.parse(readFileSync(join(site, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.display, 'standalone');
    for (const icon of manifest.icons) assert.ok(readFileSync(join(site, icon.src)).length > 0, icon.src);
    // The single file registers no worker and names no manifest.
    assert.doesNotMatch(readFileSync(pageFile, 'utf8'), /<link rel="manifest"|worker-src/);
  });

  if (engines.includes('chromium')) {
    it('installs in Chromium, and works offline after its first visit', async () => {
      const server = await serve(site);
      const browser = await launch('chromium');
      try {
        const page = await browser.newPage();
        await page.goto(server.url);
        await until(page, ready, 'the page');
        await until(page, controlled, 'the worker to take control');
        const cdp = await page.cdp();
        assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
        const manifest = await cdp.send('Page.getAppManifest');
        assert.deepEqual(manifest.errors, []);
        await page.offline(true);
        await page.reload();
        await until(page, ready, 'the page offline');
        await works(page);
        // A long list through the worker: progress, then the very bytes
        // vexlo-links writes.
        const folder = mkdtempSync(join(tmpdir(), 'vexlo-site-'));
        try {
          const list = join(folder, 'long.csv');
          writeFileSync(list, longList(20000));
          await page.upload('#ChannelList', list);
          await until(page, `!document.getElementById('SheetProgress').hidden`, 'the progress line', 60000);
          await until(page, `!!window.vexloSheet`, 'the whole sheet', 120000);
          const expected = spawnSync(process.env.VEXLO_LINKS ?? '../../build/cli/program/vexlo-links',
            ['sheet', list, '--crystal', '5.12', '--format', 'html'], { maxBuffer: 1 << 27 }).stdout;
          assert.deepEqual(await page.eval(fingerprintInPage), fingerprint(expected));
        } finally {
          rmSync(folder, { recursive: true, force: true });
        }
      } finally {
        await browser.close();
        await server.stop();
      }
    });
  }

  if (engines.includes('firefox')) {
    it('works in Firefox with its server gone', async () => {
      const server = await serve(site);
      const browser = await launch('firefox');
      try {
        const page = await browser.newPage();
        await page.goto(server.url);
        await until(page, ready, 'the page');
        await until(page, controlled, 'the worker to take control');
        await server.stop();
        await page.reload();
        await until(page, ready, 'the page with no server');
        await works(page);
      } finally {
        await browser.close();
        await server.stop().catch(() => {});
      }
    });
  }
});
