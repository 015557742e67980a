// SPDX-License-Identifier: MIT
// The shipped page under a German or French browser, in the three engines:
// it starts in the browser's language by itself, a refusal is explained in
// it and a list's sheet and plan are made in it, every figure with the
// decimal comma, while the classic form keeps its English captions; and
// nothing is wider than the screen or cut, on a 360 px phone as on a wide
// one. The words expected are the translators', read from po/LL.po; the
// figures are worked by hand.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { after, before, describe, it } from 'node:test';
import gettextParser from 'gettext-parser';
import { engines, launch, openReady as open, pickLanguage, until } from './engines.mjs';

const shots = process.env.VEXLO_SHOTS ?? '../../build/tests/web-screenshots';
mkdirSync(shots, { recursive: true });

// A sentence's forms in a language's catalogue.
const catalogue = (code) => gettextParser.po.parse(readFileSync(`../../po/${code}.po`)).translations;
const fill = (pattern, ...values) => pattern.replace(/%([1-9])/g, (whole, digit) => values[Number(digit) - 1] ?? whole);

// Each language with a word of the trade its refusal must use.
const languages = [
  { lang: 'de-DE', code: 'de', grid: /Kanalraster/ },
  { lang: 'fr-FR', code: 'fr', grid: /grille des canaux/ },
];
const headings = ['Spacing', 'Oscillator', 'Sides set', 'Crystals', 'Refused'];

const text = (page, selector) => page.eval(`document.querySelector(${JSON.stringify(selector)}).textContent`);
const sheet = `document.getElementById('SheetFrame').contentDocument`;

for (const engine of engines) {
  for (const { lang, code, grid } of languages) {
    describe(`${engine} under a ${lang} browser`, () => {
      const words = catalogue(code);
      const tr = (source, context = '', form = 0) => words[context][source].msgstr[form];
      let browser;
      before(async () => { browser = await launch(engine, { lang }); });
      after(async () => { await browser?.close(); });

      for (const width of [1280, 360]) {
        it(`speaks ${code} by itself at ${width} px, with commas, and nothing overflows`, async () => {
          const page = await browser.newPage();
          await open(page);
          await page.size(width, 900);
          // (WebKit's phone is the page afresh in a frame, whose boxes its
          // driver will not type into: the entries are set by script.)
          await until(page, `innerWidth <= ${width} && innerWidth > ${width - 60}
            && document.documentElement.dataset.ready === 'true'`, `a ${width} px page`);
          assert.deepEqual(await page.eval(`[document.getElementById('LanguageChoice').value, document.documentElement.lang]`),
            [code, code]);
          assert.equal(await text(page, '#ExplanationPanel h2'), tr('Why', 'heading of the explanation'));
          // The classic form keeps the program's own English.
          assert.deepEqual(await page.eval(`['Button1', 'Button2', 'Label1', 'Label3', 'RadioGroup2Caption']
            .map((id) => document.getElementById(id).textContent)`),
          ['Calculate TX', 'Calculate RX', 'TX frequency (MHz)', 'Ticked = Link ON', 'Separation in kHz']);

          // 147352000 Hz is 2000 Hz above the 5 kHz channel at 147.35 MHz.
          await page.eval(`(document.getElementById('Edit1').value = '147,352', document.getElementById('Button1').click(), true)`);
          assert.equal(await text(page, '#Label8'), 'TX not available');
          const reason = await text(page, '#Reason');
          assert.ok(reason.includes(fill(tr('%1 MHz is off the %2 kHz channel grid: %3 Hz above the channel at %4 MHz, '
            + 'and only a channel or 1 Hz above one can be set'), '147,352', '5', '2000', '147,35')), reason);
          assert.match(reason, grid);
          assert.doesNotMatch(await text(page, '#AnswerParts'), /\d\.\d/);

          // plain.csv: three channels read, two lines not.
          await page.upload('#ChannelList', resolve('lists/plain.csv'));
          await until(page, `document.querySelectorAll('#PlanRows tr').length === 14
            && !!${sheet}?.body?.textContent.includes('Club, main')`, 'the list\'s sheet and plan');
          const sheetText = await page.eval(`${sheet}.body.textContent`);
          for (const words of [tr('Vexlo link sheet'), tr('%n channel', '', 1).replace('%n', '3'),
            'TX 145,6 MHz', fill(tr('LO %1 MHz', 'card'), '169,35')]) assert.ok(sheetText.includes(words), words);
          assert.doesNotMatch(sheetText, /\d\.\d/);
          await page.eval(`(document.querySelector('#PlanBlock details').open = true, true)`);
          assert.equal(await text(page, '#PlanBlock summary'), tr('Every spacing and oscillator side'));
          assert.deepEqual(await page.eval(`[...document.querySelectorAll('#PlanTable th')].map((th) => th.textContent)`),
            headings.map((heading) => tr(heading, 'plan table heading')));
          const plan = await text(page, '#PlanRows');
          assert.match(plan, /6,25 kHz/);
          assert.doesNotMatch(plan, /\d\.\d/);

          // The measures of the 360 px cases, and no element past the screen's edge.
          const fit = await page.eval(`(() => {
            const cells = [...document.querySelectorAll('#PlanTable th, #PlanTable td, #LanguagePanel, button, h2, summary')];
            const past = [...document.body.querySelectorAll('*')].filter((e) => {
              const box = e.getBoundingClientRect();
              return box.width > 0 && (box.right > innerWidth + 1 || box.left < -1);
            });
            const paper = ${sheet}.documentElement;
            return { page: document.documentElement.scrollWidth, width: innerWidth, sheet: paper.scrollWidth - paper.clientWidth,
              past: past.map((e) => e.id || e.tagName), cut: cells.filter((c) => c.scrollWidth > c.clientWidth + 1).map((c) => c.id || c.textContent) };
          })()`);
          assert.ok(fit.page <= fit.width, JSON.stringify(fit));
          assert.deepEqual([fit.sheet, fit.past, fit.cut], [0, [], []], JSON.stringify(fit));
          // WebKit's picture is of the screen alone: the explanation, then the plan, in view.
          await page.eval(`(document.getElementById('ExplanationPanel').scrollIntoView(), true)`);
          await page.screenshot(join(shots, `${engine}-${code}-${width}.png`));
          await page.eval(`(document.getElementById('PlanBlock').scrollIntoView(), true)`);
          await page.screenshot(join(shots, `${engine}-${code}-${width}-plan.png`));
        });
      }
    });
  }
}

// Every shipped language's plan on a 360 px phone: its headings and cells
// wrap between words, never inside one, and the table stays on the screen.
const shipped = readFileSync('../../po/LINGUAS', 'utf8').split('\n').filter((l) => l && !l.startsWith('#'))
  .flatMap((l) => l.trim().split(/\s+/));
for (const engine of engines) {
  describe(`${engine}: every language's plan on a 360 px phone`, () => {
    let browser;
    before(async () => { browser = await launch(engine); });
    after(async () => { await browser?.close(); });

    it('breaks no word of the plan\'s table, and keeps it on the screen', async () => {
      const page = await browser.newPage();
      await open(page);
      await page.size(360, 900);
      await until(page, `innerWidth <= 360 && document.documentElement.dataset.ready === 'true'`, 'a narrow page');
      await page.upload('#ChannelList', resolve('lists/plain.csv'));
      await until(page, `document.querySelectorAll('#PlanRows tr').length === 14`, 'the plan\'s rows');
      await page.eval(`(document.querySelector('#PlanBlock details').open = true, true)`);
      const broken = {};
      // The plan made again in the language picked: its first row's side in
      // the language's word (by way of English, so that no row is left over
      // from a language with the same word).
      const planIn = async (code, above) => {
        await pickLanguage(page, code);
        await until(page, `document.querySelectorAll('#PlanRows tr').length === 14
          && document.querySelector('#PlanRows td:nth-child(2)').textContent === ${JSON.stringify(above)}`, `the plan in ${code}`);
      };
      for (const code of shipped) {
        await planIn('en', 'above');
        await planIn(code, catalogue(code)['oscillator side'].above.msgstr[0]);
        // A word whose letters lie on more than one line is broken.
        const found = await page.eval(`(() => {
          const words = [];
          for (const cell of document.querySelectorAll('#PlanTable th, #PlanTable td')) {
            for (const node of cell.childNodes) {
              if (node.nodeType !== Node.TEXT_NODE) continue;
              for (const word of node.data.matchAll(/\\S+/g)) {
                const range = document.createRange();
                range.setStart(node, word.index);
                range.setEnd(node, word.index + word[0].length);
                if (range.getClientRects().length > 1) words.push(word[0]);
              }
            }
          }
          const table = document.getElementById('PlanTable').getBoundingClientRect();
          if (table.right > innerWidth || document.documentElement.scrollWidth > innerWidth) words.push('(past the screen)');
          return words;
        })()`);
        if (found.length) broken[code] = found;
      }
      assert.deepEqual(broken, {});
    });
  });
}
