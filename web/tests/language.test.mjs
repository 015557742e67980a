// SPDX-License-Identifier: MIT
// The page in the user's language, in the three engines: the tests' page
// (pseudo/ beside the built page) carries the pseudo-language qps, where
// every sentence of the catalogue is itself in ⟪ ⟫, so that a word outside
// the marks is a word that never went through the catalogue. Picked in the
// language choice, it is said at once and kept across a reload; the page
// starts in the browser's language; numbers follow the browser's decimal
// separator; and the longer words still fit a 360 px phone.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, describe, it } from 'node:test';
import { gunzipSync } from 'node:zlib';
import gettextParser from 'gettext-parser';
import { pageFile } from './browser.mjs';
import { engines, launch, openReady as open, pickLanguage as pick, until } from './engines.mjs';
import { serve } from './serve.mjs';

const shots = process.env.VEXLO_SHOTS ?? '../../build/tests/web-screenshots';
mkdirSync(shots, { recursive: true });
const pseudoUrl = pathToFileURL(join(dirname(pageFile), 'pseudo/vexlo-calculator.html')).href;

// Every text and label the page shows beyond the classic form (and the
// language names, each its own language's), as [where, text], from the
// elements given or the whole page outside the form.
const textsOf = (page, parts = null) => page.eval(`(() => {
  const skip = (e) => !!e.closest('#Form1, #ErrorBox, script, style, template, option');
  const roots = ${JSON.stringify(parts)}?.map((id) => document.getElementById(id)) ?? [document.body];
  const found = [];
  for (const root of roots) {
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (!skip(node.parentElement) && node.data.trim()) found.push([node.parentElement.id || node.parentElement.tagName, node.data.trim()]);
    }
    for (const e of [root, ...root.querySelectorAll('*')]) {
      for (const name of ['aria-label', 'title']) {
        if (!skip(e) && e.getAttribute(name)) found.push([(e.id || e.tagName) + ' ' + name, e.getAttribute(name)]);
      }
    }
  }
  return found;
})()`);
// The words left outside ⟪ ⟫: the units, link names and the form's own
// captions a sentence names (TX, RX, IF) aside, which stay as they are.
const kept = new Set(['TX', 'RX', 'IF', 'MHz', 'kHz', 'Hz']);
const unmarked = (texts) => texts.filter(([, text]) => text.replace(/⟪[^⟫]*⟫/g, '').match(/[A-Za-z]{2,}/g)
  ?.some((word) => !kept.has(word) && !/^[AN]\d$/.test(word)));
const text = (page, selector) => page.eval(`document.querySelector(${JSON.stringify(selector)}).textContent`);

// The languages shipped, in po/LINGUAS's order, and each one's catalogue as
// its translator wrote it.
const shipped = readFileSync('../../po/LINGUAS', 'utf8').split('\n').filter((l) => l && !l.startsWith('#'))
  .flatMap((l) => l.trim().split(/\s+/));
const po = (code) => gettextParser.po.parse(readFileSync(`../../po/${code}.po`));
const nameContext = 'the name of this language, in this language, for the page\'s language choice';

describe('the page\'s catalogues', () => {
  it('has index.html\'s every word of its own in words.js, in the same English', () => {
    const html = readFileSync('../page/index.html', 'utf8').replace(/&amp;/g, '&');
    const marked = [...readFileSync('../page/words.js', 'utf8')
      .matchAll(/\btrc?\((?:'(?:[^'\\]|\\.)*', )?'((?:[^'\\]|\\.)*)'\)\]/g)].map((m) => m[1].replace(/\\'/g, "'"));
    assert.ok(marked.length > 30, `${marked.length} words`);
    // The language choice's label is the script's own: no choice without it.
    assert.deepEqual(marked.filter((words) => !html.includes(words)), ['Language']);
  });

  it('gives the site\'s manifest its name and description in every language the page has', () => {
    const manifest = (folder) => JSON.parse(readFileSync(join(folder, 'manifest.webmanifest'), 'utf8'));
    const pseudo = manifest(join(dirname(pageFile), 'pseudo/site'));
    assert.deepEqual(pseudo.translations?.qps, { name: '⟪Vexlo link calculator⟫', short_name: '⟪Vexlo links⟫',
      description: '⟪Divider links for Vexlo radios: the local oscillator, the verdicts and the sixteen links.⟫' });
    assert.deepEqual(Object.keys(manifest(join(pageFile, '../../site')).translations ?? {}), shipped);
  });

  it('carries every sentence of each shipped catalogue, its forms beside its own English source', () => {
    const block = /id="VexloCatalogues">([^<]*)</.exec(readFileSync(pageFile, 'utf8'));
    const table = JSON.parse(gunzipSync(Buffer.from(block[1], 'base64')).toString('utf8'));
    assert.deepEqual(Object.keys(table.languages), shipped);
    const at = new Map(table.sources.map((s, index) => [typeof s === 'string' ? `\u0004${s}` : `${s[0]}\u0004${s[1]}`, index]));
    for (const code of shipped) {
      const { forms } = table.languages[code];
      let sentences = 0;
      for (const [context, messages] of Object.entries(po(code).translations)) {
        for (const [source, message] of Object.entries(messages)) {
          if (!source) continue;
          const index = at.get(`${context}\u0004${source}`);
          assert.ok(index !== undefined, `${code}: ${source}`);
          const form = forms[index];
          assert.deepEqual(typeof form === 'string' ? [form] : form, message.msgstr, `${code}: ${source}`);
          sentences++;
        }
      }
      assert.ok(sentences > 300, `${code}: ${sentences} sentences`);
    }
  });
});

if (engines.includes('chromium')) {
  describe('the site\'s sheet worker', () => {
    // The worker has a core of its own, which must be handed the page's
    // language: its sheet is the page's own, word for word.
    it('makes the sheet in the language picked, as the page itself does', async () => {
      const server = await serve(join(dirname(pageFile), 'pseudo/site'));
      const browser = await launch('chromium');
      try {
        const sheetIn = async (url) => {
          const page = await browser.newPage();
          await open(page, url);
          await pick(page, 'qps');
          await page.upload('#ChannelList', resolve('lists/chirp.csv'));
          await until(page, `window.vexloSheet instanceof Blob`, 'the sheet');
          const made = [await page.eval(`document.documentElement.dataset.sheetMadeIn`), await page.eval(`window.vexloSheet.text()`)];
          await page.close?.();
          return made;
        };
        const [inWorker, fromWorker] = await sheetIn(server.url);
        const [onPage, fromPage] = await sheetIn(pseudoUrl);
        assert.deepEqual([inWorker, onPage], ['worker', 'page']);
        assert.equal(fromWorker, fromPage);
      } finally {
        await browser.close();
        await server.stop();
      }
    });
  });
}

for (const engine of engines) {
  describe(`${engine}: the page's language`, () => {
    let browser;
    let page;
    before(async () => {
      browser = await launch(engine);
      page = await browser.newPage();
      await open(page, pseudoUrl);
    });
    after(async () => { await browser?.close(); });

    it('starts in English under an English browser, with each language named in itself', async () => {
      assert.equal(await page.eval(`document.getElementById('LanguageChoice').value`), 'en');
      // English first, then the shipped languages, each by the name its own
      // catalogue gives it ("Deutsch"), and the tests' pseudo-language.
      const named = shipped.map((code) => [code, po(code).translations[nameContext].English.msgstr[0]]);
      assert.ok(named.every(([, name]) => name && name !== 'English'), JSON.stringify(named));
      assert.deepEqual(await page.eval(`[...document.querySelectorAll('#LanguageChoice option')].map((o) => [o.value, o.textContent])`),
        [['en', 'English'], ...named, ['qps', '⟪English⟫']]);
      assert.equal(await text(page, '#CopyLink'), 'Copy link');
      assert.equal(await text(page, '#ExplanationPanel h2'), 'Why');
      assert.equal(await page.eval(`document.documentElement.lang`), 'en');
    });

    it('says every word of its own in the language picked, the form\'s aside', async () => {
      await pick(page, 'qps');
      assert.equal(await page.eval(`document.documentElement.lang`), 'qps');
      // The core's answers aside, which the next case looks at.
      const own = (await textsOf(page)).filter(([where]) => !/^(Reason|Facts|LI|WorkedOutFor|EntriesNote|TicksNote|ReadTicks)$/.test(where));
      assert.ok(own.length > 30, `${own.length} texts`);
      assert.deepEqual(unmarked(own), []);
      // The classic form stays in the program's own English.
      assert.equal(await text(page, '#Button1'), 'Calculate TX');
      assert.equal(await text(page, '#Label3'), 'Ticked = Link ON');
      await page.click('#Button1');
      assert.equal(await text(page, '#Label8'), 'TX approved');
    });

    it('says an explanation in the language picked', async () => {
      await page.click('#Button1');
      assert.deepEqual(unmarked(await textsOf(page, ['AnswerParts'])), []);
    });

    it('keeps the language picked across a reload, and goes back to English when asked', async () => {
      await page.reload();
      await until(page, `document.documentElement.dataset.ready === 'true'`, 'the page to be ready again');
      assert.equal(await page.eval(`document.getElementById('LanguageChoice').value`), 'qps');
      assert.equal(await text(page, '#CopyLink'), '⟪Copy link⟫');
      await pick(page, 'en');
      assert.equal(await text(page, '#CopyLink'), 'Copy link');
      assert.equal(await text(page, '#BoardPanel .switch'), ' Read a board');
      await page.reload();
      await until(page, `document.documentElement.dataset.ready === 'true'`, 'the page to be ready again');
      assert.equal(await text(page, '#SheetStatus'), 'No list chosen.');
      await pick(page, 'qps');
    });

    it('fits a 360 px phone in the pseudo-language, its list\'s plan too', async () => {
      await page.size(360, 780);
      // (WebKit's phone is the page afresh in a frame, which may keep no choice of its own.)
      await until(page, `innerWidth <= 400 && document.documentElement.dataset.ready === 'true'`, 'a narrow page');
      await pick(page, 'qps');
      await page.upload('#ChannelList', resolve('lists/plain.csv'));
      await until(page, `document.querySelectorAll('#PlanRows tr').length === 14`, 'the plan\'s rows');
      assert.match(await text(page, '#SheetStatus'), /./);
      await page.eval(`(document.querySelector('#PlanBlock details').open = true, true)`);
      const fit = await page.eval(`(() => {
        const cells = [...document.querySelectorAll('#PlanTable th, #PlanTable td, #LanguagePanel, button, h2, summary')];
        return { page: document.documentElement.scrollWidth, width: innerWidth,
          cut: cells.filter((c) => c.scrollWidth > c.clientWidth + 1).map((c) => c.id || c.textContent) };
      })()`);
      assert.ok(fit.page <= fit.width, JSON.stringify(fit));
      assert.deepEqual(fit.cut, []);
      assert.deepEqual(unmarked(await textsOf(page, ['PlanTable'])).filter(([where]) => where === 'TH'), []);
      await page.eval(`(document.getElementById('LanguagePanel').scrollIntoView(), true)`);
      await page.screenshot(join(shots, `${engine}-qps-360.png`));
      await page.size(1000, 900);
    });
  });

  describe(`${engine}: under a German browser`, () => {
    it('writes the numbers of its words with a comma, in the language picked', async (t) => {
      const browser = await launch(engine, { lang: 'de-DE' });
      try {
        const page = await browser.newPage();
        await open(page, pseudoUrl);
        // German, the browser's language, which the page has.
        assert.equal(await page.eval(`document.getElementById('LanguageChoice').value`), 'de');
        await pick(page, 'qps');
        await page.click('#Button1');
        assert.match(await text(page, '#WorkedOutFor'), /147,35 MHz/);
        assert.equal(await page.eval(`document.getElementById('Edit1').value`), '147,350');
        // The sheet's progress and a cancelled sheet count with the browser's grouping.
        assert.equal(await page.eval(`(12345).toLocaleString(navigator.language)`), '12.345');
        await t.test('and the explanation\'s figures', async () => {
          const why = await page.eval(`[...document.querySelectorAll('#AnswerParts li')].map((e) => e.textContent).join('\\n')`);
          assert.doesNotMatch(why, /\d\.\d/);
        });
        await t.test('and the list\'s plan', async () => {
          await page.upload('#ChannelList', resolve('lists/plain.csv'));
          await until(page, `document.querySelectorAll('#PlanRows tr').length === 14`, 'the plan\'s rows');
          const plan = await page.eval(`document.getElementById('PlanRows').textContent`);
          assert.match(plan, /6,25 kHz/);
          assert.doesNotMatch(plan, /\d\.\d/);
        });
      } finally {
        await browser.close();
      }
    });
  });
}
