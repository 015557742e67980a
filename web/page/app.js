// SPDX-License-Identifier: MIT
// @ts-check
// The page's side of the calculator: it reads the controls, asks the C++
// core (VexloCore, compiled to WebAssembly) and shows the answers, in the
// order the desktop window's handlers take their steps. No verdict, link,
// number text or reason is worked out here.

import { fill, onLanguageChanged, startLanguage, tr } from './language.js';
import { listPanel } from './listpanel.js';
import { answerNotes } from './notes.js';
import { languageChoice, showPageWords } from './words.js';

/**
 * @typedef {Vexlo.Calculation} Calculation
 * @typedef {Vexlo.Reading} Reading
 * @typedef {Vexlo.Core} Core
 */

// The classic form's controls by the window's own names, and what each is
// in the page's terms: the rest of the script speaks only of the latter.
const form = {
  tx: 'Edit1', rx: 'Edit2', ifMHz: 'Edit3', localOscillator: 'Edit4',
  side: 'RadioGroup1', spacing: 'RadioGroup2', crystal: 'RadioGroup3',
  txVerdict: 'Label8', rxVerdict: 'Label9', advisory: 'Panel1', calculateTX: 'Button1', calculateRX: 'Button2',
};

/** @param {string} id */
const $ = (id) => /** @type {HTMLElement} */ (document.getElementById(id));
/** @param {string} id */
const input = (id) => /** @type {HTMLInputElement} */ (document.getElementById(id));

/** @type {Core} */
let core;
// The last calculation behind each verdict label, for its explanation,
// with the entries it was worked out from.
/** @typedef {{ tx: string, rx: string, ifText: string, side: number, spacing: number }} Entries */
/** @typedef {{rx: boolean, result: Calculation, entries: Entries, question: Vexlo.FormQuestion}} Shown */
/** @type {Record<string, Shown | undefined>} */
const shown = {};
// The answer in the explanation: the verdict's on show, and while a new
// spacing or crystal hides the verdicts, the one that was.
/** @type {Shown | undefined} */
let onShow;
/** @type {{ show(answer: typeof onShow): void } | null} notes.js's */
let notes = null;
// The channel-list panel, once the core has started.
/** @type {{ choicesChanged(): void, ifChanged(): void, languageChanged(): void } | null} */
let panel = null;

// A text that is not a number: the window's error box, here an alert that
// does not block, and the handler stops where it is.
class ConvertError extends Error {}
/** @param {string} message */
function showError(message) {
  $('ErrorText').textContent = message;
  $('ErrorBox').hidden = false;
}
/** @param {string} text */
function read(text) {
  const r = core.readNumber(text);
  if (r.error !== undefined) {
    showError(r.error);
    throw new ConvertError(r.error);
  }
  return /** @type {number} */ (r.value);
}
/** @param {() => void} body */
const handler = (body) => () => {
  try {
    body();
  } catch (e) {
    if (!(e instanceof ConvertError)) throw e;
  }
};

/** @param {string} group */
const radios = (group) => /** @type {HTMLInputElement[]} */ ([...$(group).querySelectorAll('input')]);
/** @param {string} group */
const selected = (group) => radios(group).findIndex((r) => r.checked);
// The text of an item, as the window reads it from its radio group.
/** @param {string} group @param {number} index */
const itemText = (group, index) => radios(group)[index].parentElement?.textContent ?? '';
const boxes = () => /** @type {HTMLInputElement[]} */ ([...$('Links').querySelectorAll('input')]);

// ---- The window's handlers --------------------------------------------

// The live local oscillator: RX and IF read, the rule applied, written.
function refreshLocalOscillator() {
  const rx = read(input(form.rx).value);
  const ifMHz = read(input(form.ifMHz).value);
  const side = selected(form.side);
  input(form.localOscillator).value = `${core.writeNumber(core.localOscillator(rx, ifMHz, side))} MHz`;
  return { rx, ifMHz, side };
}

/** @param {string} showId @param {string} hideId */
function switchLabels(showId, hideId) {
  $(hideId).hidden = true;
  $(showId).hidden = false;
  showExplanation();
}

function readSpacing() {
  const index = selected(form.spacing);
  read(itemText(form.spacing, index));
  return index;
}

/** @param {string} labelId @param {Vexlo.FormQuestion} question */
function decide(labelId, question) {
  const result = core.calculate(question);
  $(labelId).textContent = result.fields.verdict;
  shown[labelId] = { rx: question.rx, result, entries: entries(), question };
  boxes().forEach((box, k) => { box.checked = result.board[k]; });
  showExplanation();
  readBoard();
}

function calculateTX() {
  switchLabels(form.txVerdict, form.rxVerdict);
  const tx = read(input(form.tx).value);
  const spacing = readSpacing();
  decide(form.txVerdict, { rx: false, mhz: tx, spacing, ifMHz: 0, side: 0, crystal: selected(form.crystal) });
}

function calculateRX() {
  switchLabels(form.rxVerdict, form.txVerdict);
  const { rx, ifMHz, side } = refreshLocalOscillator();
  const spacing = readSpacing();
  decide(form.rxVerdict, { rx: true, mhz: rx, spacing, ifMHz, side, crystal: selected(form.crystal) });
}

// A new spacing or crystal: the advisory follows, and a verdict shown for
// the earlier choice no longer applies. The links stay as they are.
function spacingOrCrystalChanged() {
  $(form.txVerdict).hidden = true;
  $(form.rxVerdict).hidden = true;
  const ok = core.spacingSupported(selected(form.crystal), selected(form.spacing));
  $(form.advisory).textContent = ok ? 'Spacing OK' : 'Spacing NOT supported';
  $(form.advisory).className = ok ? 'advisory ok' : 'advisory bad';
  showExplanation();
  readBoard();
  panel?.choicesChanged();
}

// ---- Beyond the window ------------------------------------------------

function showExplanation() {
  const labelId = [form.txVerdict, form.rxVerdict].find((id) => !$(id).hidden);
  if (labelId) onShow = shown[labelId];
  const last = onShow;
  notes?.show(last);
  $('ExplanationEmpty').hidden = !!last;
  $('ExplanationBody').hidden = !last;
  if (!last) return;
  const why = last.result.why;
  $('Reason').textContent = why.reason;
  $('Nearest').replaceChildren(...why.nearest.map((channel) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = channel.label;
    button.addEventListener('click', () => useChannel(last.rx, channel.mhz));
    return button;
  }));
  $('Facts').replaceChildren(...why.facts.map((text) =>
    Object.assign(document.createElement('li'), { textContent: text })));
}

// A nearest channel into its box, and the same command again; the
// keyboard moves on to the new verdict, as in the window, rather than
// falling back to the page with the button gone.
/** @param {boolean} rx @param {string} mhz */
function useChannel(rx, mhz) {
  if (rx) {
    input(form.rx).value = mhz;
    handler(refreshLocalOscillator)();
    handler(calculateRX)();
  } else {
    input(form.tx).value = mhz;
    handler(calculateTX)();
  }
  const label = $(rx ? form.rxVerdict : form.txVerdict);
  if (!label.hidden) label.focus();
}

// The entries as they stand, texts as typed, for the answer's notes.
/** @returns {Entries} */
const entries = () => ({ tx: input(form.tx).value, rx: input(form.rx).value, ifText: input(form.ifMHz).value,
  side: selected(form.side), spacing: selected(form.spacing) });

// A reading's text, with its board picture in two rows (A5..A0, N9..N0)
// that stand side by side where the line fits and one above the other
// where it does not.
/** @param {string} id @param {Reading} reading */
function showReading(id, reading) {
  const picture = reading.rows.join(' | ');
  const at = reading.text.indexOf(picture);
  const start = reading.text.lastIndexOf('\n', at) + 1;
  /** @param {string} className @param {string} text */
  const span = (className, text) => Object.assign(document.createElement('span'), { className, textContent: text });
  $(id).replaceChildren(reading.text.slice(0, start), span('board-name', reading.text.slice(start, at)),
    span('board-row', reading.rows[0]), span('board-bar', ' | '),
    // The line's end in the row, so that a row on its own leaves no empty line.
    span('board-row', reading.rows[1] + '\n'), reading.text.slice(at + picture.length + 1));
}

// The ticked boxes read back as a board, TX and RX.
function readBoard() {
  const on = input('ReadBoard').checked;
  $('BoardReading').hidden = !on;
  if (!on) return;
  const board = { pattern: boxes().map((box) => (box.checked ? '1' : '0')).join(''),
    spacing: selected(form.spacing), side: selected(form.side) };
  showReading('ReadTX', core.decode({ ...board, rx: false, ifMHz: 0 }));
  const ifRead = core.readNumber(input(form.ifMHz).value);
  if (ifRead.error !== undefined) $('ReadRX').textContent = fill(tr('The IF is not a number: %1'), ifRead.error);
  else showReading('ReadRX', core.decode({ ...board, rx: true, ifMHz: /** @type {number} */ (ifRead.value) }));
}

// Another language picked: the page's words, and every answer on show
// asked again of the core, which now speaks it; the verdicts and the
// classic form's words stay as they are.
function sayAgain() {
  showPageWords();
  for (const labelId of [form.txVerdict, form.rxVerdict]) {
    const answer = shown[labelId];
    if (answer) shown[labelId] = { ...answer, result: core.calculate(answer.question) };
  }
  if (onShow) onShow = [form.txVerdict, form.rxVerdict].map((id) => shown[id])
    .find((answer) => answer?.question === onShow?.question) ?? onShow;
  showExplanation();
  readBoard();
  const status = $('LinkStatus');
  if (status.textContent) status.textContent = input('LinkText').hidden ? tr('Link copied.') : tr('Copy this link:');
  panel?.languageChanged();
}

// ---- A link that carries the entries ---------------------------------

const sides = ['above', 'below'];

// The page's address with the entries in its fragment, which browsers
// never send to a server: numbers with a full stop whatever the page's
// separator, the side as a word, the spacing and crystal as their items
// as stored, with a full stop too, whatever they are shown with.
function entriesLink() {
  /** @param {string} id */
  const number = (id) => core.writeNumber(read(input(id).value)).replace(separator, '.');
  const entries = [['tx', number(form.tx)], ['rx', number(form.rx)], ['if', number(form.ifMHz)],
    ['side', sides[selected(form.side)]], ['spacing', core.spacingItems()[selected(form.spacing)]],
    ['crystal', core.crystalItems()[selected(form.crystal)]]];
  const url = new URL(location.href);
  url.hash = entries.map(([key, value]) => `${key}=${encodeURIComponent(value)}`).join('&');
  return url.href;
}

/** @param {string} link */
async function copyLink(link) {
  const text = input('LinkText');
  text.value = link;
  try {
    await navigator.clipboard.writeText(link);
    $('LinkStatus').textContent = tr('Link copied.');
    text.hidden = true;
  } catch {
    // A browser that keeps its clipboard to itself: the link stands
    // selected, to copy by hand.
    $('LinkStatus').textContent = tr('Copy this link:');
    text.hidden = false;
    text.select();
  }
}

// An address with entries in its fragment fills the controls, and the
// live display and the advisory follow as after typing. A key that is
// missing keeps its control as it is, an unknown key is ignored, and a
// value that cannot be used is reported as the text it is.
function openLink() {
  const entries = new URLSearchParams(location.hash.slice(1));
  /** @type {string[]} */
  const problems = [];
  /** @param {string} key @param {string} id */
  const number = (key, id) => {
    const text = entries.get(key);
    if (text === null) return;
    const reading = /^[-+]?[0-9]*\.?[0-9]*(?:[eE][-+]?[0-9]+)?$/.test(text)
      ? core.readNumber(text.replace('.', separator)) : { error: '' };
    if (reading.error !== undefined) problems.push(`${key}: '${text}' is not a valid floating point value.`);
    else input(id).value = core.writeNumber(/** @type {number} */ (reading.value));
  };
  /** @param {string} key @param {string} group @param {string[]} texts */
  const item = (key, group, texts) => {
    const text = entries.get(key);
    if (text === null) return;
    const index = texts.indexOf(text);
    // TRANSLATORS: a link's entry that cannot be used: %1 its key (tx, side, spacing...), %2 the text it
    // carries, %3 the texts it may be.
    if (index < 0) problems.push(fill(tr("%1: '%2' is not one of %3."), key, text, texts.join(', ')));
    else radios(group)[index].checked = true;
  };
  number('tx', form.tx);
  number('rx', form.rx);
  number('if', form.ifMHz);
  item('side', form.side, sides);
  item('spacing', form.spacing, core.spacingItems());
  item('crystal', form.crystal, core.crystalItems());
  if (problems.length) showError(problems.join('\n'));
  handler(refreshLocalOscillator)();
  spacingOrCrystalChanged();
}

// ---- Start-up ---------------------------------------------------------

// The built-in texts are stored with a full stop, as the window's are;
// the user reads and types them with their own separator, so the core
// writes them so before anything reads them, as the window does when it
// makes its controls. A box typed into already is left as typed.
function showBuiltInTexts() {
  for (const id of [form.tx, form.rx, form.ifMHz]) {
    const box = input(id);
    if (box.value === box.defaultValue) box.value = core.localNumberText(box.defaultValue);
  }
  for (const group of [form.side, form.spacing, form.crystal]) {
    for (const radio of radios(group)) {
      const text = /** @type {Text} */ (radio.nextSibling);
      text.data = core.localNumberText(text.data);
    }
  }
}

function bind() {
  const rxExit = handler(refreshLocalOscillator);
  input(form.rx).addEventListener('input', rxExit);
  input(form.rx).addEventListener('blur', rxExit);
  input(form.ifMHz).addEventListener('input', () => { rxExit(); readBoard(); });
  input(form.ifMHz).addEventListener('change', () => panel?.ifChanged());
  $(form.side).addEventListener('change', () => { rxExit(); readBoard(); panel?.choicesChanged(); });
  $(form.spacing).addEventListener('change', spacingOrCrystalChanged);
  $(form.crystal).addEventListener('change', spacingOrCrystalChanged);
  $(form.calculateTX).addEventListener('click', handler(calculateTX));
  $(form.calculateRX).addEventListener('click', handler(calculateRX));
  $('ErrorOK').addEventListener('click', () => { $('ErrorBox').hidden = true; });
  $('Links').addEventListener('change', readBoard);
  input('ReadBoard').addEventListener('change', readBoard);
  panel = listPanel(core, {
    spacing: () => selected(form.spacing),
    side: () => selected(form.side),
    crystal: () => selected(form.crystal),
    ifText: () => input(form.ifMHz).value,
    // A setting clicked into the form as a user would click it, so that
    // the local oscillator, the advisory and the sheet follow.
    /** @param {{ spacing: number, side: number, crystal: number }} setting */
    click(setting) {
      for (const [group, index] of [[form.spacing, setting.spacing], [form.side, setting.side],
        [form.crystal, setting.crystal]]) {
        const radio = radios(/** @type {string} */ (group))[/** @type {number} */ (index)];
        if (!radio.checked) radio.click();
      }
    },
  });
  $('CopyLink').addEventListener('click', handler(() => { copyLink(entriesLink()); }));
  notes = answerNotes(core, {
    entries,
    ticks: () => boxes().map((box) => box.checked),
    reading: () => input('ReadBoard').checked,
    startReading: () => { if (!input('ReadBoard').checked) input('ReadBoard').click(); },
  });
  window.addEventListener('hashchange', openLink);
}

// The core's WebAssembly is in the page itself, compiled by start.js as
// soon as it was read; the core is handed the instance and never tries to
// fetch it.
/** @type {(reason: unknown) => void} */
let cannotStart = () => {};
const failed = new Promise((_, reject) => { cannotStart = reject; });
const starting = Promise.race([VexloCore({
  instantiateWasm(imports, receive) {
    window.vexloCompiling.then((module) => {
      // On the main thread too, for the reason start.js gives.
      try {
        return new WebAssembly.Instance(module, imports);
      } catch (error) {
        return error instanceof RangeError ? WebAssembly.instantiate(module, imports) : Promise.reject(error);
      }
    }).then(receive, cannotStart);
    return {};
  },
}), failed]);
const separator = window.vexloSeparator;
const parsed = new Promise((resolve) => {
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', resolve, { once: true });
  else resolve(undefined);
});
Promise.all([starting, parsed, window.vexloCatalogues]).then(([module, , catalogues]) => {
  core = module;
  core.setDecimalSeparator(separator);
  startLanguage(core, catalogues);
  languageChoice();
  showPageWords();
  showBuiltInTexts();
  bind();
  onLanguageChanged(sayAgain);
  // The stored entries, or a link's, are in place: their local
  // oscillator at once.
  if (location.hash.length > 1) openLink();
  else handler(refreshLocalOscillator)();
  // Served as a site, with a manifest, the page keeps itself for use
  // with no network; opened from disk it asks for nothing.
  if (document.querySelector('link[rel="manifest"]') && 'serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
  // For tests and for anyone who wants the core at hand.
  window.vexlo = core;
  document.documentElement.dataset.ready = 'true';
  performance.mark('vexlo-ready');
}).catch(async (/** @type {unknown} */ error) => {
  // Without its core the page can calculate nothing: it says so where the
  // verdict would be, once that is on the page, rather than sitting there
  // looking ready.
  await parsed;
  const label = $(form.txVerdict);
  // TRANSLATORS: %1 is the browser's own message, in its words.
  label.textContent = fill(tr('The calculator could not start in this browser: %1'),
    error instanceof Error ? error.message : String(error));
  label.hidden = false;
  document.documentElement.dataset.ready = 'failed';
});
