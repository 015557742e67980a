// SPDX-License-Identifier: MIT
// @ts-check
// What the page needs before its own script runs: the core's WebAssembly
// compiled and the decimal separator known.
//
// The WebAssembly is compiled the moment its bytes have been read, before
// the core's script and the page's are. It compiles here, on the main
// thread, in a few milliseconds: WebKit hands back a compile or an
// instantiation made off the main thread tens of milliseconds late, more
// than the page takes to start otherwise. The page's script instantiates
// the result.
'use strict';
(() => {
  // The browser's language decides the decimal separator, as the regional
  // settings do for the window.
  // A language the browser reports but Intl does not know (WebKit gives "C"
  // on a system whose locale is C.UTF-8) falls back to the browser's own
  // default format, so that the page still comes up.
  // Intl's first use costs a fresh page tens of milliseconds, so the answer
  // is kept in the browser for the next visit, for this very browser
  // version and language only; any change asks Intl again.
  function decimalSeparator() {
    const asked = { browser: navigator.userAgent, language: navigator.language };
    try {
      const kept = JSON.parse(localStorage.getItem('vexlo-separator') ?? 'null');
      if (kept?.browser === asked.browser && kept?.language === asked.language && typeof kept.separator === 'string') {
        return kept.separator;
      }
    } catch {
      // No storage (a private window, a browser that keeps none for files):
      // Intl answers every time.
    }
    let format;
    try {
      format = new Intl.NumberFormat(asked.language);
    } catch {
      format = new Intl.NumberFormat();
    }
    const separator = format.formatToParts(1.5).find((p) => p.type === 'decimal')?.value ?? '.';
    try {
      localStorage.setItem('vexlo-separator', JSON.stringify({ ...asked, separator }));
    } catch {
      // As above.
    }
    return separator;
  }

  /** A data block of the page, gzipped and in base64, unpacked. @param {string} id */
  function unpack(id) {
    const base64 = document.getElementById(id)?.textContent ?? '';
    // @ts-ignore: fromBase64 is newer than the type library
    const packed = Uint8Array.fromBase64 ? Uint8Array.fromBase64(base64)
      : Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    return new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip')));
  }
  // The WebAssembly rides gzipped, at two fifths of its size, and the
  // browser's own gzip unpacks it: no request, and no code of the page's.
  const unpacked = unpack('VexloCoreWasm').arrayBuffer();
  // The languages' tables likewise, read by the page's script.
  window.vexloCatalogues = unpack('VexloCatalogues').json();
  // A browser without WebAssembly rejects here, and the page says so. One
  // that will not compile a module this size on the main thread (a
  // RangeError) compiles it in the background instead.
  // Read by the page's script.
  window.vexloCompiling = unpacked.then((bytes) => {
    try {
      return new WebAssembly.Module(bytes);
    } catch (error) {
      if (error instanceof RangeError) return WebAssembly.compile(bytes);
      throw error;
    }
  });
  window.vexloSeparator = decimalSeparator();
})();
