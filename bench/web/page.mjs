// SPDX-License-Identifier: MIT
// The browser edition against its yardstick, in one interleaved run in each
// of the three engines (Debian's chromium, firefox-esr and WebKitGTK): the
// same form as static HTML with no script (the page's own controls as they
// stand once it is ready, scripts taken out). Measures the time from
// navigation until a calculation can be made, one Calculate from click to
// verdict laid out, and the file's size. WebKit's MiniBrowser needs an X
// server: run it under xvfb-run.
//
//   xvfb-run -a node bench/web/page.mjs [PAGE] [ROUNDS]   (after `npm ci` in web/)
//   VEXLO_ENGINES=chromium node bench/web/page.mjs        (one engine)
import { mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

process.env.VEXLO_PAGE ??= resolve(process.argv[2] ?? 'build-web/web/vexlo-calculator.html');
const { pageFile, pageUrl } = await import('../../web/tests/browser.mjs');
const { engines, launch, until } = await import('../../web/tests/engines.mjs');
const rounds = Number(process.argv[3] ?? 21);
const calculations = 200;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const readyNow = `document.documentElement.dataset.ready === 'true'`;

async function measure(engine, work) {
  const browser = await launch(engine);
  // The yardstick: what the page shows once ready, with nothing to run.
  const first = await browser.newPage();
  await first.goto(pageUrl);
  await until(first, readyNow, 'the page');
  const staticHtml = (await first.eval('document.documentElement.outerHTML'))
    .replace(/<script\b[\s\S]*?<\/script>/g, '').replace(' data-ready="true"', '');
  const yardstickFile = join(work, `yardstick-${engine}.html`);
  writeFileSync(yardstickFile, `<!DOCTYPE html>\n${staticHtml}`);
  const yardstickUrl = pathToFileURL(yardstickFile).href;

  // Each load in a fresh page, as a user opening the file meets it.
  const load = async (url, wait, entry) => {
    const page = await browser.newPage();
    await page.goto(url);
    await until(page, wait, url);
    const ms = await page.eval(entry);
    await page.close();
    return ms;
  };
  const ready = [];
  const yardstick = [];
  const loadEnd = `performance.getEntriesByType('navigation')[0].loadEventEnd`;
  for (let round = 0; round < rounds; ++round) {
    // Alternate which goes first, so that neither always finds the browser warm.
    const pageLoad = () => load(pageUrl, readyNow, `performance.getEntriesByName('vexlo-ready')[0].startTime`)
      .then((ms) => ready.push(ms));
    const yardstickLoad = () => load(yardstickUrl, `document.readyState === 'complete' && ${loadEnd} > 0`, loadEnd)
      .then((ms) => yardstick.push(ms));
    if (round % 2) { await yardstickLoad(); await pageLoad(); } else { await pageLoad(); await yardstickLoad(); }
  }

  // Calculate TX and RX in turn; a verdict is shown once its label is laid out.
  const clicks = await first.eval(`(() => {
    const times = [];
    for (let k = 0; k < ${calculations}; ++k) {
      const button = document.getElementById(k % 2 ? 'Button2' : 'Button1');
      const label = document.getElementById(k % 2 ? 'Label9' : 'Label8');
      const start = performance.now();
      button.click();
      label.getBoundingClientRect();
      times.push(performance.now() - start);
    }
    return times;
  })()`);
  await browser.close();
  return { ready: median(ready), yardstick: median(yardstick), click: median(clicks) };
}

const work = mkdtempSync(join(tmpdir(), 'vexlo-bench-'));
const size = statSync(pageFile).size;
console.log(`Medians of ${rounds} interleaved loads each and ${calculations} calculations; file ${(size / 1024).toFixed(1)} KB (${size} bytes), target < 400 KB`);
console.log(`${'engine'.padEnd(10)}${'ready'.padEnd(12)}${'yardstick'.padEnd(12)}${'ratio (< 1.5)'.padEnd(16)}one Calculate (< 2 ms)`);
for (const engine of engines) {
  const m = await measure(engine, work);
  console.log(`${engine.padEnd(10)}${`${m.ready.toFixed(1)} ms`.padEnd(12)}${`${m.yardstick.toFixed(1)} ms`.padEnd(12)}`
    + `${(m.ready / m.yardstick).toFixed(2).padEnd(16)}${m.click.toFixed(3)} ms`);
}
rmSync(work, { recursive: true, force: true });
