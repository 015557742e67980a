// SPDX-License-Identifier: MIT
// The page behaves as the desktop window does: verdicts, links, the local
// oscillator, the advisory, error texts, and what each command keeps and
// clears. Every expected figure is worked by hand from the divider's rule:
// ratio = Hz / spacing Hz, N = ratio div 64, A = ratio mod 64, and a link
// is ON where its bit of N or A is 0.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { launch, open, pattern, ticked } from './browser.mjs';

let browser;
before(async () => { browser = await launch('en-US'); });
after(async () => { await browser.close(); });

const box = (page, name) => page.getByRole('textbox', { name, exact: true });
const choose = (page, group, item) =>
  page.getByRole('radiogroup', { name: group }).getByRole('radio', { name: item, exact: true }).check();
const verdict = (page) => page.getByRole('region', { name: 'Verdict' }).innerText();
const alertText = async (page) => ((await page.getByRole('alert').isVisible()) ? page.getByRole('alert').locator('span').innerText() : null);
const dismiss = (page) => page.getByRole('alert').getByRole('button', { name: 'OK' }).click();

describe('the window, as a page', () => {
  it('starts with the window\'s entries, choices and captions', async () => {
    const page = await open(browser.context);
    assert.equal(await box(page, 'TX frequency (MHz)').inputValue(), '147.350');
    assert.equal(await box(page, 'RX frequency (MHz)').inputValue(), '147.950');
    assert.equal(await box(page, 'IF freq (MHz)').inputValue(), '21.4');
    // 147.95 + 21.4, at most 15 digits: two decimals, not a binary tail.
    assert.equal(await box(page, 'LocalOsc freq').inputValue(), '169.35 MHz');
    assert.equal(await box(page, 'LocalOsc freq').getAttribute('readonly'), '');
    const items = async (group) => page.getByRole('radiogroup', { name: group }).getByRole('radio').evaluateAll(
      (radios) => radios.map((r) => `${r.parentElement.textContent}${r.checked ? '*' : ''}`));
    assert.deepEqual(await items('Separation in kHz'), ['5*', '6.25', '10', '12.5', '15', '25', '30']);
    assert.deepEqual(await items('Local oscillator'), ['Above*', 'Below']);
    assert.deepEqual(await items('Oscillator crystal'), ['5.12MHz*', '7.68MHz', '12.8MHz']);
    assert.equal(await page.getByRole('status', { name: 'Spacing advisory' }).innerText(), 'Spacing OK');
    assert.equal(await verdict(page), '');
    assert.equal(await ticked(page), '0'.repeat(16));
    assert.equal(await page.getByText('Ticked = Link ON').count(), 1);
    assert.equal(await alertText(page), null);
    await page.close();
  });

  // Each row: what to set, which command, and what the window shows.
  const cases = [
    // 147350000 / 5000 = 29470 = 64 x 460 + 30.
    { name: 'TX at start', command: 'Calculate TX', verdict: 'TX approved',
      links: pattern('A5', 'A0', 'N9', 'N5', 'N4', 'N1', 'N0'), lo: '169.35 MHz' },
    // 169350000 / 5000 = 33870 = 64 x 529 + 14.
    { name: 'RX at start', command: 'Calculate RX', verdict: 'RX approved',
      links: pattern('A5', 'A4', 'A0', 'N8', 'N7', 'N6', 'N5', 'N3', 'N2', 'N1'), lo: '169.35 MHz' },
    // 147.95 - 21.4 = 126.55; 126550000 / 5000 = 25310 = 64 x 395 + 30.
    { name: 'RX below', side: 'Below', command: 'Calculate RX', verdict: 'RX approved',
      links: pattern('A5', 'A0', 'N9', 'N6', 'N5', 'N4', 'N2'), lo: '126.55 MHz' },
    // 147350000 / 15000 is not whole: refused, every box cleared.
    { name: 'TX at 15 kHz', spacing: '15', command: 'Calculate TX', verdict: 'TX not available',
      links: '0'.repeat(16), advisory: 'Spacing NOT supported' },
    { name: 'TX at 30 kHz', spacing: '30', command: 'Calculate TX', verdict: 'TX not available',
      links: '0'.repeat(16), advisory: 'Spacing NOT supported' },
    // 147350000 / 12500 = 11788 = 64 x 184 + 12.
    { name: 'TX at 12.5 kHz on 12.8 MHz', spacing: '12.5', crystal: '12.8MHz', command: 'Calculate TX',
      verdict: 'TX approved', links: pattern('A5', 'A4', 'A1', 'A0', 'N9', 'N8', 'N6', 'N2', 'N1', 'N0'),
      advisory: 'Spacing OK' },
    // The crystal plays no part in the verdict: 7.68 MHz at 5 kHz still approves.
    { name: 'an unsupported pair still calculates', crystal: '7.68MHz', command: 'Calculate TX',
      verdict: 'TX approved', links: pattern('A5', 'A0', 'N9', 'N5', 'N4', 'N1', 'N0'), advisory: 'Spacing NOT supported' },
    // 150 + 10 = 160: no separator at all.
    { name: 'a whole oscillator', rx: '150', if: '10', command: 'Calculate RX', verdict: 'RX approved', lo: '160 MHz',
      // 160000000 / 5000 = 32000 = 64 x 500 + 0.
      links: pattern('A5', 'A4', 'A3', 'A2', 'A1', 'A0', 'N9', 'N3', 'N1', 'N0') },
    // 147.95 - 200 = -52.05: a negative oscillator is refused.
    { name: 'a negative oscillator', if: '200', side: 'Below', command: 'Calculate RX', verdict: 'RX not available',
      lo: '-52.05 MHz', links: '0'.repeat(16) },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      const page = await open(browser.context);
      if (c.rx) await box(page, 'RX frequency (MHz)').fill(c.rx);
      if (c.if) await box(page, 'IF freq (MHz)').fill(c.if);
      if (c.side) await choose(page, 'Local oscillator', c.side);
      if (c.spacing) await choose(page, 'Separation in kHz', c.spacing);
      if (c.crystal) await choose(page, 'Oscillator crystal', c.crystal);
      for (let click = 0; click < 2; ++click) { // the same answer twice
        await page.getByRole('button', { name: c.command }).click();
        assert.equal(await verdict(page), c.verdict);
        assert.equal(await ticked(page), c.links);
      }
      if (c.lo) assert.equal(await box(page, 'LocalOsc freq').inputValue(), c.lo);
      if (c.advisory) assert.equal(await page.getByRole('status', { name: 'Spacing advisory' }).innerText(), c.advisory);
      assert.equal(await alertText(page), null);
      await page.close();
    });
  }

  it('colours the advisory navy or red, and a new choice hides the verdict but keeps the links', async () => {
    const page = await open(browser.context);
    const advisory = page.getByRole('status', { name: 'Spacing advisory' });
    const colour = () => advisory.evaluate((e) => getComputedStyle(e).backgroundColor);
    assert.equal(await colour(), 'rgb(0, 0, 128)');
    await page.getByRole('button', { name: 'Calculate TX' }).click();
    const links = await ticked(page);
    await choose(page, 'Separation in kHz', '6.25');
    assert.equal(await advisory.innerText(), 'Spacing NOT supported');
    const [r, g, b] = (await colour()).match(/\d+/g).map(Number);
    assert.ok(r > 150 && g === 0 && b === 0, `red, not ${r},${g},${b}`);
    assert.equal(await verdict(page), '');
    assert.equal(await ticked(page), links);
    await choose(page, 'Oscillator crystal', '7.68MHz');
    await choose(page, 'Separation in kHz', '30');
    assert.equal(await advisory.innerText(), 'Spacing OK');
    // Entries and the oscillator side change neither verdict nor links.
    await page.getByRole('button', { name: 'Calculate RX' }).click();
    const rxVerdict = await verdict(page);
    const rxLinks = await ticked(page);
    await box(page, 'TX frequency (MHz)').fill('1');
    await box(page, 'RX frequency (MHz)').fill('150');
    await choose(page, 'Local oscillator', 'Below');
    assert.equal(await box(page, 'LocalOsc freq').inputValue(), '128.6 MHz');
    assert.equal(await verdict(page), rxVerdict);
    assert.equal(await ticked(page), rxLinks);
    // Calculate TX never touches the oscillator; each command hides the other's verdict.
    await page.getByRole('button', { name: 'Calculate TX' }).click();
    assert.equal(await box(page, 'LocalOsc freq').inputValue(), '128.6 MHz');
    assert.equal(await page.locator('#Label9').isVisible(), false);
    await page.close();
  });

  it('shows the window\'s error text, does not block, and changes nothing the window would keep', async () => {
    const page = await open(browser.context);
    await page.getByRole('button', { name: 'Calculate RX' }).click();
    const links = await ticked(page);
    // A bad TX: its label shows its previous caption, nothing else moves.
    await box(page, 'TX frequency (MHz)').fill('abc');
    await page.getByRole('button', { name: 'Calculate TX' }).click();
    assert.equal(await alertText(page), "'abc' is not a valid floating point value.");
    assert.equal(await verdict(page), 'label');
    assert.equal(await ticked(page), links);
    await dismiss(page);
    assert.equal(await alertText(page), null);
    // An empty RX box, keystroke by keystroke: the oscillator keeps its text.
    await box(page, 'RX frequency (MHz)').fill('');
    assert.equal(await alertText(page), "'' is not a valid floating point value.");
    assert.equal(await box(page, 'LocalOsc freq').inputValue(), '169.35 MHz');
    await dismiss(page);
    await box(page, 'RX frequency (MHz)').pressSequentially('150');
    assert.equal(await box(page, 'LocalOsc freq').inputValue(), '171.4 MHz');
    assert.equal(await alertText(page), null);
    // The window's syntax: blanks, a lone separator, an exponent with no digits.
    for (const [text, lo] of [[' 150 ', '171.4 MHz'], ['.', '21.4 MHz'], ['1.5e2', '171.4 MHz'], ['15E', '36.4 MHz']]) {
      await box(page, 'RX frequency (MHz)').fill(text);
      assert.equal(await box(page, 'LocalOsc freq').inputValue(), lo, text);
    }
    await box(page, 'RX frequency (MHz)').fill('1,5');
    assert.equal(await alertText(page), "'1,5' is not a valid floating point value.");
    // Typing on while the box is open: the page does not wait for an OK.
    await box(page, 'RX frequency (MHz)').fill('150');
    assert.equal(await box(page, 'LocalOsc freq').inputValue(), '171.4 MHz');
    await page.close();
  });

  it('reaches every control from the keyboard, in the window\'s tab order first', async () => {
    const page = await open(browser.context);
    const focused = () => page.evaluate(() => {
      const e = document.activeElement;
      return e.type === 'radio' ? e.name : e.getAttribute('aria-label') ?? e.id;
    });
    // The keyboard starts in the TX box, as the window's does.
    const order = [await focused()];
    for (let k = 1; k < 26; ++k) {
      await page.keyboard.press('Tab');
      order.push(await focused());
    }
    const links = ['A5', 'A4', 'A3', 'A2', 'A1', 'A0', 'N9', 'N8', 'N7', 'N6', 'N5', 'N4', 'N3', 'N2', 'N1', 'N0'];
    // A radio group is one stop, as in the window.
    assert.deepEqual(order, ['Edit1', 'Edit2', 'Notes', 'RadioGroup2', 'RadioGroup1', 'RadioGroup3', 'Edit3', 'Edit4',
      'Button1', 'Button2', ...links.map((l) => `Link ${l}`)]);
    await page.close();
  });
});
