// SPDX-License-Identifier: MIT
// The page's catalogues: each language's gettext catalogue (a .po of po/,
// or a compiled .mo such as the tests' pseudo-language) read with
// gettext-parser into one table the page carries, the same sentences the
// desktop and vexlo-links say. For each language: its own name (the
// catalogue's word for "English" in the context the page marks it with) and
// its translated sentences as [context, source, form, form...], a plain
// sentence with one form. A sentence left untranslated is left out: the
// page and the core then say it in English.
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
