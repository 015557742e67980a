// SPDX-License-Identifier: MIT
// The page's catalogues: each language's gettext catalogue (a .po of po/,
// or a compiled .mo such as the tests' pseudo-language) read with
// gettext-parser into one table the page carries, the same sentences the
// desktop and vexlo-links say. For each language: its own name (the
// catalogue's word for "English" in the context the page marks it with) and
// its translated sentences as [context, source, form, form...], a plain
// sentence with one form. A sentence left untranslated is left out: the
// page and the core then say it in English.
//
// The page carries them shared (see sharedTable): every language has the
// same English sources, which would otherwise ride along once a language.
import { readFileSync } from 'node:fs';
import gettextParser from 'gettext-parser';

// The page marks its language's own name so: trc(languageNameContext, 'English').
export const languageNameContext = 'the name of this language, in this language, for the page\'s language choice';

/**
 * @param {string} file a .po or .mo
 * @returns {{ name: string, plural: string, entries: string[][] }}
 */
export function readCatalogue(file) {
  const bytes = readFileSync(file);
  const parsed = file.endsWith('.mo') ? gettextParser.mo.parse(bytes) : gettextParser.po.parse(bytes);
  /** @type {string[][]} */
  const entries = [];
  for (const [context, messages] of Object.entries(parsed.translations)) {
    for (const [source, message] of Object.entries(messages)) {
      if (!source || message.comments?.flag?.includes('fuzzy')) continue;
      const forms = message.msgstr ?? [];
      if (!forms.length || forms.some((form) => !form)) continue;
      entries.push([context, source, ...forms]);
    }
  }
  entries.sort((a, b) => (a[0] + '\u0004' + a[1] < b[0] + '\u0004' + b[1] ? -1 : 1));
  const named = entries.find(([context, source]) => context === languageNameContext && source === 'English');
  return { name: named ? named[2] : '', plural: parsed.headers['Plural-Forms'] ?? '', entries };
}

/**
 * The table of every language given as CODE=FILE, keyed by code.
 * @param {string[]} given
 */
export function catalogues(given) {
  /** @type {Record<string, { name: string, entries: string[][] }>} */
  const table = {};
  for (const item of given) {
    const at = item.indexOf('=');
    if (at < 1) throw new Error(`${item}: a catalogue is given as CODE=FILE`);
    const { name, entries } = readCatalogue(item.slice(at + 1));
    table[item.slice(0, at)] = { name: name || item.slice(0, at), entries };
  }
  return table;
}

/**
 * A sentence in one language of the table, the English where it has none.
 * @param {{ entries: string[][] } | undefined} language @param {string} source
 */
export function translated(language, source, context = '') {
  return language?.entries.find((e) => e[0] === context && e[1] === source)?.[2] ?? source;
}

/**
 * The table as the page carries it: the English sources once, in order,
 * each a source or [context, source]; and each language's name and its
 * forms in the sources' order, a plain sentence's form as a string, a
 * plural's as an array, and null where the language has no translation.
 * @param {Record<string, { name: string, entries: string[][] }>} table
 * @returns {Vexlo.Catalogues}
 */
export function sharedTable(table) {
  /** @type {Map<string, string[]>} */
  const all = new Map();
  for (const { entries } of Object.values(table)) {
    for (const [context, source] of entries) all.set(`${context}\u0004${source}`, [context, source]);
  }
  const order = [...all.keys()].sort();
  const at = new Map(order.map((key, index) => [key, index]));
  /** @type {Vexlo.Catalogues['languages']} */
  const languages = {};
  for (const [code, { name, entries }] of Object.entries(table)) {
    /** @type {Array<string | string[] | null>} */
    const forms = order.map(() => null);
    for (const [context, source, ...translation] of entries) {
      forms[/** @type {number} */ (at.get(`${context}\u0004${source}`))] = translation.length === 1 ? translation[0] : translation;
    }
    languages[code] = { name, forms };
  }
  const sources = order.map((key) => {
    const [context, source] = /** @type {string[]} */ (all.get(key));
    return context ? [context, source] : source;
  });
  return { sources, languages };
}
