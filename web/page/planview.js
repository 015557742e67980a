// SPDX-License-Identifier: MIT
// @ts-check
// A list's plan worked out and shown without holding the page up, made as
// sheetview.js makes a sheet: in the site's worker, or on the page's thread
// a part at a time. Every word of it is the core's: the page lays it out.
import { fill, tr } from './language.js';
import { makeParts } from './sheetview.js';

/** @param {string} text @param {string} className */
const paragraph = (text, className = '') => Object.assign(document.createElement('p'), { textContent: text, className });

/**
 * Works out a list's plan and shows it: its headline, the sides its best
 * setting leaves refused, the setting for "Use this setting", and a row for
 * every spacing and side. Returns the means to cancel it.
 * @param {Vexlo.Core} core @param {Promise<WebAssembly.Module>} compiled
 * @param {Vexlo.PlanQuestion} question
 * @param {{ block: HTMLElement, headline: HTMLElement, use: HTMLButtonElement, rows: HTMLElement }} view
 * @param {(best: Vexlo.Setting | null, sheetLines?: string[]) => void} onDone
 *   told the setting to use and the lines a sheet's heading takes, or null where there is no plan
 */
export function showPlan(core, compiled, question, view, onDone) {
  let finished = false;
  view.block.hidden = false;
  view.use.disabled = true;
  view.rows.replaceChildren();
  const progress = (/** @type {string} */ line) => view.headline.replaceChildren(paragraph(line));
  progress(tr('Planning which setting sets every channel\u2026'));
  const run = makeParts(core, compiled, question, (part) => {
    if (finished) return;
    if (part.error !== undefined) {
      finished = true;
      view.block.hidden = true;
      onDone(null);
      return;
    }
    const plan = part.plan;
    if (!plan) {
      const percent = Math.floor((100 * (part.done ?? 0)) / Math.max(part.total ?? 1, 1));
      // TRANSLATORS: %1 is how far the plan has come, in per cent.
      progress(fill(tr('Planning which setting sets every channel\u2026 %1%'), String(percent)));
      return;
    }
    finished = true;
    view.headline.replaceChildren(...plan.headline.map((line) => paragraph(line)),
      ...(plan.refusedHeading ? [paragraph(plan.refusedHeading)] : []),
      ...plan.refused.map((line) => paragraph(line, 'refused')),
      ...(plan.more ? [paragraph(plan.more, 'refused')] : []));
    view.rows.replaceChildren(...plan.rows.map((row) => {
      const line = document.createElement('tr');
      line.append(...row.cells.map((text) => Object.assign(document.createElement('td'), { textContent: text })));
      return line;
    }));
    view.use.disabled = !plan.best;
    onDone(plan.best, plan.sheetLines);
  }, true);
  return {
    cancel() {
      finished = true;
      run.stop();
    },
  };
}
