// SPDX-License-Identifier: MIT
// A list of 20,000 channels in the three engines, in the single file opened
// from disk, where the sheet is made on the page's thread a part at a time:
// a line of progress shows, the first cards are in the preview before the
// last channels are worked out, and the finished sheet is the very bytes
// `vexlo-links sheet --format html` writes for the list.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { engines, launch, openReady, until } from './engines.mjs';
import { fingerprint, fingerprintInPage, longList } from './long.mjs';

const folder = mkdtempSync(join(tmpdir(), 'vexlo-long-'));
const list = join(folder, 'long.csv');
writeFileSync(list, longList(20000));
// The same list under another name: a file input chosen again with the same
// file reports no change.
const again = join(folder, 'again.csv');
writeFileSync(again, longList(20000));
const expected = fingerprint(spawnSync(process.env.VEXLO_LINKS ?? '../../build/cli/program/vexlo-links',
  ['sheet', list, '--crystal', '5.12', '--format', 'html'], { maxBuffer: 1 << 27 }).stdout);
after(() => rmSync(folder, { recursive: true, force: true }));

for (const engine of engines) {
  describe(engine, () => {
    let browser;
    let page;
    before(async () => {
      browser = await launch(engine);
      page = await browser.newPage();
      await openReady(page);
    });
    after(async () => { await browser?.close(); });

    it('shows progress and the first cards while it works out the rest', async () => {
      await page.upload('#ChannelList', list);
      // Seen together at one moment: the progress line, counting, and cards.
      await until(page, `(() => {
        const count = document.getElementById('SheetCount').textContent;
        const cards = document.getElementById('SheetFrame')?.contentDocument?.querySelectorAll('section.channel').length;
        return !document.getElementById('SheetProgress').hidden && /^Worked out [0-9,]+ of 20,000 channels$/.test(count)
          && !count.startsWith('Worked out 20,000') && cards > 0;
      })()`, 'progress beside the first cards', 60000);
      assert.equal(await page.eval(`document.getElementById('SheetStatus').textContent`), '20000 channels.');
      await until(page, `!!window.vexloSheet`, 'the whole sheet', 120000);
      assert.equal(await page.eval(`document.getElementById('SheetProgress').hidden`), true);
      assert.equal(await page.eval(`document.documentElement.dataset.sheetMadeIn`), 'page');
      assert.deepEqual(await page.eval(fingerprintInPage), expected);
      // The first card, Ch0 on 144 MHz, is on the 5 kHz grid.
      const first = await page.eval(`document.getElementById('SheetFrame').contentDocument
        .querySelector('section.channel').innerText`);
      assert.match(first, /^Ch0 line 2\s+RX 144 MHz\s+RX approved/);
      // Every tenth channel is off every grid, 2 kHz over at 5 kHz, its RX
      // side's oscillator too: 4,000 of 40,000 sides, and no setting does
      // better than 5 kHz, the first in the table. The preview, shown before
      // the plan was in, carries it under its title now, as the saved sheet
      // does.
      const most = 'No setting sets every channel. The most is 36000 of 40000 sides, with 5 kHz, oscillator above, '
        + 'crystal 5.12MHz.';
      assert.equal(await page.eval(`document.getElementById('SheetFrame').contentDocument
        .querySelector('header .plan')?.textContent`), most);
      // The plan beside the sheet names the first twenty of those sides, and
      // counts the rest, in the desktop plan bar's words.
      await until(page, `document.getElementById('PlanHeadline').textContent.includes('lists them all')`, 'the plan',
        120000);
      const said = await page.eval(`[...document.querySelectorAll('#PlanHeadline p')].map((p) => p.textContent)`);
      assert.deepEqual([said.length, said[0], said[1], said[2], said[3], said[22]], [23, most,
        'Still refused at 5 kHz, oscillator above, crystal 5.12MHz:',
        'line 11, Ch9, RX: oscillator off the 5 kHz grid by 2000 Hz', 'line 11, Ch9, TX: off the 5 kHz grid by 2000 Hz',
        'and 3,980 more; --format csv or json lists them all']);
    });

    it('cancels, and the next list is made as ever', async () => {
      await page.upload('#ChannelList', again);
      await until(page, `!document.getElementById('SheetProgress').hidden`, 'the progress line', 60000);
      await page.click('#SheetCancel');
      assert.match(await page.eval(`document.getElementById('SheetStatus').textContent`),
        /^Cancelled: [0-9,]+ of 20,000 channels were worked out, and no sheet was made\.$/);
      assert.equal(await page.eval(`document.getElementById('SaveSheet').disabled`), true);
      assert.equal(await page.eval(`document.getElementById('SheetFrame').hidden`), true);
      await page.upload('#ChannelList', resolve('lists/plain.csv'));
      await until(page, `document.getElementById('SheetFrame').hidden === false && !!window.vexloSheet`, 'the next sheet');
    });
  });
}
