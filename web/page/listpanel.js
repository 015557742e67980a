// SPDX-License-Identifier: MIT
// @ts-check
// The page's channel-list panel: a chosen or dropped list's sheet and plan,
// made again as the form's choices change, saved, printed and cancelled.
// It reaches the form only through what it is given: the choices as they
// stand, and a setting to click in.

import { fill, tr } from './language.js';
import { showPlan } from './planview.js';
import { showSheet, warmSheets } from './sheetview.js';

/**
 * @typedef {Vexlo.Setting} Setting
 * @typedef {{ spacing(): number, side(): number, crystal(): number, ifText(): string,
 *   click(setting: Setting): void }} FormChoices
 */

/** @param {string} id */
const $ = (id) => /** @type {HTMLElement} */ (document.getElementById(id));
/** @param {string} id */
const button = (id) => /** @type {HTMLButtonElement} */ (document.getElementById(id));

/** @param {Vexlo.Core} core @param {FormChoices} choices */
export function listPanel(core, choices) {
  const compiling = window.vexloCompiling;

  /** @type {Uint8Array | null} */
  let list = null;
  /** @type {Blob | null} the finished sheet */
  let sheet = null;
  /** @type {{ cancel(): void, whole(): Promise<void> } | null} the sheet being made or shown */
  let making = null;
  // What that sheet was asked for.
  let sheetAsked = '';
  /** @type {{ cancel(): void } | null} the plan being made or shown */
  let planning = null;
  // What that plan was asked for, and its setting.
  let planAsked = '';
  /** @type {Setting | null} */
  let best = null;
  /** @type {string[] | null} what that plan puts under a sheet's title, once it is made */
  let planLines = null;
  // A list is told from another by the object its bytes came in.
  let lists = 0;
  const listId = new WeakMap();
  const asked = (/** @type {unknown[]} */ parts) => [list && listId.get(list), ...parts].join('|');

  const sheetView = {
    frame() {
      if (!$('SheetFrame')) {
        const markup = /** @type {HTMLTemplateElement} */ ($('SheetFrameMarkup'));
        $('LinkSheet').append(markup.content.cloneNode(true));
      }
      return /** @type {HTMLIFrameElement} */ ($('SheetFrame'));
    },
    hideFrame: () => $('SheetFrame')?.setAttribute('hidden', ''),
    status: $('SheetStatus'),
    progress: $('SheetProgress'),
    bar: /** @type {HTMLProgressElement} */ ($('SheetBar')),
    count: $('SheetCount'),
  };

  /** @param {Blob | null} finished */
  function finish(finished) {
    sheet = finished;
    button('Print').disabled = !sheet;
    button('SaveSheet').disabled = !sheet;
    // The finished sheet, for tests and for anyone who wants it.
    window.vexloSheet = sheet;
  }

  // The list's sheet, with the spacing, IF, side and crystal above. A
  // sheet still being worked out for earlier choices is given up. The IF
  // box reports a change when it loses focus, typed into or not: the same
  // list with the same choices keeps the sheet it has. then: what waits
  // for the list to be read.
  function makeSheet(then = () => {}) {
    if (!list) return;
    const now = asked([choices.spacing(), choices.ifText(), choices.side(), choices.crystal()]);
    if (now === sheetAsked) {
      then();
      return;
    }
    sheetAsked = now;
    making?.cancel();
    making = null;
    finish(null);
    const ifRead = core.readNumber(choices.ifText());
    if (ifRead.error !== undefined) {
      sheetView.hideFrame();
      sheetView.status.textContent = fill(tr('Not a channel list: %1'), fill(tr('The IF is not a number: %1'), ifRead.error));
      then();
      return;
    }
    /** @type {import('./parts.js').SheetQuestion} */
    const question = { list, spacing: choices.spacing(), ifMHz: /** @type {number} */ (ifRead.value),
      side: choices.side(), crystal: choices.crystal(), planned: null };
    // A new spacing, side or crystal leaves the list's plan as it was:
    // the sheet takes its heading from the plan made already.
    if (planLines && planAsked === asked([choices.ifText()])) question.planned = planLines;
    const run = showSheet(core, compiling, question, sheetView,
      (/** @type {{ blob: Blob } | null} */ finished) => { if (making === run) finish(finished?.blob ?? null); },
      then);
    making = run;
  }

  // The list's plan with the IF as given: which setting sets every
  // channel. A plan still being made for an earlier list or IF is given up.
  function makePlan() {
    if (!list) return;
    const now = asked([choices.ifText()]);
    if (now === planAsked) return;
    planAsked = now;
    planning?.cancel();
    planning = null;
    best = null;
    planLines = null;
    const view = { block: $('PlanBlock'), headline: $('PlanHeadline'), use: button('UseSetting'), rows: $('PlanRows') };
    const ifRead = core.readNumber(choices.ifText());
    if (ifRead.error !== undefined) {
      view.block.hidden = true;
      return;
    }
    planning = showPlan(core, compiling, { list, ifMHz: /** @type {number} */ (ifRead.value) }, view,
      (/** @type {Setting | null} */ setting, /** @type {string[] | undefined} */ lines) => {
        best = setting;
        planLines = lines ?? null;
      });
  }

  // A file larger than the core takes is refused unread: its bytes would
  // fill the page's memory before the core could say so.
  /** @param {File} file */
  function tooLarge(file) {
    const limit = /** @type {{ bytes: number, message: string }} */ (core.listLimit());
    if (file.size <= limit.bytes) return false;
    list = null;
    making?.cancel();
    planning?.cancel();
    making = planning = null;
    sheetAsked = planAsked = '';
    best = null;
    planLines = null;
    finish(null);
    sheetView.hideFrame();
    sheetView.status.textContent = fill(tr('Not a channel list: %1'), limit.message);
    $('PlanBlock').hidden = true;
    return true;
  }

  /** @param {File | undefined} file */
  async function choose(file) {
    if (!file || tooLarge(file)) return;
    list = new Uint8Array(await file.arrayBuffer());
    listId.set(list, ++lists);
    // On the page's own thread the plan waits for the sheet's list to be
    // read, so that the first cards are not kept back by a second reading
    // taking turns with the first.
    makeSheet(makePlan);
  }

  function save() {
    if (!sheet) return;
    const url = URL.createObjectURL(sheet);
    const a = Object.assign(document.createElement('a'), { href: url, download: 'link-sheet.html' });
    a.click();
    setTimeout(() => URL.revokeObjectURL(url), 0);
  }

  // Once the page is up, a worker is started for the first list.
  setTimeout(() => warmSheets(compiling), 0);

  const chooser = /** @type {HTMLInputElement} */ ($('ChannelList'));
  chooser.addEventListener('change', () => choose(chooser.files?.[0]));
  const drop = $('Drop');
  drop.addEventListener('dragover', (e) => { e.preventDefault(); drop.classList.add('over'); });
  drop.addEventListener('dragleave', () => drop.classList.remove('over'));
  drop.addEventListener('drop', (e) => {
    e.preventDefault();
    drop.classList.remove('over');
    choose(e.dataTransfer?.files[0]);
  });
  // Every card is taken into the preview first: it holds only the first
  // few thousand until it is scrolled.
  $('Print').addEventListener('click', async () => {
    await making?.whole();
    /** @type {HTMLIFrameElement} */ ($('SheetFrame')).contentWindow?.print();
  });
  $('SheetCancel').addEventListener('click', () => making?.cancel());
  $('UseSetting').addEventListener('click', () => { if (best) choices.click(best); });
  $('SaveSheet').addEventListener('click', save);

  const noList = () => { if (!list) sheetView.status.textContent = tr('No list chosen.'); };
  noList();

  return {
    // Another language: the list's sheet and plan made again in it.
    languageChanged() {
      noList();
      sheetAsked = planAsked = '';
      planLines = null;
      makeSheet(makePlan);
    },
    // A spacing, side or crystal chosen: the sheet follows.
    choicesChanged: makeSheet,
    // The IF given: the sheet and the plan follow.
    ifChanged() {
      makeSheet(makePlan);
    },
  };
}

