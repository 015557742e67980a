// SPDX-License-Identifier: MIT
// @ts-check
// Compiles the core's WebAssembly the moment its bytes have been read,
// before the core's script and the page's are. It compiles here, on the
// main thread, in a few milliseconds: WebKit hands back a compile or an
// instantiation made off the main thread tens of milliseconds late, more
// than the page takes to start otherwise. The page's script instantiates
// the result.
'use strict';
(() => {
  const base64 = document.getElementById('VexloCoreWasm')?.textContent ?? '';
  // @ts-ignore: fromBase64 is newer than the type library
  const bytes = Uint8Array.fromBase64 ? Uint8Array.fromBase64(base64)
    : Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  // A browser without WebAssembly rejects here, and the page says so. One
  // that will not compile a module this size on the main thread (a
  // RangeError) compiles it in the background instead.
  // @ts-ignore: read by the page's script
  window.vexloCompiling = Promise.resolve().then(() => new WebAssembly.Module(bytes))
    .catch((error) => (error instanceof RangeError ? WebAssembly.compile(bytes) : Promise.reject(error)));
})();
