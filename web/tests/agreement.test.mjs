// SPDX-License-Identifier: MIT
// Thousands of random questions put to the page's WebAssembly core and to
// vexlo-links --json: every field of every answer must agree. The core in
// the page computes extended precision in software, vexlo-links on this
// machine's processor, so this also holds the two types to one answer.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { after, before, describe, it } from 'node:test';
import { promisify } from 'node:util';
import { launch, open } from './browser.mjs';

const links = process.env.VEXLO_LINKS ?? '../../build/cli/program/vexlo-links';
const count = Number(process.env.VEXLO_AGREEMENT_CASES ?? 2000);
const seed = Number(process.env.VEXLO_AGREEMENT_SEED ?? Date.now() % 1000000);
const run = promisify(execFile);

// A small generator with a seed, so that a failure can be run again.
function random(seedValue) {
  let state = seedValue >>> 0 || 1;
  return () => {
    state ^= state << 13; state >>>= 0;
    state ^= state >>> 17;
    state ^= state << 5; state >>>= 0;
    return state / 4294967296;
  };
}

const spacings = ['5', '6.25', '10', '12.5', '15', '25', '30'];
const crystals = ['5.12', '7.68', '12.8'];

function questions(next) {
  const pick = (items) => items[Math.floor(next() * items.length)];
  const list = [];
  for (let k = 0; k < count; ++k) {
    const spacing = Math.floor(next() * spacings.length);
    // Channels, a hertz or two beside them, and anything at all.
    const channel = Math.round(next() * 100000) * Number(spacings[spacing]) / 1000;
    const mhz = pick([
      () => String(channel), () => (channel + pick([0.000001, 0.000002, -0.000001, 0.0000015])).toFixed(7),
      () => (next() * 1000).toFixed(Math.floor(next() * 9)), () => `${(next() * 10).toFixed(4)}e${pick(['1', '2', '+2'])}`,
      () => String(-next() * 10), () => (next() * 3000).toFixed(3),
    ])();
    list.push({
      rx: next() < 0.5, mhz, spacing, side: next() < 0.5 ? 0 : 1,
      if: pick(['21.4', '10.7', '45', '0', '0.455', (next() * 100).toFixed(5)]),
      crystal: next() < 0.3 ? -1 : Math.floor(next() * 3),
    });
  }
  return list;
}

function cliArguments(q) {
  const args = [q.rx ? 'rx' : 'tx', q.mhz, '--spacing', spacings[q.spacing], '--json'];
  if (q.rx) args.push('--if', q.if, ...(q.side ? ['--below'] : []));
  if (q.crystal >= 0) args.push('--crystal', crystals[q.crystal]);
  return args;
}

async function cli(args) {
  try {
    return JSON.parse((await run(links, args)).stdout);
  } catch (e) {
    if (e.code === 1) return JSON.parse(e.stdout); // refused: still an answer
    throw e;
  }
}

// Runs jobs two at a time, one for each core of the machine.
async function pooled(items, job, width = 2) {
  const results = new Array(items.length);
  let nextIndex = 0;
  await Promise.all(Array.from({ length: width }, async () => {
    while (nextIndex < items.length) {
      const index = nextIndex++;
      results[index] = await job(items[index]);
    }
  }));
  return results;
}

let browser;
let page;
before(async () => {
  browser = await launch('en-US');
  page = await open(browser.context);
});
after(async () => { await browser.close(); });

describe(`the page's core agrees with vexlo-links (seed ${seed})`, () => {
  it(`on ${count} random calculations`, async () => {
    const list = questions(random(seed));
    const answers = await page.evaluate((qs) => qs.map((q) => {
      // @ts-ignore: the core the page exposes
      const core = window.vexlo;
      const mhz = core.readNumber(q.mhz).value;
      const ifMHz = core.readNumber(q.if).value;
      return core.calculate({ rx: q.rx, mhz, spacing: q.spacing, ifMHz: q.rx ? ifMHz : 21.4, side: q.side,
        crystal: q.crystal }).fields;
    }), list);
    const expected = await pooled(list, (q) => cli(cliArguments(q)));
    let approved = 0;
    for (let k = 0; k < list.length; ++k) {
      assert.deepEqual(answers[k], expected[k], `vexlo-links ${cliArguments(list[k]).join(' ')}`);
      approved += expected[k].approved ? 1 : 0;
    }
    // The questions must reach both verdicts often enough to mean something.
    assert.ok(approved > count / 10 && approved < count * 0.9, `${approved} of ${count} approved`);
  });

  it(`on ${Math.round(count / 4)} random boards read back`, async () => {
    const next = random(seed + 1);
    const list = Array.from({ length: Math.round(count / 4) }, () => ({
      pattern: Array.from({ length: 16 }, () => (next() < 0.5 ? '1' : '0')).join(''),
      spacing: Math.floor(next() * spacings.length), rx: next() < 0.5, side: next() < 0.5 ? 0 : 1,
      if: ['21.4', '10.7', '45'][Math.floor(next() * 3)],
    }));
    const answers = await page.evaluate((qs) => qs.map((q) =>
      // @ts-ignore
      window.vexlo.decode({ pattern: q.pattern, spacing: q.spacing, rx: q.rx,
        ifMHz: window.vexlo.readNumber(q.if).value, side: q.side }).fields), list);
    const args = (q) => ['decode', q.pattern, '--spacing', spacings[q.spacing], '--if', q.if,
      ...(q.rx ? ['--rx'] : []), ...(q.side ? ['--below'] : []), '--json'];
    const expected = await pooled(list, (q) => cli(args(q)));
    for (let k = 0; k < list.length; ++k)
      assert.deepEqual(answers[k], expected[k], `vexlo-links ${args(list[k]).join(' ')}`);
  });
});
