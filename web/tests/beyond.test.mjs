// SPDX-License-Identifier: MIT
// What the page does for a technician beyond the window: numbers under a
// German or French browser, the explanation with its nearest-channel
// buttons, and a board read back from its links. Figures worked by hand:
// ratio = Hz / spacing Hz = 64 N + A, a link ON where its bit is 0.
import assert from 'node:assert/strict';
import { dirname, join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { launch, open, pageUrl, pattern, ticked } from './browser.mjs';

const box = (page, name) => page.getByRole('textbox', { name, exact: true });
const choose = (page, group, item) =>
  page.getByRole('radiogroup', { name: group }).getByRole('radio', { name: item, exact: true }).check();
const verdict = (page) => page.getByRole('region', { name: 'Verdict' }).innerText();
const alertText = (page) => page.getByRole('alert').locator('span').innerText();
const explanation = (page) => page.getByRole('region', { name: 'Explanation' });
const lists = join(dirname(fileURLToPath(import.meta.url)), 'lists');
const run = promisify(execFile);

// The TX 147.35 MHz at each spacing item, the ratio worked by hand as
// 147350000 Hz / spacing = 64 N + A; 15 and 30 kHz do not divide it.
const txAtEachSpacing = [
  { item: '5', verdict: 'TX approved', on: ['A5', 'A0', 'N9', 'N5', 'N4', 'N1', 'N0'] }, // 29470 = 64 x 460 + 30
  { item: '6,25', verdict: 'TX approved', on: ['A5', 'A2', 'A1', 'A0', 'N9', 'N7', 'N3', 'N2', 'N1', 'N0'] }, // 23576 = 64 x 368 + 24
  { item: '10', verdict: 'TX approved', on: ['A5', 'A4', 'N9', 'N8', 'N4', 'N3', 'N0'] }, // 14735 = 64 x 230 + 15
  { item: '12,5', verdict: 'TX approved', on: ['A5', 'A4', 'A1', 'A0', 'N9', 'N8', 'N6', 'N2', 'N1', 'N0'] }, // 11788 = 64 x 184 + 12
  { item: '15', verdict: 'TX not available', on: [] },
  { item: '25', verdict: 'TX approved', on: ['A5', 'A4', 'A3', 'A0', 'N9', 'N8', 'N7', 'N5', 'N1', 'N0'] }, // 5894 = 64 x 92 + 6
  { item: '30', verdict: 'TX not available', on: [] },
];
const links = process.env.VEXLO_LINKS ?? '../../build/cli/program/vexlo-links';
/** What vexlo-links answers, refused or not. */
async function cli(...args) {
  try {
    return JSON.parse((await run(links, [...args, '--json'])).stdout);
  } catch (e) {
    if (e.code === 1) return JSON.parse(e.stdout);
    throw e;
  }
}

// German and French both write a decimal comma. These cases are about the
// form's numbers and the words they name, in English: the page is pinned to
// English as a user who once picked it has it, by the choice the browser
// keeps, while its numbers still follow the browser's language. (The page
// in German and French is translated.test.mjs's.)
for (const lang of ['de-DE', 'fr-FR']) describe(`under a ${lang} browser`, () => {
  let browser;
  before(async () => {
    browser = await launch(lang);
    await browser.context.addInitScript(() => localStorage.setItem('vexlo-language', 'en'));
  });
  after(async () => { await browser.close(); });

  it('starts with the built-in texts in a comma, as the window does, and every spacing calculates', async () => {
    const page = await open(browser.context);
    assert.equal(await page.getByRole('alert').count(), 0);
    assert.equal(await box(page, 'TX frequency (MHz)').inputValue(), '147,350');
    assert.equal(await box(page, 'RX frequency (MHz)').inputValue(), '147,950');
    assert.equal(await box(page, 'IF freq (MHz)').inputValue(), '21,4');
    // 147.95 + 21.4 = 169.35 above.
    assert.equal(await box(page, 'LocalOsc freq').inputValue(), '169,35 MHz');
    const items = (group) => page.getByRole('radiogroup', { name: group }).getByRole('radio')
      .evaluateAll((radios) => radios.map((r) => r.parentElement.textContent));
    assert.deepEqual(await items('Separation in kHz'), ['5', '6,25', '10', '12,5', '15', '25', '30']);
    assert.deepEqual(await items('Oscillator crystal'), ['5,12MHz', '7,68MHz', '12,8MHz']);
    assert.deepEqual(await items('Local oscillator'), ['Above', 'Below']);

    for (const row of txAtEachSpacing) {
      await choose(page, 'Separation in kHz', row.item);
      await page.getByRole('button', { name: 'Calculate TX' }).click();
      assert.equal(await verdict(page), row.verdict, row.item);
      assert.equal(await ticked(page), pattern(...row.on), row.item);
      // And as vexlo-links, whose links are the window's.
      const tx = await cli('tx', '147.35', '--spacing', row.item.replace(',', '.'));
      assert.equal(tx.verdict, row.verdict, row.item);
      assert.equal(await ticked(page), pattern(...tx.links_on), row.item);
      // 169350 kHz divides by every spacing.
      await page.getByRole('button', { name: 'Calculate RX' }).click();
      assert.equal(await verdict(page), 'RX approved', row.item);
      const rx = await cli('rx', '147.95', '--if', '21.4', '--spacing', row.item.replace(',', '.'));
      assert.equal(rx.verdict, 'RX approved', row.item);
      assert.equal(await ticked(page), pattern(...rx.links_on), row.item);
    }
    // 12.5 kHz wants the 12.8 MHz crystal.
    await choose(page, 'Oscillator crystal', '12,8MHz');
    assert.equal(await page.getByRole('status', { name: 'Spacing advisory' }).innerText(), 'Spacing NOT supported');
    await choose(page, 'Separation in kHz', '12,5');
    assert.equal(await page.getByRole('status', { name: 'Spacing advisory' }).innerText(), 'Spacing OK');
    assert.equal(await page.getByRole('alert').count(), 0);
    await page.close();
  });

  it('leaves a box typed into before its core has started as typed', async () => {
    const page = await browser.context.newPage();
    // The core's compilation held back until the test lets it go.
    await page.addInitScript(() => {
      const compile = WebAssembly.compile;
      const held = new Promise((resolve) => { window.releaseCore = resolve; });
      WebAssembly.Module = function Module() { throw new RangeError('held back'); };
      WebAssembly.compile = (bytes) => held.then(() => compile(bytes));
    });
    await page.goto(pageUrl);
    await box(page, 'TX frequency (MHz)').fill('145,5');
    await page.evaluate(() => window.releaseCore());
    await page.waitForSelector('html[data-ready="true"]');
    assert.equal(await box(page, 'TX frequency (MHz)').inputValue(), '145,5');
    assert.equal(await box(page, 'RX frequency (MHz)').inputValue(), '147,950');
    await page.close();
  });

  it('reads a full stop as the window does under a comma: not a number', async () => {
    const page = await open(browser.context);
    await box(page, 'TX frequency (MHz)').fill('147.350');
    await page.getByRole('button', { name: 'Calculate TX' }).click();
    assert.equal(await alertText(page), "'147.350' is not a valid floating point value.");
    assert.equal(await verdict(page), 'label');
    await page.close();
  });

  it('writes the explanation and its nearest channels with a comma', async () => {
    const page = await open(browser.context);
    await box(page, 'TX frequency (MHz)').fill('147,3556');
    await page.getByRole('button', { name: 'Calculate TX' }).click();
    assert.equal(await verdict(page), 'TX not available');
    assert.match(await explanation(page).innerText(), /600 Hz above the channel at 147,355 MHz/);
    await explanation(page).getByRole('button', { name: 'Nearest below: 147,355 MHz' }).click();
    assert.equal(await box(page, 'TX frequency (MHz)').inputValue(), '147,355');
    assert.equal(await verdict(page), 'TX approved');
    await page.close();
  });

  it('still reads a comma after a channel list became a sheet', async () => {
    const page = await open(browser.context);
    await box(page, 'IF freq (MHz)').fill('21,4');
    await page.getByLabel('Channel list', { exact: true }).setInputFiles(join(lists, 'plain.csv'));
    await page.getByRole('region', { name: 'Link sheet' }).getByText(/\d+ channels/).waitFor();
    await box(page, 'TX frequency (MHz)').fill('147,35');
    await page.getByRole('button', { name: 'Calculate TX' }).click();
    assert.equal(await verdict(page), 'TX approved');
    assert.equal(await ticked(page), pattern('A5', 'A0', 'N9', 'N5', 'N4', 'N1', 'N0'));
    await page.close();
  });
});

describe('beyond the window', () => {
  let browser;
  before(async () => { browser = await launch('en-US'); });
  after(async () => { await browser.close(); });

  it('explains a TX verdict and calculates again from a nearest channel', async () => {
    const page = await open(browser.context);
    await page.getByRole('button', { name: 'Calculate TX' }).click();
    const approved = await explanation(page).innerText();
    // 147.35 MHz divides by 5, 6.25, 10, 12.5 and 25 kHz, not by 15 or 30.
    assert.match(approved, /29470 = 64 × 460 \+ 30/);
    assert.match(approved, /Spacings that work: 5, 6\.25, 10, 12\.5, 25 kHz/);
    assert.match(approved, /Crystals for 5 kHz: 5\.12MHz/);

    await box(page, 'TX frequency (MHz)').fill('147.3556');
    await page.getByRole('button', { name: 'Calculate TX' }).click();
    const refused = await explanation(page).innerText();
    assert.match(refused, /600 Hz above the channel at 147\.355 MHz/);
    assert.match(refused, /Spacings that work: none/);
    // 147360000 / 5000 = 29472 = 64 x 460 + 32.
    await explanation(page).getByRole('button', { name: 'Nearest above: 147.36 MHz' }).click();
    assert.equal(await box(page, 'TX frequency (MHz)').inputValue(), '147.36');
    assert.equal(await verdict(page), 'TX approved');
    assert.equal(await ticked(page), pattern('A4', 'A3', 'A2', 'A1', 'A0', 'N9', 'N5', 'N4', 'N1', 'N0'));
    // A change of spacing hides the verdict, and its explanation with it.
    await choose(page, 'Separation in kHz', '10');
    assert.equal(await explanation(page).getByRole('button').count(), 0);
    await page.close();
  });

  it('puts a nearest RX channel into the RX box, with its oscillator', async () => {
    const page = await open(browser.context);
    await choose(page, 'Separation in kHz', '12.5');
    await box(page, 'RX frequency (MHz)').fill('147.9503');
    await page.getByRole('button', { name: 'Calculate RX' }).click();
    assert.equal(await verdict(page), 'RX not available');
    // 169350300 Hz lies between 13548 and 13549 channels of 12500 Hz.
    const text = await explanation(page).innerText();
    assert.match(text, /Oscillator below the RX frequency: does not work either/);
    await explanation(page).getByRole('button', { name: 'Nearest above: 147.9625 MHz (oscillator 169.3625 MHz)' })
      .waitFor();
    // The oscillator is the one for the channel below: 147.95 + 21.4.
    await explanation(page).getByRole('button', { name: 'Nearest below: 147.95 MHz (oscillator 169.35 MHz)', exact: true })
      .waitFor();
    await explanation(page).getByRole('button', { name: /^Nearest below: 147\.95 MHz/ }).click();
    assert.equal(await box(page, 'RX frequency (MHz)').inputValue(), '147.95');
    assert.equal(await box(page, 'LocalOsc freq').inputValue(), '169.35 MHz');
    assert.equal(await verdict(page), 'RX approved');
    // 13548 = 64 x 211 + 44.
    assert.equal(await ticked(page), pattern('A4', 'A1', 'A0', 'N9', 'N8', 'N5', 'N3', 'N2'));
    await page.close();
  });

  it('explains the verdict shown, and keeps it, marked as the old answer, once a new spacing hides it', async () => {
    const page = await open(browser.context);
    await page.getByRole('button', { name: 'Calculate TX' }).click();
    await page.getByRole('button', { name: 'Calculate RX' }).click();
    // Only the RX verdict is left, and the explanation is the RX one:
    // 169350000 / 5000 = 33870 = 64 x 529 + 14.
    assert.equal(await verdict(page), 'RX approved');
    assert.match(await explanation(page).innerText(), /^RX approved: divide ratio 33870 = 64 × 529 \+ 14/m);
    await choose(page, 'Separation in kHz', '25');
    assert.equal(await verdict(page), '');
    // The form hides its verdict as ever; the explanation stays, under the
    // note that it no longer fits the entries.
    const old = await explanation(page).innerText();
    assert.doesNotMatch(old, /Calculate TX or RX to see why/);
    assert.match(old, /^The entries have changed since this answer: press Calculate RX to work it out again\.$/m);
    assert.match(old, /^RX approved: divide ratio 33870 = 64 × 529 \+ 14/m);
    await page.close();
  });

  it('reads a board back from the links ticked', async () => {
    const page = await open(browser.context);
    const reading = page.getByRole('region', { name: 'Board reading' });
    const link = (name) => page.getByRole('checkbox', { name: `Link ${name}`, exact: true });
    await page.getByRole('switch', { name: 'Read a board' }).check();
    for (const name of ['A5', 'A0', 'N9']) await link(name).check();
    // A = 011110 = 30, N = 0111111111 = 511: 64 x 511 + 30 = 32734 channels.
    let text = await reading.innerText();
    assert.match(text, /Links divide by 32734/);
    assert.match(text, /163\.67 MHz \(163670000 Hz\)/);
    // The same divider on the receiver: oscillator 163.67, RX 21.4 below it.
    assert.match(text, /RX frequency\s+142\.27 MHz \(IF 21\.4 MHz, above\)/);
    await choose(page, 'Separation in kHz', '12.5');
    assert.match(await reading.innerText(), /409\.175 MHz/); // 32734 x 12500 Hz
    // N = 1 with A = 63: a 64/65 prescaler cannot swallow more than N pulses.
    for (const name of ['A5', 'A0']) await link(name).uncheck();
    for (const name of ['N8', 'N7', 'N6', 'N5', 'N4', 'N3', 'N2', 'N1']) await link(name).check();
    text = await reading.innerText();
    assert.match(text, /These links cannot divide/);
    assert.match(text, /N, A\s+1, 63/);
    await page.getByRole('switch', { name: 'Read a board' }).uncheck();
    assert.equal(await reading.isVisible(), false);
    await page.close();
  });
});

describe('the page always comes up', () => {
  let browser;
  before(async () => { browser = await launch('en-US'); });
  after(async () => { await browser.close(); });

  /** The page with a script run before its own. */
  async function openWith(script) {
    const page = await browser.context.newPage();
    await page.addInitScript(script);
    await page.goto(pageUrl);
    await page.waitForSelector('html[data-ready]:not([data-ready=""])');
    return page;
  }

  it('under a language Intl does not know, with the default format', async () => {
    // WebKit reports "C" on a system whose locale is C.UTF-8.
    const page = await openWith(() => Object.defineProperty(Navigator.prototype, 'language', { get: () => 'C' }));
    assert.equal(await page.evaluate(() => navigator.language), 'C');
    assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), 'true');
    assert.equal(await box(page, 'LocalOsc freq').inputValue(), '169.35 MHz');
    await page.getByRole('button', { name: 'Calculate TX' }).click();
    assert.equal(await verdict(page), 'TX approved');
    await page.close();
  });

  it('says so in words where the verdict would be when its core cannot start', async () => {
    const page = await openWith(() => {
      WebAssembly.Instance = function Instance() { throw new Error('no WebAssembly here'); };
      WebAssembly.instantiate = () => Promise.reject(new Error('no WebAssembly here'));
    });
    assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), 'failed');
    assert.equal(await verdict(page), 'The calculator could not start in this browser: no WebAssembly here');
    await page.close();
  });

  it('compiles its core in the background where the main thread may not', async () => {
    // As a browser that limits what the main thread compiles refuses.
    const page = await openWith(() => {
      const tooLarge = () => { throw new RangeError('too large for the main thread'); };
      WebAssembly.Module = function Module() { tooLarge(); };
      WebAssembly.Instance = function Instance() { tooLarge(); };
    });
    assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), 'true');
    assert.equal(await box(page, 'LocalOsc freq').inputValue(), '169.35 MHz');
    await page.getByRole('button', { name: 'Calculate TX' }).click();
    assert.equal(await verdict(page), 'TX approved');
    await page.close();
  });
});
