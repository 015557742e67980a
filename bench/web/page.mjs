// SPDX-License-Identifier: MIT
// The browser edition against its yardstick, in one interleaved run in each
// of the three engines (Debian's chromium, firefox-esr and WebKitGTK): the
// same form as static HTML with no script (the page's own controls as they
// stand once it is ready, scripts taken out). Measures the time from
// navigation until a calculation can be made, one Calculate from click to
// verdict laid out, and the file's size. Given several builds of the page,
// it loads them in turn with the yardstick, so that a change is measured
// against the build before it on the same machine at the same moment. The
// yardstick is made from the first page given. WebKit's MiniBrowser needs
// an X server: run it under xvfb-run.
//
//   xvfb-run -a node bench/web/page.mjs [PAGE...] [ROUNDS]  (after `npm ci` in web/)
//   xvfb-run -a node bench/web/page.mjs before.html after.html 41
//   VEXLO_ENGINES=chromium node bench/web/page.mjs          (one engine)
import { mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const args = process.argv.slice(2);
const rounds = Number(args.find((a) => /^\d+$/.test(a)) ?? 21);
const pageFiles = args.filter((a) => !/^\d+$/.test(a)).map((a) => resolve(a));
if (pageFiles.length === 0) pageFiles.push(resolve(process.env.VEXLO_PAGE ?? 'build-web/web/vexlo-calculator.html'));
const { engines, launch, until } = await import('../../web/tests/engines.mjs');
const pageUrls = pageFiles.map((file) => pathToFileURL(file).href);
const calculations = 200;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const readyNow = `document.documentElement.dataset.ready === 'true'`;

async function measure(engine, work) {
  const browser = await launch(engine);
  // A fresh page, as a user opening the file meets it.
  const opened = async (url, wait) => {
    const page = await browser.newPage();
    await page.goto(url);
    await until(page, wait, url);
    return page;
  };
  // The yardstick: what the page shows once ready, with nothing to run.
  const first = await opened(pageUrls[0], readyNow);
  const staticHtml = (await first.eval('document.documentElement.outerHTML'))
    .replace(/<script\b[\s\S]*?<\/script>/g, '').replace(' data-ready="true"', '');
  const yardstickFile = join(work, `yardstick-${engine}.html`);
  writeFileSync(yardstickFile, `<!DOCTYPE html>\n${staticHtml}`);
  const yardstickUrl = pathToFileURL(yardstickFile).href;

  const load = async ({ url, wait, entry }) => {
    const page = await opened(url, wait);
    const ms = await page.eval(entry);
    await page.close();
    return ms;
  };
  const loadEnd = `performance.getEntriesByType('navigation')[0].loadEventEnd`;
  // Each with its address, when it is ready, and what it took.
  const pages = pageUrls.map((url) => ({ url, wait: readyNow, entry: `performance.getEntriesByName('vexlo-ready')[0].startTime`, ms: [] }));
  const yardstick = { url: yardstickUrl, wait: `document.readyState === 'complete' && ${loadEnd} > 0`, entry: loadEnd, ms: [] };
  const loads = [...pages, yardstick];
  for (let round = 0; round < rounds; ++round) {
    // Alternate the order, so that none always finds the browser warm.
    for (const l of round % 2 ? [...loads].reverse() : loads) l.ms.push(await load(l));
  }

  // Calculate TX and RX in turn; a verdict is shown once its label is laid out.
  const clicksOn = (page) => page.eval(`(() => {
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
  const clicks = [await clicksOn(first)];
  for (const url of pageUrls.slice(1)) {
    const page = await opened(url, readyNow);
    clicks.push(await clicksOn(page));
    await page.close();
  }
  await browser.close();
  return { yardstick: median(yardstick.ms), pages: pages.map((p, k) => ({ ready: median(p.ms), click: median(clicks[k]) })) };
}

const work = mkdtempSync(join(tmpdir(), 'vexlo-bench-'));
console.log(`Medians of ${rounds} interleaved loads each and ${calculations} calculations; target: file < 400 KB`);
const sizes = pageFiles.map((file) => statSync(file).size);
pageFiles.forEach((file, k) => console.log(`page ${k + 1}: ${file}, ${(sizes[k] / 1024).toFixed(1)} KB (${sizes[k]} bytes)`));
const several = pageFiles.length > 1;
console.log(`${'engine'.padEnd(10)}${several ? 'page'.padEnd(6) : ''}${'ready'.padEnd(12)}${'yardstick'.padEnd(12)}`
  + `${'ratio (< 1.5)'.padEnd(16)}one Calculate (< 2 ms)`);
for (const engine of engines) {
  const m = await measure(engine, work);
  m.pages.forEach((p, k) => console.log(`${engine.padEnd(10)}${several ? String(k + 1).padEnd(6) : ''}`
    + `${`${p.ready.toFixed(1)} ms`.padEnd(12)}${`${m.yardstick.toFixed(1)} ms`.padEnd(12)}`
    + `${(p.ready / m.yardstick).toFixed(2).padEnd(16)}${p.click.toFixed(3)} ms`));
}
rmSync(work, { recursive: true, force: true });
