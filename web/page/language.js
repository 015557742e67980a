// SPDX-License-Identifier: MIT
// @ts-check
// The page's language: the catalogues it carries (web/tools/catalogue.mjs
// makes them from the same gettext catalogues as the desktop's and
// vexlo-links's), the one the user reads, and the page's own sentences
// looked up in it. The core is handed the same table, so that its
// explanations, notes, sheets and plans are in the same language; the
// plural forms are the core's too.
//
// The language follows the browser's languages (the first the page has,
// else English) until the user picks one, which the browser keeps.

/** @type {Vexlo.Catalogues} */
let catalogues = { sources: [], languages: {} };
let code = 'en';
/** @type {Map<string, string[]>} the chosen language's sentences, by context and source */
let sentences = new Map();
/** @type {Vexlo.Core | null} */
let core = null;
/** @type {Array<() => void>} */
const listeners = [];
const kept = 'vexlo-language';

/** @param {string} context @param {string} source */
const key = (context, source) => (context ? `${context}\u0004${source}` : source);

/** A sentence in the user's language. @param {string} source */
export function tr(source) {
  return sentences.get(source)?.[0] ?? source;
}

/** A short or ambiguous word, told apart by its context. @param {string} context @param {string} source */
export function trc(context, source) {
  return sentences.get(key(context, source))?.[0] ?? source;
}

/**
 * The form of a sentence with a count for n, its %n left for the caller to
 * write as the count should show.
 * @param {string} singular @param {string} plural @param {number} n
 */
export function trn(singular, plural, n) {
  const forms = sentences.get(singular);
  const english = [singular, plural];
  const form = (/** @type {string} */ language) => (core ? core.pluralForm(language, n) : 0);
  if (!forms) return english[form('en')] ?? plural;
  return forms[form(code)] ?? forms[forms.length - 1];
}

/**
 * %1..%9 in a translated sentence replaced by the arguments, in whatever
 * order the translation puts them.
 * @param {string} pattern @param {...string} values
 */
export function fill(pattern, ...values) {
  return pattern.replace(/%([1-9])/g, (whole, digit) => values[Number(digit) - 1] ?? whole);
}

/** A count as the user writes numbers: the browser language's grouping. @param {number} n */
export function countText(n) {
  try {
    return n.toLocaleString(navigator.language);
  } catch {
    return n.toLocaleString('en-US');
  }
}

/** The languages the page speaks, each as [code, its own name]: English first. */
export function languages() {
  return [['en', 'English'], ...Object.entries(catalogues.languages).map(([c, language]) => [c, language.name])];
}

export const languageCode = () => code;

/**
 * A language's sentences as the core takes them: its forms beside the
 * sources they share with every other language, those it has none for left
 * out. @param {string} language @returns {Vexlo.CatalogueEntry[]}
 */
function entriesOf(language) {
  const forms = catalogues.languages[language]?.forms ?? [];
  return catalogues.sources.flatMap((source, index) => {
    const form = forms[index];
    if (form === null || form === undefined) return [];
    const [context, english] = typeof source === 'string' ? ['', source] : source;
    return [{ context, source: english, forms: typeof form === 'string' ? [form] : form }];
  });
}

/** The chosen language's table as the core takes it. */
export const coreEntries = () => entriesOf(code);

/** Called, after the core has the new table, whenever the user picks another language. @param {() => void} listener */
export function onLanguageChanged(listener) {
  listeners.push(listener);
}

/** @param {string} chosen */
function use(chosen) {
  code = chosen in catalogues.languages ? chosen : 'en';
  const entries = entriesOf(code);
  sentences = new Map(entries.map((e) => [key(e.context, e.source), e.forms]));
  core?.setCatalogue(code, entries);
  document.documentElement.lang = code;
}

/**
 * The language the page starts in: the one the user picked, where the page
 * still has it; else the first of the browser's languages it has (by the
 * whole tag, then by its language alone); else English.
 * @param {Vexlo.Catalogues} tables @param {readonly string[]} wanted
 */
export function firstLanguage(tables, wanted) {
  try {
    const picked = localStorage.getItem(kept);
    if (picked && (picked === 'en' || picked in tables.languages)) return picked;
  } catch {
    // No storage: the browser's languages decide.
  }
  const codes = Object.keys(tables.languages);
  for (const tag of wanted) {
    const lower = tag.toLowerCase();
    const found = codes.find((c) => c.toLowerCase() === lower)
      ?? codes.find((c) => c.toLowerCase() === lower.split('-')[0]);
    if (found) return found;
    if (lower.split('-')[0] === 'en') return 'en';
  }
  return 'en';
}

/** @param {Vexlo.Core} started @param {Vexlo.Catalogues} tables */
export function startLanguage(started, tables) {
  core = started;
  catalogues = tables;
  use(firstLanguage(tables, navigator.languages?.length ? navigator.languages : [navigator.language]));
}

/** The user's pick: kept in the browser, and everything on show said again. @param {string} chosen */
export function chooseLanguage(chosen) {
  use(chosen);
  try {
    localStorage.setItem(kept, code);
  } catch {
    // No storage: the pick holds for this visit.
  }
  for (const listener of listeners) listener();
}

// TRANSLATORS: this language's own name, as its speakers write it ("Deutsch", "Français"), for the page's language choice.
export const ownName = () => trc('the name of this language, in this language, for the page\'s language choice', 'English');
