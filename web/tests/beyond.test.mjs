// SPDX-License-Identifier: MIT
// What the page does for a technician beyond the window: numbers under a
// German browser, the explanation with its nearest-channel buttons, and a
// board read back from its links. Figures worked by hand: ratio = Hz /
// spacing Hz = 64 N + A, a link ON where its bit is 0.
import assert from 'node:assert/strict';
import { dirname, join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launch, open, pageUrl, pattern, ticked } from './browser.mjs';

const box = (page, name) => page.getByRole('textbox', { name, exact: true });
const choose = (page, group, item) =>
  page.getByRole('radiogroup', { name: group }).getByRole('radio', { name: item, exact: true }).check();
const verdict = (page) => page.getByRole('region', { name: 'Verdict' }).innerText();
const alertText = (page) => page.getByRole('alert').locator('span').innerText();
const explanation = (page) => page.getByRole('region', { name: 'Explanation' });
const lists = join(dirname(fileURLToPath(import.meta.url)), 'lists');

describe('under a German browser', () => {
  let browser;
  before(async () => { browser = await launch('de-DE'); });
  after(async () => { await browser.close(); });

  it('reads and writes with a comma, and the built-in full stops fail as in the window', async () => {
    const page = await open(browser.context);
    // The stored "147.950" does not read under a comma: the box stays empty.
    assert.equal(await alertText(page), "'147.950' is not a valid floating point value.");
    assert.equal(await box(page, 'LocalOsc freq').inputValue(), '');
    await box(page, 'RX frequency (MHz)').fill('147,95');
    assert.equal(await alertText(page), "'21.4' is not a valid floating point value.");
    assert.equal(await box(page, 'LocalOsc freq').inputValue(), '');
    await box(page, 'IF freq (MHz)').fill('21,4');
    assert.equal(await box(page, 'LocalOsc freq').inputValue(), '169,35 MHz');

    await page.getByRole('button', { name: 'Calculate TX' }).click();
    assert.equal(await alertText(page), "'147.350' is not a valid floating point value.");
    assert.equal(await verdict(page), 'label');
    await box(page, 'TX frequency (MHz)').fill('147,35');
    await page.getByRole('button', { name: 'Calculate TX' }).click();
    assert.equal(await verdict(page), 'TX approved');
    const links = pattern('A5', 'A0', 'N9', 'N5', 'N4', 'N1', 'N0');
    assert.equal(await ticked(page), links);

    // "6.25" is the window's own item text: it fails too, after the TX is read.
    await choose(page, 'Separation in kHz', '6.25');
    await page.getByRole('button', { name: 'Calculate TX' }).click();
    assert.equal(await alertText(page), "'6.25' is not a valid floating point value.");
    assert.equal(await verdict(page), 'TX approved');
    assert.equal(await ticked(page), links);
    // Calculate RX has already written the oscillator when "12.5" fails.
    await choose(page, 'Separation in kHz', '12.5');
    await box(page, 'RX frequency (MHz)').fill('150');
    await box(page, 'IF freq (MHz)').fill('0,5');
    await page.getByRole('button', { name: 'Calculate RX' }).click();
    assert.equal(await alertText(page), "'12.5' is not a valid floating point value.");
    assert.equal(await box(page, 'LocalOsc freq').inputValue(), '150,5 MHz');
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
