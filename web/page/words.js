// SPDX-License-Identifier: MIT
// @ts-check
// The page's own words around the classic form, in the user's language.
// index.html holds them in English, for a look with no script and for the
// moment before the script runs; this table says each again through the
// catalogue at start and whenever the language changes. The classic form's
// controls and captions are not here: they stay the program's own English.
import { languageCode, languages, chooseLanguage, tr, trc } from './language.js';

/** @typedef {[selector: string, attribute: string | null, text: () => string]} Word */
/** @type {Word[]} */
const words = [
  ['#LinkPanel', 'aria-label', () => tr('Link to these entries')],
  ['#LinkText', 'aria-label', () => tr('Link to these entries')],
  // TRANSLATORS: a button, narrow.
  ['#CopyLink', null, () => tr('Copy link')],
  ['#ExplanationPanel', 'aria-label', () => tr('Explanation')],
  // TRANSLATORS: the heading of the pane that explains a verdict.
  ['#ExplanationPanel h2', null, () => trc('heading of the explanation', 'Why')],
  ['#ExplanationEmpty', null, () => tr('Calculate TX or RX to see why a frequency can or cannot be set.')],
  ['#AnswerNotes', 'aria-label', () => tr('Notes on the answer')],
  ['#BoardPanel h2', null, () => tr('Read a board')],
  ['#BoardPanel .switch', 'after-input', () => tr('Read a board')],
  ['#BoardPanel > p.hint', null, () => tr('Tick the links that are ON on a board; the page reads back the frequency it is set for, at the spacing, IF and oscillator side chosen above.')],
  ['#BoardReading', 'aria-label', () => tr('Board reading')],
  ['#BoardReading .reading:first-child h3', null, () => tr('As a TX board')],
  ['#BoardReading .reading:last-child h3', null, () => tr('As an RX board')],
  ['#SheetPanel h2', null, () => tr('Link sheet for a channel list')],
  ['label[for="ChannelList"]', null, () => tr('Channel list')],
  // TRANSLATORS: the names of the programs and formats stay as they are.
  ['#ListHint', null, () => tr('Choose or drop a CHIRP, RT Systems, AnyTone, OpenGD77 or KG-UV Commander CSV export, a qdmr codeplug (YAML), or a table with the columns name, TX and RX saved from any spreadsheet: CSV with commas or semicolons, decimal points or commas, Unicode Text, or TSV.')],
  ['#SheetPanel > p.hint', null, () => tr('The list is read in this browser and sent nowhere.')],
  // TRANSLATORS: a button, narrow.
  ['#Print', null, () => trc('button', 'Print')],
  // TRANSLATORS: a button, narrow.
  ['#SaveSheet', null, () => tr('Save sheet')],
  ['#LinkSheet', 'aria-label', () => tr('Link sheet')],
  // TRANSLATORS: a button, narrow.
  ['#SheetCancel', null, () => trc('button', 'Cancel')],
  ['#SheetFrame', 'title', () => tr('Link sheet preview')],
  ['#PlanBlock', 'aria-label', () => trc('a channel list\'s plan', 'Plan')],
  // TRANSLATORS: a button, narrow.
  ['#UseSetting', null, () => tr('Use this setting')],
  ['#PlanBlock summary', null, () => tr('Every spacing and oscillator side')],
  ['#PlanBlock p.hint', null, () => tr('A TX side does not depend on the oscillator side: above and below differ in their RX sides only.')],
  // TRANSLATORS: the plan table's column headings, narrow: at 360 px the five share the screen.
  ['#PlanTable th:nth-child(1)', null, () => trc('plan table heading', 'Spacing')],
  ['#PlanTable th:nth-child(2)', null, () => trc('plan table heading', 'Oscillator')],
  ['#PlanTable th:nth-child(3)', null, () => trc('plan table heading', 'Sides set')],
  ['#PlanTable th:nth-child(4)', null, () => trc('plan table heading', 'Crystals')],
  ['#PlanTable th:nth-child(5)', null, () => trc('plan table heading', 'Refused')],
  ['#LanguageLabel', null, () => trc('the page\'s language choice', 'Language')],
];

// The site's manifest says these in every language (web/tools/site.mjs):
// marked here, so that the catalogue has them.
export const manifestWords = () => ({
  name: tr('Vexlo link calculator'),
  // TRANSLATORS: a home screen's label under the icon: at most about 12 characters.
  short_name: tr('Vexlo links'),
  description: tr('Divider links for Vexlo radios: the local oscillator, the verdicts and the sixteen links.'),
});

/** The page's words said in the language now chosen; the sheet's frame, put in later, takes its own. */
export function showPageWords(root = document) {
  for (const [selector, attribute, text] of words) {
    const element = root.querySelector(selector);
    if (!element) continue;
    if (attribute === 'after-input') {
      const last = element.lastChild;
      if (last && last.nodeType === Node.TEXT_NODE) /** @type {Text} */ (last).data = ` ${text()}`;
    } else if (attribute) element.setAttribute(attribute, text());
    else element.textContent = text();
  }
  // The sheet's frame waits in its template until the first sheet.
  const template = /** @type {HTMLTemplateElement | null} */ (document.getElementById('SheetFrameMarkup'));
  if (template && root === document) showPageWords(/** @type {any} */ (template.content));
}

/**
 * The language choice, outside the classic form: each language by its own
 * name, shown where the page carries more than English.
 */
export function languageChoice() {
  const section = Object.assign(document.createElement('section'), { className: 'more', id: 'LanguagePanel' });
  const label = Object.assign(document.createElement('label'), { id: 'LanguageLabel', htmlFor: 'LanguageChoice' });
  const select = Object.assign(document.createElement('select'), { id: 'LanguageChoice' });
  for (const [code, name] of languages()) {
    select.append(Object.assign(document.createElement('option'), { value: code, textContent: name, lang: code }));
  }
  select.value = languageCode();
  select.addEventListener('change', () => chooseLanguage(select.value));
  section.append(label, ' ', select);
  section.hidden = languages().length < 2;
  document.getElementById('LinkPanel')?.before(section);
}
