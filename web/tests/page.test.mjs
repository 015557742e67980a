// SPDX-License-Identifier: MIT
// The page as a whole: it fits a phone, axe-core finds nothing against WCAG
// 2.1 A and AA, and it reaches for nothing beyond its own file, with its
// policy never having to refuse anything of its own.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launch, open, pageFile, pageUrl } from './browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const shots = process.env.VEXLO_SHOTS ?? join(dirname(pageFile), 'screenshots');
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

let browser;
before(async () => { browser = await launch('en-US'); });
after(async () => { await browser.close(); });

// A session that touches every part of the page.
async function useEverything(page) {
  await page.getByRole('button', { name: 'Calculate TX' }).click();
  await page.getByRole('textbox', { name: 'RX frequency (MHz)' }).fill('147.9503');
  await page.getByRole('button', { name: 'Calculate RX' }).click();
  await page.getByRole('switch', { name: 'Read a board' }).check();
  await page.getByLabel('Channel list', { exact: true }).setInputFiles(join(here, 'lists', 'chirp.csv'));
  await page.frameLocator('#SheetFrame').locator('section.channel').first().waitFor();
}

describe('the page', () => {
  for (const width of [1000, 360]) {
    it(`shows everything at ${width} px with no sideways scrolling`, async () => {
      const page = await open(browser.context, { viewport: { width, height: 800 } });
      await useEverything(page);
      const scroll = await page.evaluate(() => document.documentElement.scrollWidth);
      assert.ok(scroll <= width, `the page is ${scroll} px wide`);
      if (width === 360) {
        // Whatever a finger taps: text boxes, buttons and the labels of radios and boxes.
        const small = await page.evaluate(() => [...document.querySelectorAll(
          'input[type=text], textarea, button, input[type=file], .group label, .links label, .switch')]
          .filter((e) => e.getClientRects().length > 0 && e.getBoundingClientRect().height < 24)
          .map((e) => e.id || e.textContent));
        assert.deepEqual(small, []);
      } else {
        // The five panels stand where the window has them.
        const places = await page.evaluate(() => ['Panel2', 'Panel3', 'Panel4', 'Panel5', 'Panel6'].map((id) => {
          const form = document.getElementById('Form1').getBoundingClientRect();
          const r = document.getElementById(id).getBoundingClientRect();
          return [r.left - form.left, r.top - form.top, r.width, r.height].map(Math.round);
        }));
        assert.deepEqual(places, [[40, 24, 337, 64], [40, 94, 337, 218], [383, 24, 411, 217], [384, 256, 409, 56],
          [39, 326, 754, 81]]);
      }
      mkdirSync(shots, { recursive: true });
      await page.screenshot({ path: join(shots, `page-${width}.png`), fullPage: true });
      await page.close();
    });
  }

  it('has no axe-core violations of WCAG 2.1 A and AA', async () => {
    // axe is put in from outside, which the page's own policy would refuse.
    const bypass = await launch('en-US', { bypassCSP: true });
    const page = await open(bypass.context);
    for (const width of [1000, 360]) {
      await page.setViewportSize({ width, height: 800 });
      await useEverything(page);
      await page.addScriptTag({ content: axeSource });
      const result = await page.evaluate(() =>
        // @ts-ignore
        axe.run(document, { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] } }));
      const found = result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
      assert.deepEqual(found, [], `at ${width} px`);
      await page.reload();
      await page.waitForSelector('html[data-ready="true"]');
    }
    await bypass.close();
  });

  it('asks the network for nothing but itself, and its policy refuses nothing of its own', async () => {
    const page = await browser.context.newPage();
    const requests = [];
    const refused = [];
    page.on('request', (r) => requests.push(r.url()));
    page.on('console', (m) => { if (/Content.Security.Policy|Refused/i.test(m.text())) refused.push(m.text()); });
    await page.goto(pageUrl);
    await page.waitForSelector('html[data-ready="true"]');
    await useEverything(page);
    await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Save sheet' }).click()]);
    await page.getByRole('textbox', { name: 'TX frequency (MHz)' }).fill('147.3556');
    await page.getByRole('button', { name: 'Calculate TX' }).click();
    await page.getByRole('button', { name: /^Nearest below/ }).click();
    // The saved sheet is a blob made in the page, not a request to anywhere.
    assert.deepEqual(requests.filter((url) => !url.startsWith('blob:')), [pageUrl]);
    assert.deepEqual(refused, []);
    const policy = await page.locator('meta[http-equiv="Content-Security-Policy"]').getAttribute('content');
    assert.match(policy, /default-src 'none'/);
    assert.match(policy, /connect-src 'none'/);
    assert.doesNotMatch(policy, /'unsafe-inline'|'unsafe-eval'|https?:/);
    await page.close();
  });
});
