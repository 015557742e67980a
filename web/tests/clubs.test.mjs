// SPDX-License-Identifier: MIT
// The channel files clubs bring from their programming software, in the three
// engines: each gives in the page the sheet vexlo-links writes, with the
// names, RX and TX in file order, the rows not read and the channels left
// out worked by hand from the files' columns, and a heading that names the
// format read. The chooser offers every kind of file the reader takes, and a
// codeplug dropped on the page is read as one chosen.
//
// Worked by hand: RT Systems' TX is Transmit Frequency where given, else RX
// with the offset in its direction (433 + 1.6 = 434.6, 439.9 - 5 = 434.9),
// and its line 6 gives 145.2 where 145.7 - 0.6 = 145.1; AnyTone's D-Digital
// and D+A TX D, OpenGD77's Digital, qdmr's digital: and CHIRP's DV (D-STAR)
// and DN (C4FM) are left out; PTT Prohibit On, Rx Only Yes, rxOnly: true,
// CHIRP's off and KG-UV's empty TX Freq have no TX side; qdmr's
// 145.59999999999999 is 145.6 MHz to the hertz; a codeplug's channel is on
// the line of its entry's "- analog:".
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { engines, launch, openReady as open, until } from './engines.mjs';

const clubs = resolve('../../tests/lists/clubs');
const links = process.env.VEXLO_LINKS ?? '../../build/cli/program/vexlo-links';
// The page's choices as it starts, on vexlo-links' command line.
const asStarted = ['--spacing', '5', '--if', '21.4', '--crystal', '5.12'];

// [line, name, RX MHz, TX MHz or null]; left out: [line, name, why].
const files = [
  { file: 'rt-systems.csv', format: 'an RT Systems export', notRead: [6], leftOut: [],
    channels: [[2, 'North', '145.6', '145'], [3, 'Link', '433', '434.6'], [4, 'Calling', '145.5', '145.5'],
      [5, 'Cross', '145.75', '146.35'], [7, 'Far', '439.9', '434.9']] },
  { file: 'anytone-channel.csv', format: 'an AnyTone CPS export', notRead: [],
    channels: [[2, 'Club FM', '145.6', '145'], [4, 'Mixed, A', '439', '439'], [6, 'Marine 16', '156.8', null]],
    leftOut: [[3, 'DMR TG 9', 'DMR'], [5, 'Mixed D', 'DMR']] },
  { file: 'opengd77-channels.csv', format: 'an OpenGD77 CPS export', notRead: [],
    channels: [[2, 'Club FM', '145.6', '145'], [4, 'Airband', '118.1', null], [5, 'Split', '145.75', '146.35']],
    leftOut: [[3, 'Hotspot', 'DMR']] },
  { file: 'kg-uv-commander.csv', format: 'a KG-UV Commander export', notRead: [], leftOut: [],
    channels: [[2, 'Relay', '145.6', '145'], [3, 'Weather', '162.55', null], [4, 'Simplex', '146.5', '146.5']] },
  // A CHIRP export is what the reader took before: its heading names no
  // programming software.
  { file: 'chirp-modes.csv', format: null, notRead: [],
    channels: [[2, 'Rep north', '145.6', '145'], [5, 'Listen', '145.5', null]],
    leftOut: [[3, 'D-STAR', 'D-STAR'], [4, 'Fusion', 'C4FM']] },
  { file: 'qdmr-codeplug.yaml', format: 'a qdmr codeplug', notRead: [],
    channels: [[18, 'Club FM', '145.6', '145'], [40, 'Marine 16', '156.8', null], [47, 'Split', '145.75', '146.35']],
    leftOut: [[29, 'DMR TG 9', 'DMR']] },
  // "one four five" is no frequency: its entry's row is not read.
  { file: 'damaged-qdmr-frequency.yaml', format: 'a qdmr codeplug', notRead: [11], leftOut: [],
    channels: [[3, 'Club FM', '145.6', '145'], [13, 'Simplex', '146.5', '146.5']] },
];
// Refused whole, saying why: line 8 follows the value of line 7 more
// deeply indented than any map there.
const refused = [
  ['damaged-qdmr-indent.yaml', /^line 8 is not YAML: /],
  ['damaged-qdmr-no-channels.yaml', /^the file is YAML, but no qdmr codeplug: it has no channels: list$/],
  ['not-a-codeplug.yaml', /^the file is YAML, but no qdmr codeplug: it has no channels: list$/],
];

// What the page's finished sheet says, read in the page: run there as it stands.
function readSheet() {
  // @ts-ignore: the page's finished sheet
  return window.vexloSheet.text().then((html) => {
    const sheet = new DOMParser().parseFromString(html, 'text/html');
    const figure = (/** @type {string[]} */ figures, /** @type {string} */ side) =>
      new RegExp(`^${side} ([0-9.]+) MHz`).exec(figures.find((f) => f.startsWith(side)) ?? '')?.[1] ?? null;
    return {
      html,
      header: [...sheet.querySelectorAll('header p')].map((p) => p.textContent),
      channels: [...sheet.querySelectorAll('section.channel')].map((card) => {
        const figures = [...card.querySelectorAll('.side .figures')].map((f) => f.textContent ?? '');
        return [Number(/line (\d+)/.exec(card.querySelector('h2 small')?.textContent ?? '')?.[1]),
          card.querySelector('h2 bdi')?.textContent, figure(figures, 'RX'), figure(figures, 'TX')];
      }),
      notes: [...sheet.querySelectorAll('body > section:not(.channel) li')].map((li) => li.textContent ?? ''),
    };
  });
}

const cli = (file, format) => {
  const run = spawnSync(links, ['sheet', join(clubs, file), ...asStarted, '--format', format], { encoding: 'utf8' });
  assert.ok([0, 1, 2].includes(run.status ?? -1), run.stderr);
  return run;
};

// Chosen or dropped, then its sheet finished or the list refused.
async function read(page, give) {
  await page.eval(`(window.vexloSheet = 'waiting', document.getElementById('SheetStatus').textContent = '', true)`);
  await give();
  await until(page, `window.vexloSheet instanceof Blob
    || document.getElementById('SheetStatus').textContent.startsWith('Not a channel list')`, 'the sheet');
}
const choose = (page, file) => read(page, () => page.upload('#ChannelList', join(clubs, file)));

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

    it('offers every kind of file the reader takes', async () => {
      const accept = (await page.eval(`document.getElementById('ChannelList').accept`)).split(',');
      assert.deepEqual(accept, ['.csv', '.tsv', '.txt', '.yaml', '.yml', 'text/csv', 'text/tab-separated-values',
        'text/plain', 'application/yaml', 'application/x-yaml', 'text/yaml']);
    });

    // Each file's sheet, read once: the chooser tells nothing of the same
    // file chosen again.
    const sheets = new Map();
    for (const c of files) {
      it(`reads ${c.file} as vexlo-links does`, async () => {
        await choose(page, c.file);
        const sheet = await page.eval(`(${readSheet})()`);
        sheets.set(c.file, sheet);
        assert.equal(sheet.html, cli(c.file, 'html').stdout);
        assert.deepEqual(sheet.channels, c.channels);
        const json = JSON.parse(cli(c.file, 'json').stdout);
        assert.deepEqual(json.channels.map((ch) => [ch.line, ch.name, ch.rx_mhz, ch.tx_mhz]), c.channels);
        assert.deepEqual(json.errors.map((e) => e.line), c.notRead);
        assert.deepEqual((json.left_out ?? []).map((l) => [l.line, l.name, l.why]),
          c.leftOut.map(([line, name, why]) => [line, name, `left out: a digital channel (${why})`]));
        assert.equal(json.format ?? null, c.format);
        const notRead = sheet.notes.filter((note) => !note.includes('left out')).map((note) => Number(/^Line (\d+),/.exec(note)?.[1]));
        assert.deepEqual(notRead, c.notRead);
      });

      it(`names ${c.file}'s format and the channels it leaves out`, async () => {
        const sheet = sheets.get(c.file);
        const heading = sheet.header.join('\n');
        assert.equal(heading.includes(`read as ${c.format}`), c.format !== null, heading);
        assert.equal(heading.includes(' read as '), c.format !== null, heading);
        const digital = c.leftOut.length;
        assert.equal(heading.includes(`${digital} digital channel${digital === 1 ? '' : 's'} left out`), digital > 0, heading);
        assert.deepEqual(sheet.notes.filter((note) => note.includes('left out')),
          c.leftOut.map(([line, name, why]) => `Line ${line}, ${name}: left out: a digital channel (${why})`));
      });
    }

    it('refuses a YAML file that is damaged or no codeplug, as vexlo-links does', async () => {
      for (const [file, why] of refused) {
        await choose(page, file);
        const status = await page.eval(`document.getElementById('SheetStatus').textContent`);
        const reason = status.replace(/^Not a channel list: /, '');
        assert.match(reason, why);
        const run = cli(file, 'html');
        assert.equal(run.stdout, '');
        assert.equal(run.stderr.trim(), `vexlo-links: ${join(clubs, file)}: not a channel list: ${reason}`);
      }
    });

    it('reads a codeplug dropped on the page as one chosen', async () => {
      await choose(page, 'qdmr-codeplug.yaml');
      const chosen = await page.eval(`window.vexloSheet.text()`);
      await choose(page, 'rt-systems.csv');
      const text = readFileSync(join(clubs, 'qdmr-codeplug.yaml'), 'utf8');
      await read(page, () => page.eval(`(() => {
        const files = new DataTransfer();
        files.items.add(new File([${JSON.stringify(text)}], 'qdmr-codeplug.yaml', { type: 'application/x-yaml' }));
        document.getElementById('Drop').dispatchEvent(new DragEvent('drop', { dataTransfer: files, bubbles: true, cancelable: true }));
        return true;
      })()`));
      assert.equal(await page.eval(`window.vexloSheet.text()`), chosen);
    });
  });
}
