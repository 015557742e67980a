// SPDX-License-Identifier: MIT
// The page as a site for any static web host, which a phone can add to its
// home screen and then open with no network: the page, its manifest, the
// program's icons, the worker that makes long sheets, and a service worker
// that keeps all of them.
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { translated } from './catalogue.mjs';

const id = 'org.vexlo.VexloCalculator';
// A home screen wants 192 and 512 px (web/icons/, drawn from the desktop's
// SVG by rsvg-convert); the desktop's own sizes serve the rest.
const desktopSizes = ['64x64', '128x128'];
const webSizes = ['192x192', '512x512'];
const webIcons = join(import.meta.dirname ?? new URL('.', import.meta.url).pathname, '../icons');

// The manifest's words, which words.js marks for the catalogue; each
// language's are in the manifest's "translations", keyed by its code.
const manifestWords = {
  name: 'Vexlo link calculator',
  short_name: 'Vexlo links',
  description: 'Divider links for Vexlo radios: the local oscillator, the verdicts and the sixteen links.',
};

/**
 * Writes the site into dir from the page's HTML, the desktop icons, the
 * sheet worker's script and the page's catalogues.
 */
export function writeSite(dir, html, iconDir, sheetWorker, catalogues = {}) {
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(join(dir, 'icons'), { recursive: true });
  const icons = [{ src: 'icons/vexlo.svg', sizes: 'any', type: 'image/svg+xml' },
    ...[...desktopSizes, ...webSizes].map((size) => ({ src: `icons/vexlo-${size}.png`, sizes: size, type: 'image/png' }))];
  copyFileSync(join(iconDir, `${id}.svg`), join(dir, 'icons/vexlo.svg'));
  for (const size of desktopSizes) copyFileSync(join(iconDir, 'icons', size, `${id}.png`), join(dir, `icons/vexlo-${size}.png`));
  for (const size of webSizes) copyFileSync(join(webIcons, `vexlo-${size.split('x')[0]}.png`), join(dir, `icons/vexlo-${size}.png`));

  const translations = Object.fromEntries(Object.entries(catalogues).map(([code, language]) =>
    [code, Object.fromEntries(Object.entries(manifestWords).map(([key, words]) => [key, translated(language, words)]))]));
  const manifest = {
    ...manifestWords,
    id: './',
    start_url: './',
    scope: './',
    display: 'standalone',
    theme_color: '#000080',
    background_color: '#c0c0c0',
    icons,
    ...(Object.keys(translations).length ? { translations } : {}),
  };
  writeFileSync(join(dir, 'manifest.webmanifest'), `${JSON.stringify(manifest, null, 2)}\n`);
  writeFileSync(join(dir, 'index.html'), html);
  writeFileSync(join(dir, 'sheet-worker.js'), sheetWorker);

  // The cache is named after the page, so that a new page is a new cache:
  // the worker of a new build takes the new files in, and drops the old
  // cache once it is in charge.
  const version = createHash('sha256').update(html).update(sheetWorker).digest('hex').slice(0, 16);
  const files = ['./', 'index.html', 'sheet-worker.js', 'manifest.webmanifest', ...icons.map((icon) => icon.src)];
  writeFileSync(join(dir, 'sw.js'), `// SPDX-License-Identifier: MIT
// Keeps the Vexlo link calculator for use with no network: everything the
// site has is cached when the worker installs, and served from there.
'use strict';
const cacheName = 'vexlo-${version}';
const files = ${JSON.stringify(files)};

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== cacheName).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The cached copy first, so that the page opens at once at the bench;
// anything not cached goes to the network as usual. The fragment that
// carries a link's entries never reaches the cache's lookup.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((cached) => cached ?? fetch(event.request)));
});
`);
  console.log(`${dir}: index.html, manifest.webmanifest, sw.js, ${icons.length} icons`);
}
