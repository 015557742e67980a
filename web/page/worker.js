// SPDX-License-Identifier: MIT
// @ts-check
// The site's sheet worker: a list's link sheet, or its plan, worked out
// away from the page, so that the page stays responsive however long the
// list. The core's script comes before this in the same file, and
// inline.mjs joins parts.js in with it. The page sends the core's compiled
// WebAssembly with its question, so the worker fetches nothing; it may be
// sent the module ahead of the question, to have the core started by the
// time a list comes. It sends the sheet's parts back as they are made, and
// is ended by the page when it is no longer wanted.
import { planParts, sheetParts } from './parts.js';

/** @type {Promise<Vexlo.Core> | null} the core, once the page has sent its module */
let starting = null;
let asked = false;
self.addEventListener('message', async (event) => {
  const { module, question, plan, language } = event.data;
  try {
    // The module comes first, so that the core starts before there is
    // anything to ask it; the question, once, after it or with it.
    starting ??= VexloCore({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(/** @type {WebAssembly.Module} */ (module), imports).then(receive);
        return {};
      },
    });
    if (!question || asked) return;
    asked = true;
    const core = await starting;
    // The page's language and number format, for the sheet's or plan's words.
    if (language) {
      core.setCatalogue(language.code, language.entries);
      core.setDecimalSeparator(language.separator);
    }
    for (const part of (plan ? planParts : sheetParts)(core, question)) {
      // The cards are views of one buffer, which goes once.
      const buffers = new Set([part.head, ...(part.cards ?? []), part.plannedHead, part.tail]
        .filter((b) => !!b).map((bytes) => /** @type {Uint8Array} */ (bytes).buffer));
      self.postMessage(part, { transfer: [...buffers] });
    }
  } catch (error) {
    self.postMessage({ failed: error instanceof Error ? error.message : String(error) });
  }
});
