// SPDX-License-Identifier: MIT
// One scenario in the three engines, Chromium, Firefox and WebKit (Safari's):
// the window's cases, the explanation with its nearest buttons, a board
// read back, a list's sheet against vexlo-links, German and French, a
// 360 px phone, axe-core, no request made, the captions inside their
// buttons, a link that carries the entries, hostile ones included, and a
// board reading in two rows on the phone (the notes on an answer are in
// notes.test.mjs). Expected figures are worked by hand: ratio = Hz /
// spacing Hz, N = ratio div 64, A = ratio mod 64, and a link is ON where
// its bit of N or A is 0.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { pageUrl, pattern } from './browser.mjs';
import { engines, launch, openReady as open, pickLanguage, until } from './engines.mjs';

const shots = process.env.VEXLO_SHOTS ?? '../../build/tests/web-screenshots';
mkdirSync(shots, { recursive: true });
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const chirp = resolve('lists/chirp.csv');

const value = (page, id) => page.eval(`document.getElementById(${JSON.stringify(id)}).value`);
const shown = (page, id) => page.eval(`(() => { const e = document.getElementById(${JSON.stringify(id)});
  return e.hidden ? null : e.textContent; })()`);
const ticked = (page) => page.eval(`[...document.querySelectorAll('#Links input')].map((b) => b.checked ? '1' : '0').join('')`);
const choose = (page, group, item) => page.click(`#${group} label:nth-of-type(${item + 1}) input`);

for (const engine of engines) {
  describe(engine, () => {
    let browser;
    let page;
    before(async () => {
      browser = await launch(engine);
      page = await browser.newPage();
      await open(page);
    });
    after(async () => { await browser?.close(); });

    it('gives the window\'s verdicts, links and error texts', async () => {
      assert.equal(await value(page, 'Edit4'), '169.35 MHz');
      // 147350000 / 5000 = 29470 = 64 x 460 + 30.
      await page.click('#Button1');
      assert.equal(await shown(page, 'Label8'), 'TX approved');
      assert.equal(await ticked(page), '1000011000110011');
      // 169350000 / 5000 = 33870 = 64 x 529 + 14.
      await page.click('#Button2');
      assert.equal(await shown(page, 'Label8'), null);
      assert.equal(await shown(page, 'Label9'), 'RX approved');
      assert.equal(await ticked(page), '1100010111101110');
      await page.fill('#Edit1', 'abc');
      await page.click('#Button1');
      assert.equal(await shown(page, 'ErrorText'), '\'abc\' is not a valid floating point value.');
      await page.click('#ErrorOK');
      // 12.5 kHz wants the 12.8 MHz crystal.
      await choose(page, 'RadioGroup2', 3);
      assert.equal(await shown(page, 'Panel1'), 'Spacing NOT supported');
      await choose(page, 'RadioGroup2', 0);
      assert.equal(await shown(page, 'Panel1'), 'Spacing OK');
    });

    it('explains a refusal, and a nearest channel calculates again', async () => {
      // 147352000 Hz is 2000 Hz above the 5 kHz channel at 147.35 MHz.
      await page.fill('#Edit1', '147.352');
      await page.click('#Button1');
      assert.equal(await shown(page, 'Label8'), 'TX not available');
      assert.match(await shown(page, 'Reason'), /2000 Hz above the channel at 147\.35 MHz/);
      await page.click('#Nearest button:first-child');
      assert.equal(await value(page, 'Edit1'), '147.35');
      assert.equal(await shown(page, 'Label8'), 'TX approved');
    });

    it('reads a board back', async () => {
      await page.click('#ReadBoard');
      // The links of 29470 at 5 kHz.
      assert.match(await shown(page, 'ReadTX'), /147\.35 MHz/);
      // On a wide screen the board's two rows stand on one line, as vexlo-links writes it.
      assert.match(await shown(page, 'ReadTX'), /^ {2}board {15}A5 -- -- -- -- A0 \| N9 -- -- -- N5 N4 -- -- N1 N0$/m);
      assert.equal(await page.eval(`new Set([...document.querySelectorAll('#ReadTX .board-row')]
        .map((row) => Math.round(row.getBoundingClientRect().top))).size`), 1);
      await page.click('#ReadBoard');
    });

    it('makes a list\'s sheet, the same as vexlo-links writes', async (t) => {
      await page.upload('#ChannelList', chirp);
      await until(page, `document.getElementById('SheetFrame')?.hidden === false`, 'the sheet');
      // The list has refused channels, so vexlo-links exits 1 with its sheet.
      const expected = spawnSync(process.env.VEXLO_LINKS ?? '../../build/cli/program/vexlo-links',
        ['sheet', chirp, '--crystal', '5.12', '--format', 'html'], { encoding: 'utf8' }).stdout;
      assert.equal(await page.eval(`document.getElementById('SheetFrame').srcdoc`), expected);
      t.diagnostic(await shown(page, 'SheetStatus'));
    });

    it('plans a list, and its setting moves the form', async () => {
      // From 5 kHz and 5.12MHz, as the window starts.
      await choose(page, 'RadioGroup2', 0);
      await choose(page, 'RadioGroup3', 0);
      // Both channels on the 12.5 kHz grid and off the 5 kHz one: 145.6125
      // MHz is 11649 x 12.5 kHz, its oscillator 21.4 MHz above 13361; no
      // crystal supports 6.25 kHz, where they are set too.
      await page.upload('#ChannelList', resolve('lists/twelve.csv'));
      await until(page, `!document.getElementById('UseSetting').disabled
        && document.getElementById('PlanHeadline').textContent.includes('12.5 kHz, oscillator above')`, 'the plan');
      const headline = [
        'Every channel can be set with: 12.5 kHz, oscillator above, crystal 12.8MHz; 12.5 kHz, oscillator below, crystal 12.8MHz',
        'Every channel could also be set at a spacing no crystal supports: 6.25 kHz, oscillator above; 6.25 kHz, oscillator below.'];
      assert.deepEqual(await page.eval(`[...document.querySelectorAll('#PlanHeadline p')].map((p) => p.textContent)`), headline);
      const rows = await page.eval(`[...document.querySelectorAll('#PlanRows tr')].map((tr) => tr.textContent)`);
      assert.equal(rows.length, 14);
      assert.equal(rows[0], '5 kHzabove0 of 45.12MHz4');
      // 6.25 kHz, which no crystal supports, sets both.
      assert.equal(rows[2], '6.25 kHzabove4 of 4none supports it0');
      assert.equal(rows[6], '12.5 kHzabove4 of 412.8MHz0');
      await page.click('#UseSetting');
      assert.equal(await page.eval(`document.querySelector('#RadioGroup2 input:checked').value`), '3');
      assert.equal(await page.eval(`document.querySelector('#RadioGroup3 input:checked').value`), '2');
      assert.equal(await page.eval(`document.querySelector('#RadioGroup1 input:checked').value`), '0');
      assert.equal(await shown(page, 'Panel1'), 'Spacing OK');
      await until(page, `!!window.vexloSheet && document.getElementById('SheetFrame').contentDocument.body
        ?.textContent.includes('12.5 kHz spacing')`, 'the sheet at 12.5 kHz');
      // The sheet says the same under its title, for the paper.
      const planned = `[...document.getElementById('SheetFrame').contentDocument.querySelectorAll('header .plan')]
        .map((p) => p.textContent)`;
      await until(page, `${planned}.length === 2`, 'the sheet\'s plan');
      assert.deepEqual(await page.eval(planned), headline);
    });

    it('keeps every caption inside its control', async () => {
      const overflow = await page.eval(`['Button1', 'Button2'].map((id) => {
        const b = document.getElementById(id); return b.scrollWidth - b.clientWidth; })`);
      assert.deepEqual(overflow, [0, 0]);
      assert.equal(await page.eval(`getComputedStyle(document.getElementById('ChannelList')).fontSize`), '11px');
      // The notes' long lines can be scrolled to, with a scroll bar that
      // Firefox shows all the time.
      assert.equal(await page.eval(`(() => { const m = document.getElementById('Memo1');
        m.scrollLeft = 40; const moved = m.scrollLeft > 0; m.scrollLeft = 0; return moved; })()`), true);
      if (engine === 'firefox') {
        assert.notEqual(await page.eval(`getComputedStyle(document.getElementById('Memo1')).scrollbarColor`), 'auto');
      }
    });

    it('passes axe-core\'s WCAG 2.1 A and AA rules', async (t) => {
      let violations;
      try {
        // axe-core's script puts window.axe in place, run as one expression.
        await page.eval(`(() => { ${axeSource}\n; return true; })()`);
        violations = await page.eval(`axe.run(document, { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] } })
            .then((r) => r.violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.target).join(' ')))`);
      } catch (error) {
        t.skip(`${engine} does not let axe-core run in the page: ${error.message}`);
        return;
      }
      assert.deepEqual(violations, []);
    });

    it('carries its entries in a link, and a link fills the controls', async () => {
      await page.fill('#Edit1', '145.6');
      await page.fill('#Edit2', '145');
      await choose(page, 'RadioGroup1', 1);
      await choose(page, 'RadioGroup2', 3);
      await choose(page, 'RadioGroup3', 2);
      await page.click('#CopyLink');
      await until(page, `document.getElementById('LinkText').value !== ''`, 'the link');
      const link = await value(page, 'LinkText');
      assert.equal(link, `${pageUrl}#tx=145.6&rx=145&if=21.4&side=below&spacing=12.5&crystal=12.8MHz`);
      const copy = await browser.newPage();
      await open(copy, link);
      const controls = async (p) => p.eval(`[document.getElementById('Edit1').value, document.getElementById('Edit2').value,
        document.getElementById('Edit3').value, document.getElementById('Edit4').value, document.getElementById('Panel1').textContent,
        ...['RadioGroup1', 'RadioGroup2', 'RadioGroup3'].map((g) => [...document.querySelectorAll('#' + g + ' input')].findIndex((r) => r.checked))]`);
      // 145 - 21.4 = 123.6 below; 12.5 kHz on the 12.8 MHz crystal is supported.
      assert.deepEqual(await controls(copy), ['145.6', '145', '21.4', '123.6 MHz', 'Spacing OK', 1, 3, 2]);
      assert.deepEqual(await controls(copy), await controls(page));
      await copy.close();
    });

    it('takes nothing from a hostile link but its text', async () => {
      const hostile = await browser.newPage();
      const fragment = '#tx=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E&rx=1e99999&if=21,4&spacing=7&crystal=%3Cb%3E&side=up&x=1';
      await open(hostile, pageUrl + fragment);
      assert.equal(await shown(hostile, 'ErrorText'), [
        'tx: \'<img src=x onerror=alert(1)>\' is not a valid floating point value.',
        'rx: \'1e99999\' is not a valid floating point value.',
        'if: \'21,4\' is not a valid floating point value.',
        'side: \'up\' is not one of above, below.',
        'spacing: \'7\' is not one of 5, 6.25, 10, 12.5, 15, 25, 30.',
        'crystal: \'<b>\' is not one of 5.12MHz, 7.68MHz, 12.8MHz.'].join('\n'));
      assert.equal(await hostile.eval(`document.querySelectorAll('img, b').length`), 0);
      // Every control as it was, and the page still works.
      assert.deepEqual(await hostile.eval(`['Edit1', 'Edit2', 'Edit3', 'Edit4'].map((id) => document.getElementById(id).value)`),
        ['147.350', '147.950', '21.4', '169.35 MHz']);
      await hostile.click('#Button1');
      assert.equal(await shown(hostile, 'Label8'), 'TX approved');
      await hostile.close();
    });

    it('keeps its decimal separator for this browser and language only', async () => {
      const browserName = await page.eval('navigator.userAgent');
      const kept = () => page.eval(`JSON.parse(localStorage.getItem('vexlo-separator'))`);
      const keep = (entry) => page.eval(`(localStorage.setItem('vexlo-separator', ${JSON.stringify(JSON.stringify(entry))}), true)`);
      assert.deepEqual(await kept(), { browser: browserName, language: 'en-US', separator: '.' });
      // A kept comma is taken as it stands: the built-in texts are then
      // written with it.
      await keep({ browser: browserName, language: 'en-US', separator: ',' });
      const again = await browser.newPage();
      await open(again);
      assert.equal(await value(again, 'Edit2'), '147,950');
      assert.equal(await value(again, 'Edit4'), '169,35 MHz');
      assert.equal(await shown(again, 'ErrorBox'), null);
      await again.close();
      // Kept by another version of the browser: asked again, and kept anew.
      await keep({ browser: 'an older browser', language: 'en-US', separator: ',' });
      const fresh = await browser.newPage();
      await open(fresh);
      assert.equal(await value(fresh, 'Edit4'), '169.35 MHz');
      await fresh.close();
      assert.deepEqual(await kept(), { browser: browserName, language: 'en-US', separator: '.' });
    });

    it('asks the network for nothing', async () => {
      assert.equal(await page.eval(`performance.getEntriesByType('resource').length`), 0);
      // What the engine makes for itself (Firefox's data: fonts) is no request to a network.
      assert.deepEqual(page.requests.filter((url) => /^(https?|wss?|ftp):/.test(url)), []);
    });

    it('fits a 360 px phone, and looks alike at both widths', async () => {
      await page.screenshot(join(shots, `${engine}-wide.png`));
      await page.size(360, 780);
      await until(page, `innerWidth <= 400 && document.documentElement.dataset.ready === 'true'`, 'a narrow page');
      assert.equal(await page.eval(`document.documentElement.scrollWidth <= innerWidth`), true);
      await page.screenshot(join(shots, `${engine}-360.png`));
    });

    it('reads a board on the phone in two rows, A5..A0 then N9..N0', async () => {
      // TX 145.6 MHz at 12.5 kHz: 145600000 / 12500 = 11648 = 64 x 182 + 0,
      // N = 0010110110 and A = 000000. (WebKit's phone is the page afresh,
      // in a frame whose boxes its driver will not type into.)
      await page.eval(`(() => { document.getElementById('Edit1').value = '145.6';
        for (const id of ['RadioGroup2 label:nth-of-type(4) input', 'Button1', 'ReadBoard']) document.querySelector('#' + id).click();
        return true; })()`);
      const rows = await page.eval(`[...document.querySelectorAll('#ReadTX .board-row')].map((row) =>
        [row.textContent, row.getClientRects().length, Math.round(row.getBoundingClientRect().top)])`);
      assert.deepEqual(rows.map(([text, boxes]) => [text.trim(), boxes]),
        [['A5 A4 A3 A2 A1 A0', 1], ['N9 N8 -- N6 -- -- N3 -- -- N0', 1]]);
      assert.ok(rows[1][2] > rows[0][2]);
      assert.equal(await page.eval(`document.documentElement.scrollWidth <= innerWidth`), true);
      await page.eval(`(document.getElementById('BoardReading').scrollIntoView(), true)`);
      await page.screenshot(join(shots, `${engine}-360-board.png`));
      await page.eval(`(document.getElementById('ReadBoard').click(), true)`);
    });

    it('shows a list\'s sheet on the phone with nothing to scroll sideways', async () => {
      await page.upload('#ChannelList', resolve('lists/plain.csv'));
      await until(page, `document.getElementById('SheetFrame')?.hidden === false
        && !!document.getElementById('SheetFrame').contentDocument?.body?.textContent.includes('Club, main')
        && !!document.getElementById('SheetFrame').contentDocument.querySelector('section.channel .group')`, 'the sheet');
      const sheet = `document.getElementById('SheetFrame').contentDocument`;
      assert.equal(await page.eval(`${sheet}.documentElement.scrollWidth <= ${sheet}.documentElement.clientWidth`), true);
      assert.equal(await page.eval(`document.documentElement.scrollWidth <= innerWidth`), true);
      // A side's links in two rows: A5..A0 above N9..N0.
      const rows = await page.eval(`[...${sheet}.querySelector('.links').children].map((group) =>
        [...group.querySelectorAll('b')].map((b) => Math.round(b.getBoundingClientRect().top)))`);
      assert.equal(rows.length, 2);
      const [a, n] = rows.map((tops) => new Set(tops));
      assert.equal(a.size, 1);
      assert.equal(n.size, 1);
      assert.ok([...n][0] > [...a][0]);
      assert.equal(rows[0].length + rows[1].length, 16);
      // WebKit's picture is of the phone's screen alone: the sheet in view.
      await page.eval(`(document.getElementById('SheetFrame').scrollIntoView(), true)`);
      await page.screenshot(join(shots, `${engine}-360-sheet.png`));
    });

    it('shows the plan\'s table on the phone whole, its Refused column too', async () => {
      // The list of the sheet above, planned: every spacing and side a row.
      await until(page, `document.querySelectorAll('#PlanRows tr').length === 14`, 'the plan\'s rows');
      await page.eval(`(document.querySelector('#PlanBlock details').open = true,
        document.getElementById('PlanTable').scrollIntoView(), true)`);
      const fit = await page.eval(`(() => {
        const table = document.getElementById('PlanTable');
        const cells = [...table.querySelectorAll('th, td')];
        return { right: Math.ceil(table.getBoundingClientRect().right), width: innerWidth,
          page: document.documentElement.scrollWidth, cut: cells.filter((c) => c.scrollWidth > c.clientWidth).length,
          refused: Math.ceil(table.querySelector('th:last-child').getBoundingClientRect().right) };
      })()`);
      assert.ok(fit.right <= fit.width && fit.refused <= fit.width, JSON.stringify(fit));
      assert.equal(fit.page <= fit.width, true, JSON.stringify(fit));
      assert.equal(fit.cut, 0, JSON.stringify(fit));
      await page.screenshot(join(shots, `${engine}-360-plan.png`));
    });
  });

  // German and French both write a decimal comma.
  for (const lang of ['de-DE', 'fr-FR']) {
    describe(`${engine} under ${lang}`, () => {
      it('writes its built-in texts with a comma, and every spacing calculates', async () => {
        const browser = await launch(engine, { lang });
        try {
          const page = await browser.newPage();
          await open(page);
          // This case is about the form's numbers and the answers' English
          // words: English is picked, as a user would, and the numbers still
          // follow the browser's language (the page in German and French is
          // translated.test.mjs's). The copy below keeps the pick.
          assert.equal(await pickLanguage(page, 'en'), 'en');
          // As the window: no error box, the stored entries with a comma and
          // their oscillator at once.
          assert.equal(await shown(page, 'ErrorBox'), null);
          assert.deepEqual(await page.eval(`['Edit1', 'Edit2', 'Edit3', 'Edit4'].map((id) => document.getElementById(id).value)`),
            ['147,350', '147,950', '21,4', '169,35 MHz']);
          const items = (group) => page.eval(`[...document.querySelectorAll('#${group} label')].map((l) => l.textContent)`);
          assert.deepEqual(await items('RadioGroup2'), ['5', '6,25', '10', '12,5', '15', '25', '30']);
          assert.deepEqual(await items('RadioGroup3'), ['5,12MHz', '7,68MHz', '12,8MHz']);
          await page.screenshot(join(shots, `${engine}-${lang}.png`));
          // 147350000 / 6250 = 23576 = 64 x 368 + 24.
          await choose(page, 'RadioGroup2', 1);
          await page.click('#Button1');
          assert.equal(await shown(page, 'Label8'), 'TX approved');
          assert.equal(await ticked(page), pattern('A5', 'A2', 'A1', 'A0', 'N9', 'N7', 'N3', 'N2', 'N1', 'N0'));
          assert.equal(await shown(page, 'WorkedOutFor'), 'Worked out for TX 147,35 MHz, 6,25 kHz spacing.');
          // The same number written with fewer digits is no change.
          await page.fill('#Edit1', '147,35');
          assert.equal(await shown(page, 'EntriesNote'), null);
          await page.fill('#Edit1', '147,355');
          assert.equal(await shown(page, 'EntriesNote'),
            'The entries have changed since this answer: press Calculate TX to work it out again.');
          await page.fill('#Edit1', '147,35');
          // 147350000 / 12500 = 11788 = 64 x 184 + 12.
          await choose(page, 'RadioGroup2', 3);
          await choose(page, 'RadioGroup3', 2);
          await page.click('#Button1');
          assert.equal(await shown(page, 'Label8'), 'TX approved');
          assert.equal(await ticked(page), pattern('A5', 'A4', 'A1', 'A0', 'N9', 'N8', 'N6', 'N2', 'N1', 'N0'));
          // 169350000 / 12500 = 13548 = 64 x 211 + 44.
          await page.click('#Button2');
          assert.equal(await shown(page, 'Label9'), 'RX approved');
          assert.equal(await ticked(page), pattern('A4', 'A1', 'A0', 'N9', 'N8', 'N5', 'N3', 'N2'));
          assert.equal(await shown(page, 'ErrorBox'), null);

          // A link carries full stops, the items' too, and opens with commas.
          await page.fill('#Edit3', '10,7');
          await page.click('#CopyLink');
          await until(page, `document.getElementById('LinkText').value !== ''`, 'the link');
          const link = await value(page, 'LinkText');
          assert.equal(link, `${pageUrl}#tx=147.35&rx=147.95&if=10.7&side=above&spacing=12.5&crystal=12.8MHz`);
          const copy = await browser.newPage();
          await open(copy, link);
          // 147.95 + 10.7 = 158.65 above.
          assert.deepEqual(await copy.eval(`[...['Edit1', 'Edit2', 'Edit3', 'Edit4'].map((id) => document.getElementById(id).value),
            ...['RadioGroup2', 'RadioGroup3'].map((g) => [...document.querySelectorAll('#' + g + ' input')].findIndex((r) => r.checked)),
            document.getElementById('Panel1').textContent, document.getElementById('ErrorBox').hidden]`),
          ['147,35', '147,95', '10,7', '158,65 MHz', 3, 2, 'Spacing OK', true]);
          await copy.close();
          // A new fragment in the same page fills the controls too.
          await page.goto(`${pageUrl}#if=21.4`);
          await until(page, `document.getElementById('Edit3').value === '21,4'`, 'the IF from the link');
        } finally {
          await browser.close();
        }
      });
    });
  }
}

if (engines.includes('webkit')) {
  describe('webkit on a system whose locale is C.UTF-8', () => {
    it('comes up, with a full stop', async () => {
      const browser = await launch('webkit', { locale: 'C.UTF-8' });
      try {
        const page = await browser.newPage();
        await open(page);
        assert.equal(await page.eval('navigator.language'), 'C');
        assert.equal(await value(page, 'Edit4'), '169.35 MHz');
      } finally {
        await browser.close();
      }
    });
  });
}
