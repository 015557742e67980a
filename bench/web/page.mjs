// SPDX-License-Identifier: MIT
// The browser edition against its yardstick, in one interleaved run in
// Debian's headless chromium: the same form as static HTML with no script
// (the page's own controls as they stand once it is ready, scripts taken
// out). Measures the time from navigation until a calculation can be made,
// one Calculate from click to verdict laid out, and the file's size.
//
//   node bench/web/page.mjs [PAGE] [ROUNDS]      (after `npm ci` in web/)
import { mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

process.env.VEXLO_PAGE ??= resolve(process.argv[2] ?? 'build-web/web/vexlo-calculator.html');
const { launch, pageFile, pageUrl } = await import('../../web/tests/browser.mjs');
const rounds = Number(process.argv[3] ?? 21);
const calculations = 200;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

const browser = await launch('en-US');
const work = mkdtempSync(join(tmpdir(), 'vexlo-bench-'));

// The yardstick: what the page shows once ready, with nothing to run.
const first = await browser.context.newPage();
await first.goto(pageUrl);
await first.waitForSelector('html[data-ready="true"]');
const staticHtml = (await first.content()).replace(/<script\b[\s\S]*?<\/script>/g, '').replace(' data-ready="true"', '');
await first.close();
const yardstickFile = join(work, 'yardstick.html');
writeFileSync(yardstickFile, staticHtml);
const yardstickUrl = pathToFileURL(yardstickFile).href;

async function yardstickLoad() {
  const page = await browser.context.newPage();
  await page.goto(yardstickUrl, { waitUntil: 'load' });
  const ms = await page.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd);
  await page.close();
  return ms;
}

async function pageReady() {
  const page = await browser.context.newPage();
  await page.goto(pageUrl);
  await page.waitForSelector('html[data-ready="true"]');
  const ms = await page.evaluate(() => performance.getEntriesByName('vexlo-ready')[0].startTime);
  await page.close();
  return ms;
}

const ready = [];
const yardstick = [];
for (let round = 0; round < rounds; ++round) {
  // Alternate which goes first, so that neither always finds the browser warm.
  if (round % 2) {
    yardstick.push(await yardstickLoad());
    ready.push(await pageReady());
  } else {
    ready.push(await pageReady());
    yardstick.push(await yardstickLoad());
  }
}

// Calculate TX and RX in turn; a verdict is shown once its label is laid out.
const page = await browser.context.newPage();
await page.goto(pageUrl);
await page.waitForSelector('html[data-ready="true"]');
const clicks = await page.evaluate((n) => {
  const times = [];
  for (let k = 0; k < n; ++k) {
    const button = document.getElementById(k % 2 ? 'Button2' : 'Button1');
    const label = document.getElementById(k % 2 ? 'Label9' : 'Label8');
    const start = performance.now();
    button.click();
    label.getBoundingClientRect();
    times.push(performance.now() - start);
  }
  return times;
}, calculations);
await page.close();
await browser.close();
rmSync(work, { recursive: true, force: true });

const size = statSync(pageFile).size;
const rows = [
  ['ready to calculate (page)', `${median(ready).toFixed(1)} ms`, ''],
  ['load (static yardstick)', `${median(yardstick).toFixed(1)} ms`, ''],
  ['ready / yardstick', (median(ready) / median(yardstick)).toFixed(2), '< 1.5'],
  ['one Calculate, click to verdict', `${median(clicks).toFixed(3)} ms`, '< 2 ms'],
  ['file size', `${(size / 1024).toFixed(1)} KB (${size} bytes)`, '< 400 KB'],
];
console.log(`Medians of ${rounds} interleaved loads each and ${calculations} calculations`);
for (const [what, value, target] of rows) console.log(`${what.padEnd(34)}${value.padEnd(26)}${target}`);
