// SPDX-License-Identifier: MIT
// The page stays one file of at most 360 KB, its WebAssembly packed as
// gzip that unpacks to a whole module. No browser: the bytes alone.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { it } from 'node:test';
import { gunzipSync } from 'node:zlib';

const pageFile = resolve(process.env.VEXLO_PAGE ?? '../../build-web/web/vexlo-calculator.html');
const kMostBytes = 360 * 1024;

it('is at most 360 KB', () => {
  const size = readFileSync(pageFile).length;
  assert.ok(size <= kMostBytes, `the page is ${size} bytes, over ${kMostBytes}`);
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
