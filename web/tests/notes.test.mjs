// SPDX-License-Identifier: MIT
// The notes on an answer in the three engines, each test on a page of its
// own: what the answer was worked out for, the note at once when an entry it
// depends on changes (and gone when the entry is back or the answer worked
// out again), a link ticked by hand, the ticks read as a board, the links to
// change on a board as read, and the keyboard at start and after a nearest
// channel. Expected figures are worked by hand: ratio = Hz / spacing Hz,
// N = ratio div 64, A = ratio mod 64, and a link is ON where its bit of N or
// A is 0.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { engines, launch, openReady as open } from './engines.mjs';

const shown = (page, id) => page.eval(`(() => { const e = document.getElementById(${JSON.stringify(id)});
  return e.hidden ? null : e.textContent; })()`);
const ticked = (page) => page.eval(`[...document.querySelectorAll('#Links input')].map((b) => b.checked ? '1' : '0').join('')`);
const choose = (page, group, item) => page.click(`#${group} label:nth-of-type(${item + 1}) input`);
// A page of its own for a test, closed however the test ends.
async function alone(browser, body) {
  const page = await browser.newPage();
  try {
    await open(page);
    await body(page);
  } finally {
    await page.close();
  }
}
const link = (page, name) => page.click(`#Links input[aria-label="Link ${name}"]`);
// The notes above the answer, in the page's live region, as a screen reader hears them.
const notes = (page) => page.eval(`[...document.querySelectorAll('#AnswerNotes[role=status] p')]
  .filter((p) => !p.hidden).map((p) => p.textContent)`);
const rxNote = 'The entries have changed since this answer: press Calculate RX to work it out again.';
const txNote = 'The entries have changed since this answer: press Calculate TX to work it out again.';
// Each row: the command that works the answer out, an entry changed and
// changed back through the controls, and the note the change brings (none
// where the answer does not depend on that entry).
const entryCases = [
  { entry: 'the RX text', command: '#Button2', change: (p) => p.fill('#Edit2', '147.955'),
    // The same number written otherwise is no change.
    back: (p) => p.fill('#Edit2', '147.95'), note: rxNote },
  { entry: 'the IF', command: '#Button2', change: (p) => p.fill('#Edit3', '10.7'), back: (p) => p.fill('#Edit3', '21.4'),
    note: rxNote },
  { entry: 'Below', command: '#Button2', change: (p) => choose(p, 'RadioGroup1', 1), back: (p) => choose(p, 'RadioGroup1', 0),
    note: rxNote },
  { entry: 'a spacing, for RX', command: '#Button2', change: (p) => choose(p, 'RadioGroup2', 2),
    back: (p) => choose(p, 'RadioGroup2', 0), note: rxNote },
  { entry: 'the TX text, for RX', command: '#Button2', change: (p) => p.fill('#Edit1', '145'),
    back: (p) => p.fill('#Edit1', '147.350'), note: null },
  { entry: 'the TX text', command: '#Button1', change: (p) => p.fill('#Edit1', '147.355'),
    back: (p) => p.fill('#Edit1', '147.35'), note: txNote },
  { entry: 'a spacing, for TX', command: '#Button1', change: (p) => choose(p, 'RadioGroup2', 5),
    back: (p) => choose(p, 'RadioGroup2', 0), note: txNote },
  { entry: 'the IF, for TX', command: '#Button1', change: (p) => p.fill('#Edit3', '10.7'),
    back: (p) => p.fill('#Edit3', '21.4'), note: null },
  { entry: 'the crystal', command: '#Button2', change: (p) => choose(p, 'RadioGroup3', 1),
    back: (p) => choose(p, 'RadioGroup3', 0), note: null },
];

for (const engine of engines) {
  describe(engine, () => {
    let browser;
    // WebKit's driver ends its session with its last window: one stays open
    // while the tests' own pages come and go.
    before(async () => {
      browser = await launch(engine);
      await browser.newPage();
    });
    after(async () => { await browser?.close(); });

    it('starts with the keyboard in the TX box, and moves it to the verdict after a nearest channel', async () => {
      await alone(browser, async (fresh) => {
        assert.equal(await fresh.eval('document.activeElement.id'), 'Edit1');
        // 147.352 is refused; its nearest channel below, 147.35, is approved.
        await fresh.fill('#Edit1', '147.352');
        await fresh.click('#Button1');
        await fresh.click('#Nearest button:first-child');
        assert.equal(await shown(fresh, 'Label8'), 'TX approved');
        assert.equal(await fresh.eval('document.activeElement.id'), 'Label8');
      });
    });

    it('notes at once when an entry the answer depends on changes, and forgets it when it is back', async () => {
      await alone(browser, async (fresh) => {
        await fresh.click('#Button2');
        assert.equal(await shown(fresh, 'WorkedOutFor'), 'Worked out for RX 147.95 MHz, IF 21.4 MHz, oscillator above, 5 kHz spacing.');
        await fresh.click('#Button1');
        assert.equal(await shown(fresh, 'WorkedOutFor'), 'Worked out for TX 147.35 MHz, 5 kHz spacing.');
        for (const c of entryCases) {
          await fresh.click(c.command);
          const verdict = await fresh.eval(`document.getElementById('Verdict').textContent`);
          const ticks = await ticked(fresh);
          await c.change(fresh);
          assert.deepEqual(await notes(fresh), c.note ? [c.note] : [], `${c.entry} changed`);
          // The explanation stays, marked as the old answer's, and the ticks as they were.
          assert.equal(await shown(fresh, 'Reason') !== null, true, c.entry);
          assert.equal(await fresh.eval(`document.getElementById('AnswerParts').classList.contains('old')`), !!c.note, c.entry);
          assert.equal(await ticked(fresh), ticks, c.entry);
          if (!/spacing|crystal/.test(c.entry)) {
            assert.equal(await fresh.eval(`document.getElementById('Verdict').textContent`), verdict, c.entry);
          }
          await c.back(fresh);
          assert.deepEqual(await notes(fresh), [], `${c.entry} back`);
          await c.change(fresh);
          await fresh.click(c.command);
          assert.deepEqual(await notes(fresh), [], `${c.entry} worked out again`);
          await c.back(fresh);
        }
      });
    });

    it('puts a note in its live region once, not again at every key typed', async () => {
      await alone(browser, async (fresh) => {
        await fresh.click('#Button2');
        await fresh.fill('#Edit2', '147.96');
        assert.deepEqual(await notes(fresh), [rxNote]);
        await fresh.eval(`(() => { window.said = 0;
          new MutationObserver((changes) => { window.said += changes.length; })
            .observe(document.getElementById('AnswerNotes'), { childList: true, characterData: true, subtree: true });
          return true; })()`);
        await fresh.fill('#Edit2', '145.1234');
        assert.deepEqual(await notes(fresh), [rxNote]);
        assert.equal(await fresh.eval('window.said'), 0);
      });
    });

    it('notes a link ticked by hand, and reads the ticks as a board', async () => {
      await alone(browser, async (fresh) => {
        await fresh.click('#Button1');
        const byHand = 'The ticks no longer show this answer: A3 ticked by hand.';
        await link(fresh, 'A3');
        assert.deepEqual(await notes(fresh), [byHand]);
        assert.equal(await shown(fresh, 'ReadTicks'), 'Read these ticks as a board');
        await link(fresh, 'A3');
        assert.deepEqual(await notes(fresh), []);
        assert.equal(await shown(fresh, 'ReadTicks'), null);
        await link(fresh, 'A3');
        await fresh.click('#Button1');
        assert.deepEqual(await notes(fresh), []);
        // Taken as a board: 29470's links with A3 besides, one change from the answer.
        await link(fresh, 'A3');
        await fresh.click('#ReadTicks');
        assert.deepEqual(await notes(fresh), []);
        assert.equal(await fresh.eval(`document.getElementById('ReadBoard').checked`), true);
        assert.equal(await shown(fresh, 'FromBoard'), 'From the board as read: make A3 OFF (1 change).');
        assert.equal(await shown(fresh, 'BoardSide'), null);
        // The same board for RX, 169350000 / 5000 = 33870 = 64 x 529 + 14: links ON
        // A5 A4 A0 N8 N7 N6 N5 N3 N2 N1, against A5 A3 A0 N9 N5 N4 N1 N0 read.
        await fresh.click('#Button2');
        assert.equal(await shown(fresh, 'BoardSide'), 'The board was read for TX; this answer is for RX.');
        assert.equal(await shown(fresh, 'FromBoard'),
          'From the board as read: make A4, N8, N7, N6, N3 and N2 ON; make A3, N9, N4 and N0 OFF (10 changes).');
      });
    });

    it('lists the changes from a board read before any answer', async () => {
      await alone(browser, async (fresh) => {
        // A bare board, read with no answer on show: no side to compare, for
        // RX (169350000 / 5000 = 33870 = 64 x 529 + 14) nor for TX.
        await fresh.click('#ReadBoard');
        await fresh.click('#Button2');
        assert.equal(await shown(fresh, 'FromBoard'),
          'From the board as read: make A5, A4, A0, N8, N7, N6, N5, N3, N2 and N1 ON (10 changes).');
        assert.equal(await shown(fresh, 'BoardSide'), null);
        // 147350000 / 5000 = 29470 = 64 x 460 + 30: N = 0111001100, A = 011110.
        await fresh.click('#Button1');
        assert.equal(await shown(fresh, 'FromBoard'), 'From the board as read: make A5, A0, N9, N5, N4, N1 and N0 ON (7 changes).');
        assert.equal(await shown(fresh, 'BoardSide'), null);
        // A5 taken off the board while it is read, with the TX answer on show.
        await link(fresh, 'A5');
        assert.equal(await shown(fresh, 'FromBoard'), 'From the board as read: make A5 ON (1 change).');
        await link(fresh, 'A5');
        assert.equal(await shown(fresh, 'FromBoard'), 'The board as read already shows these links.');
        assert.equal(await shown(fresh, 'BoardSide'), null);
        // The board as read is the ticks when "Read a board" was last on: A5
        // alone, and a link ticked by hand after it is off changes it not.
        await fresh.click('#Button1');
        for (const name of ['A0', 'N9', 'N5', 'N4', 'N1', 'N0']) await link(fresh, name);
        await fresh.click('#ReadBoard');
        await fresh.click('#Button1');
        await link(fresh, 'A3');
        assert.equal(await shown(fresh, 'FromBoard'), 'From the board as read: make A0, N9, N5, N4, N1 and N0 ON (6 changes).');
        // A refusal has no links to make.
        await fresh.fill('#Edit1', '147.352');
        await fresh.click('#Button1');
        assert.equal(await shown(fresh, 'FromBoard'), null);
        assert.equal(await shown(fresh, 'WorkedOutFor'), 'Worked out for TX 147.352 MHz, 5 kHz spacing.');
      });
    });
  });
}
