// SPDX-License-Identifier: MIT
// A channel list into the page gives the link sheet vexlo-links writes:
// "Save sheet" saves the very bytes of `vexlo-links sheet --format html` for
// the same list and choices, and the sheet prints four channels to an A4
// page.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { basename, dirname, join, resolve } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';
import { launch, open } from './browser.mjs';

const lists = join(dirname(fileURLToPath(import.meta.url)), 'lists');
// The spreadsheet exports the C++ tests read too.
const spreadsheets = join(dirname(fileURLToPath(import.meta.url)), '../../tests/lists');
const links = process.env.VEXLO_LINKS ?? '../../build/cli/program/vexlo-links';

let browser;
before(async () => { browser = await launch('en-US'); });
after(async () => { await browser.close(); });

const choose = (page, group, item) =>
  page.getByRole('radiogroup', { name: group }).getByRole('radio', { name: item, exact: true }).check();
const sheetRegion = (page) => page.getByRole('region', { name: 'Link sheet' });

async function loadList(page, file) {
  const before = await sheetRegion(page).innerText();
  await page.getByLabel('Channel list', { exact: true }).setInputFiles(resolve(lists, file));
  await page.waitForFunction((text) => document.getElementById('LinkSheet').innerText !== text, before);
}

async function saved(page) {
  const [download] = await Promise.all([page.waitForEvent('download'),
    page.getByRole('button', { name: 'Save sheet' }).click()]);
  assert.equal(download.suggestedFilename(), 'link-sheet.html');
  return readFileSync(await download.path());
}

describe('the link sheet', () => {
  // The page's choices, and the same choices on vexlo-links' command line.
  const cases = [
    { file: 'chirp.csv', choices: {}, args: ['--spacing', '5', '--if', '21.4', '--crystal', '5.12'] },
    { file: 'chirp.csv', choices: { spacing: '12.5', crystal: '12.8MHz', side: 'Below', if: '10.7' },
      args: ['--spacing', '12.5', '--if', '10.7', '--below', '--crystal', '12.8'] },
    { file: 'plain.csv', choices: { spacing: '25', crystal: '7.68MHz' },
      args: ['--spacing', '25', '--if', '21.4', '--crystal', '7.68'] },
    { file: 'unicode.csv', choices: { spacing: '6.25', if: '45' },
      args: ['--spacing', '6.25', '--if', '45', '--crystal', '5.12'] },
    // Not UTF-8: read as Windows-1252, and the sheet says so.
    { file: 'latin1.csv', choices: {}, args: ['--spacing', '5', '--if', '21.4', '--crystal', '5.12'] },
    { file: join(spreadsheets, 'excel-semicolon-windows-1252.csv'), choices: { spacing: '12.5' },
      args: ['--spacing', '12.5', '--if', '21.4', '--crystal', '5.12'] },
    { file: join(spreadsheets, 'excel-unicode-text.txt'), choices: { side: 'Below' },
      args: ['--spacing', '5', '--if', '21.4', '--below', '--crystal', '5.12'] },
  ];
  for (const c of cases) {
    it(`saves ${basename(c.file)} ${c.args.join(' ')} byte for byte as vexlo-links writes it`, async () => {
      const page = await open(browser.context);
      if (c.choices.spacing) await choose(page, 'Separation in kHz', c.choices.spacing);
      if (c.choices.crystal) await choose(page, 'Oscillator crystal', c.choices.crystal);
      if (c.choices.side) await choose(page, 'Local oscillator', c.choices.side);
      if (c.choices.if) await page.getByRole('textbox', { name: 'IF freq (MHz)' }).fill(c.choices.if);
      await loadList(page, c.file);
      const cli = spawnSync(links, ['sheet', resolve(lists, c.file), ...c.args, '--format', 'html']);
      assert.ok([0, 1, 2].includes(cli.status), String(cli.stderr));
      assert.ok(cli.stdout.length > 0);
      assert.ok((await saved(page)).equals(cli.stdout));
      await page.close();
    });
  }

  it('follows a new choice with the list already chosen', async () => {
    const page = await open(browser.context);
    await loadList(page, 'chirp.csv');
    const first = await saved(page);
    await choose(page, 'Separation in kHz', '10');
    const cli = spawnSync(links, ['sheet', join(lists, 'chirp.csv'), '--spacing', '10', '--crystal', '5.12',
      '--format', 'html']);
    const second = await saved(page);
    assert.ok(!second.equals(first));
    assert.ok(second.equals(cli.stdout));
    await page.close();
  });

  it('reports a file that is no channel list, and offers nothing to save', async () => {
    const page = await open(browser.context);
    for (const [file, why] of [['binary.dat', 'the file holds binary data, not text'],
      ['utf16-broken.txt', 'the file is not UTF-16 text: it ends in half a character']]) {
      await loadList(page, file);
      assert.equal(await page.locator('#SheetStatus').innerText(), `Not a channel list: ${why}`);
      assert.equal(await page.getByRole('button', { name: 'Save sheet' }).isDisabled(), true);
      assert.equal(await page.getByRole('button', { name: 'Print' }).isDisabled(), true);
    }
    await page.close();
  });

  it('refuses a file over the byte limit without reading it, and forgets the list before it', async () => {
    const page = await open(browser.context);
    await loadList(page, 'chirp.csv');
    await page.waitForFunction(() => !/** @type {HTMLButtonElement} */ (document.getElementById('SaveSheet')).disabled);
    // 64 MiB and a byte, made in the page; a read of any file's bytes is
    // counted.
    await page.evaluate(() => {
      const read = Blob.prototype.arrayBuffer;
      // @ts-ignore: the count, for this test
      window.bytesRead = 0;
      Blob.prototype.arrayBuffer = function counted() {
        // @ts-ignore
        window.bytesRead += 1;
        return read.call(this);
      };
      const files = new DataTransfer();
      files.items.add(new File([new Uint8Array(64 * 1024 * 1024 + 1)], 'big.csv'));
      const chooser = /** @type {HTMLInputElement} */ (document.getElementById('ChannelList'));
      chooser.files = files.files;
      chooser.dispatchEvent(new Event('change'));
    });
    assert.equal(await page.locator('#SheetStatus').innerText(),
      'Not a channel list: a list of more than 64 MiB (67108864 bytes) is more than this program takes');
    assert.equal(await page.evaluate(() => /** @type {any} */ (window).bytesRead), 0);
    assert.equal(await page.getByRole('button', { name: 'Save sheet' }).isDisabled(), true);
    assert.equal(await page.getByRole('button', { name: 'Print' }).isDisabled(), true);
    await page.close();
  });

  it('says when a list was read as Windows-1252', async () => {
    const page = await open(browser.context);
    await loadList(page, join(spreadsheets, 'excel-semicolon-windows-1252.csv'));
    // Würzburg and Köln are read; the mixed number is not.
    assert.equal(await page.locator('#SheetStatus').innerText(),
      '2 channels, 1 row not read; the list is not UTF-8: read as Windows-1252 text.');
    const frame = page.frameLocator('#SheetFrame');
    assert.match(await frame.locator('section.channel h2').first().innerText(), /^Würzburg/);
    await loadList(page, join(spreadsheets, 'excel-unicode-text.txt'));
    assert.equal(await page.locator('#SheetStatus').innerText(), '1 channel, 1 row not read.');
    await page.close();
  });

  it('takes a list dropped on the page, shows its rows and the rows not read', async () => {
    const page = await open(browser.context);
    const data = readFileSync(join(lists, 'plain.csv'), 'latin1');
    const transfer = await page.evaluateHandle((text) => {
      const t = new DataTransfer();
      t.items.add(new File([text], 'plain.csv', { type: 'text/csv' }));
      return t;
    }, data);
    await page.dispatchEvent('#Drop', 'drop', { dataTransfer: transfer });
    await page.waitForFunction(() => document.getElementById('SheetStatus').innerText.includes('channels'));
    // Three channels read; "abc" and a short row are not.
    assert.equal(await page.locator('#SheetStatus').innerText(), '3 channels, 2 rows not read.');
    const frame = page.frameLocator('#SheetFrame');
    assert.equal(await frame.locator('section.channel').count(), 3);
    assert.match(await frame.locator('section.errors').innerText(), /Line 5, tx: 'abc' is not a valid floating point value\./);
    // A name that looks like markup is shown as text, and runs nothing.
    await page.close();
  });

  it('prints nine channels on three A4 pages, four to a page', async () => {
    const page = await open(browser.context);
    await loadList(page, 'chirp.csv');
    const html = await page.locator('#SheetFrame').evaluate((f) => f.srcdoc);
    const printed = await browser.context.newPage();
    await printed.setContent(html);
    const pdf = await printed.pdf({ format: 'A4', preferCSSPageSize: true });
    const pages = (pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/g) ?? []).length;
    assert.equal(pages, 3);
    // The hostile name stays text in the page's own view of the sheet too.
    const frame = page.frameLocator('#SheetFrame');
    assert.match(await frame.locator('section.channel h2').nth(2).innerText(), /<script>alert\(1\)<\/script> &amp;/);
    await printed.close();
    await page.close();
  });
});
