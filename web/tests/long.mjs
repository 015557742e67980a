// SPDX-License-Identifier: MIT
// A long channel list for the tests, and a sheet's fingerprint, taken the
// same way here and in the page, so that megabytes of sheet need not cross
// the driver: the byte count and a 32-bit FNV-1a hash of the bytes.

/**
 * Channel i on 144 MHz + 5 kHz x (i mod 800); every tenth 2 kHz above that,
 * off the grid.
 */
export function longList(channels) {
  let rows = 'name,tx,rx\n';
  for (let i = 0; i < channels; i++) {
    const mhz = (144 + 0.005 * (i % 800) + (i % 10 === 9 ? 0.002 : 0)).toFixed(3);
    rows += `Ch${i},${mhz},${mhz}\n`;
  }
  return rows;
}

function fnv1a(bytes) {
  let hash = 0x811c9dc5;
  for (let k = 0; k < bytes.length; k++) hash = Math.imul(hash ^ bytes[k], 0x01000193) >>> 0;
  return [bytes.length, hash];
}

/** The fingerprint of a sheet's bytes. */
export const fingerprint = (bytes) => fnv1a(new Uint8Array(bytes));

/** An expression giving the fingerprint of the page's finished sheet. */
export const fingerprintInPage = `window.vexloSheet.arrayBuffer().then((buffer) => (${fnv1a})(new Uint8Array(buffer)))`;
