// SPDX-License-Identifier: MIT
// Joins the page's ES modules into one classic script, for a page that is
// one file and may fetch nothing (an inline module cannot import another)
// and for the sheet worker. Each module becomes a function of its own that
// hands back what it exports; an import takes those names from a module
// joined before it. The page's modules keep to the forms this reads:
//   import { a, b } from './file.js';
//   export function name / export function* name / export const name
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const importLine = /^import \{([^}]*)\} from '\.\/([\w.-]+)';[ \t]*$/gm;
const exportWord = /^export (function\*?|const|let|class) ([\w$]+)/gm;

/**
 * The modules, named by their files in dir, dependencies before those that
 * import them, as one script's text.
 * @param {string} dir @param {string[]} files
 */
export function joinModules(dir, files) {
  /** @type {Map<string, string>} */
  const joined = new Map();
  const parts = files.map((file) => {
    const names = [];
    const body = readFileSync(join(dir, file), 'utf8')
      .replace(importLine, (_, list, from) => {
        const module = joined.get(from);
        if (!module) throw new Error(`${file} imports ${from}, which is not joined before it`);
        return `const {${list}} = ${module};`;
      })
      .replace(exportWord, (_, kind, name) => {
        names.push(name);
        return `${kind} ${name}`;
      });
    if (/^\s*(import|export)\b/m.test(body)) throw new Error(`${file} has an import or export this join does not read`);
    const module = `module_${file.replace(/\W/g, '_')}`;
    joined.set(file, module);
    return `const ${module} = (() => {\n${body}\nreturn { ${names.join(', ')} };\n})();\n`;
  });
  return `'use strict';\n{\n${parts.join('\n')}}\n`;
}
