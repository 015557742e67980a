// SPDX-License-Identifier: MIT
// @ts-check
// The site's sheet worker: a list's link sheet, or its plan, worked out
// away from the page, so that the page stays responsive however long the
// list. The core's
// script and parts.js come before this in the same file. The page sends
// the core's compiled WebAssembly with its question, so the worker fetches
// nothing; it may be sent the module ahead of the question, to have the
// core started by the time a list comes. It sends the sheet's parts back
// as they are made, and is ended by the page when it is no longer wanted.
'use strict';

/** @type {Promise<any> | null} the core, once the page has sent its module */
let starting = null;
let asked = false;
self.addEventListener('message', async (event) => {
  const { module, question, plan } = event.data;
  try {
    // The module comes first, so that the core starts before there is
    // anything to ask it; the question, once, after it or with it.
    // @ts-ignore: the core's own script, above
    starting ??= VexloCore({
      /** @param {WebAssembly.Imports} imports @param {(i: WebAssembly.Instance) => void} receive */
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(module, imports).then(receive);
        return {};
      },
    });
    if (!question || asked) return;
    asked = true;
    const core = await starting;
    // @ts-ignore: parts.js's
    for (const part of (plan ? self.vexloPlanParts : self.vexloSheetParts)(core, question)) {
      const buffers = [part.head, part.cards, part.plannedHead, part.tail].filter(Boolean).map((bytes) => bytes.buffer);
      self.postMessage(part, /** @type {any} */ (buffers));
    }
  } catch (error) {
    self.postMessage({ failed: error instanceof Error ? error.message : String(error) });
  }
});
