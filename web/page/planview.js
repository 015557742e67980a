// SPDX-License-Identifier: MIT
// @ts-check
// A list's plan worked out and shown without holding the page up, made as
// sheetview.js makes a sheet: in the site's worker, or on the page's thread
// a part at a time.
'use strict';

/**
 * @typedef {import('./parts.js').SheetPart} SheetPart
 */

(() => {
  /**
   * Works out a list's plan and shows it: its headline, the setting for
   * "Use this setting", and a row for every spacing and side. Returns the
   * means to cancel it.
   * @param {any} core @param {Promise<WebAssembly.Module>} compiled
   * @param {{ list: Uint8Array, ifMHz: number }} question
   * @param {{ block: HTMLElement, headline: HTMLElement, use: HTMLButtonElement, rows: HTMLElement }} view
   * @param {(best: { spacing: number, side: number, crystal: number } | null, sheetLines?: string[]) => void} onDone
   *   told the setting to use and the lines a sheet's heading takes, or null where there is no plan
   */
  function showPlan(core, compiled, question, view, onDone) {
    let finished = false;
    view.block.hidden = false;
    view.use.disabled = true;
    view.rows.replaceChildren();
    // The headline, with the sides it leaves refused: the first few of
    // them, and how many more, so that a long list's plan stays a headline.
    const shownRefused = 10;
    const say = (/** @type {string[]} */ lines) => {
      // In one pass: a long list's plan can leave tens of thousands of
      // sides refused.
      /** @type {string[]} */
      const kept = [];
      let refused = 0;
      let more = 0;
      for (const line of lines) {
        const side = line.startsWith('  ');
        if (side) ++refused;
        if (!side || refused <= shownRefused) kept.push(line);
        if (side && refused === shownRefused) more = kept.length;
      }
      if (refused > shownRefused) {
        kept.splice(more, 0, `  and ${(refused - shownRefused).toLocaleString('en-US')} more sides`);
      }
      view.headline.replaceChildren(...kept.map((line) => Object.assign(document.createElement('p'),
        { textContent: line.trim(), className: line.startsWith('  ') ? 'refused' : '' })));
    };
    say(['Planning which setting sets every channel\u2026']);
    // @ts-ignore: sheetview.js's
    const run = self.vexloMakeParts(core, compiled, question, (/** @type {SheetPart} */ part) => {
      if (finished) return;
      if (part.error !== undefined) {
        finished = true;
        view.block.hidden = true;
        onDone(null);
        return;
      }
      if (!part.plan) {
        const percent = Math.floor((100 * (part.done ?? 0)) / Math.max(part.total ?? 1, 1));
        say([`Planning which setting sets every channel\u2026 ${percent}%`]);
        return;
      }
      finished = true;
      const plan = part.plan;
      say(plan.headline);
      view.rows.replaceChildren(...plan.rows.map((/** @type {any} */ row) => {
        const tr = document.createElement('tr');
        for (const text of [`${row.spacing} kHz`, row.side, `${row.approved} of ${row.sides}`,
          row.crystals.length ? row.crystals.join(', ') : 'none supports it', String(row.refused)]) {
          tr.append(Object.assign(document.createElement('td'), { textContent: text }));
        }
        return tr;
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

  // @ts-ignore: for the page's script
  self.vexloShowPlan = showPlan;
})();
