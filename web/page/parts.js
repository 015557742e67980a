// SPDX-License-Identifier: MIT
// @ts-check
// A link sheet from the core a part at a time, the same in the page and in
// its worker: first what was read and the sheet's head, then the cards of a
// few hundred channels at a time, then what follows the last card. Put
// together, the parts are the bytes `vexlo-links sheet --format html` writes.
// A list's plan likewise: how far it has come, then the plan.
'use strict';

/**
 * @typedef {{ list: Uint8Array, spacing: number, ifMHz: number, side: number, crystal: number,
 *   planned?: string[] }} SheetQuestion the planned lines, where the list's plan with this IF is made already
 * @typedef {{ error?: string, channels?: number, errors?: number, summary?: string,
 *   head?: Uint8Array, cards?: Uint8Array, done?: number, tail?: Uint8Array,
 *   planned?: number, planTotal?: number, plannedHead?: Uint8Array, reading?: number, readSize?: number,
 *   total?: number, plan?: any }} SheetPart
 */

/**
 * A core job's parts: the list read a quarter of a megabyte a part, then
 * what it read, or why it could not, then its own; the job is let go
 * however the parts end.
 * @param {any} job @param {(job: any, about: any) => Generator<SheetPart>} parts
 * @returns {Generator<SheetPart>}
 */
function* jobParts(job, parts) {
  try {
    while (job.read(1 << 18)) yield { reading: job.readDone(), readSize: job.readSize() };
    const about = job.about();
    if (about.error !== undefined) yield about;
    else yield* parts(job, about);
  } finally {
    job.delete();
  }
}

/**
 * @param {any} core the core, as VexloCore gives it
 * @param {SheetQuestion} question
 */
// @ts-ignore: a global, for the page's script and the worker's
self.vexloSheetParts = (core, question) => jobParts(new core.SheetJob(question), function* sheet(job, about) {
  yield { ...about, head: job.head() };
  // The first cards come alone, so that they show at once; then parts of a
  // size that takes the core a few tens of milliseconds.
  for (let count = 20; job.done() < about.channels; count = 400) yield { cards: job.next(count), done: job.done() };
  // Then the plan the heading carries, a thousand channels' worth a part
  // (a short list's every spacing in one), and the head the saved sheet
  // begins with.
  for (let from = 0; job.plan(1000);) {
    if (job.planned() - from < 1000) continue;
    from = job.planned();
    yield { planned: from, planTotal: job.planTotal() };
  }
  yield { plannedHead: job.plannedHead(), tail: job.tail() };
});

/**
 * @param {any} core the core, as VexloCore gives it
 * @param {{ list: Uint8Array, ifMHz: number }} question
 */
// @ts-ignore: as above
self.vexloPlanParts = (core, question) => jobParts(new core.PlanJob(question), function* plan(job, about) {
  // Some thousand channels of one spacing a part: tens of milliseconds.
  while (job.step(1000)) yield { done: job.done(), total: about.total };
  yield { plan: job.result(), done: about.total, total: about.total };
});
