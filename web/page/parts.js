// SPDX-License-Identifier: MIT
// @ts-check
// A link sheet from the core a part at a time, the same in the page and in
// its worker: first what was read and the sheet's head, then the cards of a
// few hundred channels at a time, a piece a card as the core cuts them
// (views of one buffer), then what follows the last card. Put together,
// the parts are the bytes `vexlo-links sheet --format html` writes. A
// list's plan likewise: how far it has come, then the plan.

/**
 * @typedef {Vexlo.SheetQuestion} SheetQuestion
 * @typedef {{ error?: string, channels?: number, errors?: number, summary?: string,
 *   head?: Uint8Array, cards?: Uint8Array[], done?: number, tail?: Uint8Array,
 *   planned?: number, planTotal?: number, plannedHead?: Uint8Array, reading?: number, readSize?: number,
 *   total?: number, plan?: Vexlo.Plan }} SheetPart
 */

/**
 * A core job's parts: the list read a quarter of a megabyte a part, then
 * what it read, or why it could not, then its own; the job is let go
 * however the parts end.
 * @template {Vexlo.SheetJob | Vexlo.PlanJob} Job
 * @param {Job} job @param {(job: Job, about: any) => Generator<SheetPart>} parts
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
 * @param {Vexlo.Core} core @param {SheetQuestion} question
 * @returns {Generator<SheetPart>}
 */
export const sheetParts = (core, question) => jobParts(new core.SheetJob(question),
  /** @param {Vexlo.SheetJob} job @param {Vexlo.SheetAbout} about */
  function* sheet(job, about) {
    yield { ...about, head: job.head() };
    // The first cards come alone, so that they show at once; then parts of
    // a size that takes the core a few tens of milliseconds.
    for (let count = 20; job.done() < (about.channels ?? 0); count = 400) {
      const { bytes, ends, done } = job.next(count);
      yield { cards: Array.from(ends, (end, k) => bytes.subarray(k ? ends[k - 1] : 0, end)), done };
    }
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
 * @param {Vexlo.Core} core @param {Vexlo.PlanQuestion} question
 * @returns {Generator<SheetPart>}
 */
export const planParts = (core, question) => jobParts(new core.PlanJob(question),
  /** @param {Vexlo.PlanJob} job @param {{ total: number }} about */
  function* plan(job, about) {
    // Some thousand channels of one spacing a part: tens of milliseconds.
    while (job.step(1000)) yield { done: job.done(), total: about.total };
    yield { plan: job.result(), done: about.total, total: about.total };
  });
