// SPDX-License-Identifier: MIT
// The page stays one file of at most 360 KB beside its languages, its
// WebAssembly packed as gzip that unpacks to a whole module, and its
// catalogues as gzip that unpacks to their table. The catalogues grow with
// each language shipped and are counted apart: the English sources ride
// once, and each language's forms beside them are some 10 KB packed.
// No browser: the bytes alone.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { it } from 'node:test';
import { gunzipSync } from 'node:zlib';

const pageFile = resolve(process.env.VEXLO_PAGE ?? '../../build-web/web/vexlo-calculator.html');
const kMostBytes = 360 * 1024;

const catalogueBlock = /<script type="application\/json\+gzip;base64" id="VexloCatalogues">([^<]*)<\/script>/;

it('is at most 360 KB beside its catalogues', () => {
  const page = readFileSync(pageFile, 'utf8');
  const block = catalogueBlock.exec(page);
  assert.ok(block, 'no catalogue block');
  const size = Buffer.byteLength(page) - block[1].length;
  assert.ok(size <= kMostBytes, `the page is ${size} bytes beside its catalogues, over ${kMostBytes}`);
});

it('carries its catalogues as gzip, at most 16 KB a language', () => {
  const block = catalogueBlock.exec(readFileSync(pageFile, 'utf8'));
  const table = JSON.parse(gunzipSync(Buffer.from(block[1], 'base64')).toString('utf8'));
  const languages = Object.keys(table.languages).length;
  // Every language's forms, one for each of the sources they share.
  for (const [code, { forms }] of Object.entries(table.languages)) assert.equal(forms.length, table.sources.length, code);
  assert.ok(block[1].length <= 16 * 1024 * Math.max(languages, 1),
            `${languages} catalogues take ${block[1].length} bytes`);
});

it('carries its WebAssembly as gzip', () => {
  const page = readFileSync(pageFile, 'utf8');
  const block = /<script type="application\/wasm\+gzip;base64" id="VexloCoreWasm">([^<]*)<\/script>/.exec(page);
  assert.ok(block, 'no WebAssembly block');
  const wasm = gunzipSync(Buffer.from(block[1], 'base64'));
  // "\0asm", version 1.
  assert.deepEqual([...wasm.subarray(0, 8)], [0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]);
  assert.ok(WebAssembly.validate(wasm), 'the module does not validate');
});
