// SPDX-License-Identifier: MIT
// One long list's sheet in the page in Chromium, for bench/sheets.sh: the
// time from the list being chosen to its first cards in the preview and to
// the whole sheet made, and the page's longest main-thread task meanwhile,
// as "first_ms whole_ms longest_ms". Served as a site, the sheet is made in
// its worker; the single file opened from disk makes it on the page's
// thread, a part at a time.
//
//   node bench/web/sheet.mjs SITE_DIR|PAGE_HTML LIST   (after `npm ci` in web/)
import { statSync } from 'node:fs';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const [where, list] = process.argv.slice(2).map((a) => resolve(a));
const { launch, until } = await import('../../web/tests/engines.mjs');

const { serve } = await import('../../web/tests/serve.mjs');
const server = statSync(where).isDirectory() ? await serve(where) : null;
const url = server?.url ?? pathToFileURL(where).href;

const browser = await launch('chromium');
try {
  const page = await browser.newPage();
  await page.goto(url);
  await until(page, `document.documentElement.dataset.ready === 'true'`, 'the page');
  // Watched from inside the page, a frame at a time, from the moment the
  // list is chosen.
  await page.eval(`(() => {
    const seen = window.benchSeen = { longest: 0 };
    new PerformanceObserver((entries) => {
      for (const task of entries.getEntries()) seen.longest = Math.max(seen.longest, task.duration);
    }).observe({ type: 'longtask' });
    document.getElementById('ChannelList').addEventListener('change', () => {
      seen.chosen = performance.now();
      const look = () => {
        const now = performance.now();
        if (!seen.first && document.getElementById('SheetFrame')?.contentDocument?.querySelector('section.channel')) seen.first = now;
        if (window.vexloSheet) seen.whole = now;
        else requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    }, { capture: true });
  })()`);
  await page.upload('#ChannelList', list);
  await until(page, `!!window.benchSeen.whole`, 'the whole sheet', 600000);
  // A task still running when the sheet was done is reported a moment on.
  await new Promise((done) => setTimeout(done, 300));
  const seen = await page.eval(`window.benchSeen`);
  console.log([seen.first - seen.chosen, seen.whole - seen.chosen, seen.longest].map(Math.round).join(' '));
} finally {
  await browser.close();
  await server?.stop();
}
