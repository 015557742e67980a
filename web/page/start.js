// SPDX-License-Identifier: MIT
// @ts-check
// Starts compiling the core's WebAssembly the moment its bytes have been
// read, before the core's script and the page's are: a fresh page's first
// compile is its slowest step, and the browser does it off the main thread
// while it reads the rest. The page's script instantiates the result.
'use strict';
(() => {
  const base64 = document.getElementById('VexloCoreWasm')?.textContent ?? '';
  // @ts-ignore: fromBase64 is newer than the type library
  const bytes = Uint8Array.fromBase64 ? Uint8Array.fromBase64(base64)
    : Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  // A browser without WebAssembly rejects here, and the page says so.
  // @ts-ignore: read by the page's script
  window.vexloCompiling = Promise.resolve().then(() => WebAssembly.compile(bytes));
})();
