// SPDX-License-Identifier: MIT
// Puts the page, its styles, the core's script, its WebAssembly and the
// page's script into one HTML file, and writes the page's
// Content-Security-Policy: nothing may be fetched or connected to, and only
// these very scripts and styles, named by their hashes, may run or apply.
// Given a site folder, it also writes the same page as a site for a web
// host: index.html with its manifest and icons, and a service worker that
// keeps the site for use with no network (see site.mjs).
//
// The page carries the shipped languages' catalogues as one table (see
// catalogue.mjs). The tests' page beside it, in PSEUDO_DIR, carries the
// pseudo-language too, each sentence in ⟪ ⟫, as the page and its site.
//
//   node inline.mjs PAGE_DIR CORE_JS OUT_HTML [SITE_DIR ICON_DIR]
//        [--catalogue CODE=FILE]... [--pseudo PSEUDO_DIR CODE=FILE]
//
// ZOPFLI in the environment names Debian's zopfli, which packs the
// WebAssembly.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { catalogues, sharedTable } from './catalogue.mjs';
import { joinModules } from './join.mjs';
import { minify } from 'terser';
import { writeSite } from './site.mjs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';

const args = process.argv.slice(2);
const firstOption = args.findIndex((arg) => arg.startsWith('--'));
const [pageDir, coreFile, outFile, siteDir, iconDir] = firstOption < 0 ? args : args.slice(0, firstOption);
/** @type {string[]} */
const shippedFiles = [];
/** @type {{ dir: string, file: string } | null} */
let pseudo = null;
for (let k = firstOption; k >= 0 && k < args.length; k += 2) {
  if (args[k] === '--catalogue') shippedFiles.push(args[k + 1]);
  else if (args[k] === '--pseudo') pseudo = { dir: args[k + 1], file: args[k++ + 2] };
  else throw new Error(`inline.mjs: ${args[k]}?`);
}
const shipped = catalogues(shippedFiles);
const text = (name) => readFileSync(join(pageDir, name), 'utf8');
const hash = (content) => `'sha256-${createHash('sha256').update(content, 'utf8').digest('base64')}'`;

const style = text('style.css');
const start = text('start.js');
// The page's modules, each after those it imports, joined into one script.
const app = joinModules(pageDir, ['language.js', 'words.js', 'parts.js', 'sheetview.js', 'planview.js', 'listpanel.js', 'notes.js', 'app.js']);
const core = readFileSync(coreFile, 'utf8');
// The WebAssembly rides along as a data block, which no browser runs,
// gzipped (start.js unpacks it with the browser's DecompressionStream).
// zopfli's deflate is some 8 KB smaller than zlib's best, 10 KB of the
// page in base64, and any gzip reader unpacks it.
const wasmFile = coreFile.replace(/\.js$/, '.wasm');
const wasm = readFileSync(wasmFile);
const packed = execFileSync(process.env.ZOPFLI || 'zopfli', ['-c', wasmFile], { maxBuffer: 1 << 26 })
  .toString('base64');
// Every script minified as a classic script: its top-level names, which the
// others use (VexloCore, the page's start), stay as they are.
const small = async (code) => {
  const out = await minify(code, { compress: { passes: 2 }, mangle: true, format: { comments: false } });
  if (out.code === undefined) throw new Error('a script did not minify');
  return out.code;
};
const [startSmall, coreSmall, appSmall] = await Promise.all([start, core, app].map(small));
const scripts = [['start', startSmall], ['core', coreSmall], ['app', appSmall]];
for (const [name, script] of scripts) {
  if (/<\/script/i.test(script)) throw new Error(`the ${name} script holds </script and cannot be inlined`);
}

// The link sheet shown in the page brings its own style; it is allowed by
// its hash too, taken from a sheet the core writes.
const VexloCore = createRequire(import.meta.url)(resolve(coreFile));
const module = await VexloCore({ wasmBinary: wasm });
const empty = { list: new TextEncoder().encode('name,tx,rx\n'), spacing: 0, ifMHz: 21.4, side: 0, crystal: 0, planned: null };
const sheet = new TextDecoder().decode(module.sheet(empty).bytes);
const sheetStyle = /<style>([\s\S]*?)<\/style>/.exec(sheet)?.[1];
if (sheetStyle === undefined) throw new Error('the link sheet has no style to allow');

// The choices and the link boxes, from the same tables as the window's: the
// spacing and crystal items as the core has them, A5..A0 and N9..N0 in board
// order. They are in the page from the start, as the window's controls are.
const radios = (group, items) => items.map((text, index) =>
  `      <label><input type="radio" name="${group}" value="${index}"${index ? '' : ' checked'}>${text}</label>`).join('\n');
const links = ['A5', 'A4', 'A3', 'A2', 'A1', 'A0', 'N9', 'N8', 'N7', 'N6', 'N5', 'N4', 'N3', 'N2', 'N1', 'N0']
  .map((name) => `      <label><input type="checkbox" aria-label="Link ${name}">${name}</label>`).join('\n');

// The site asks for its manifest, the manifest's icons and its two workers
// (the one that keeps it offline, the one that makes long sheets), from its
// own address, and for nothing else.
const policy = (site) => [
  "default-src 'none'",
  `script-src ${scripts.map(([, script]) => hash(script)).join(' ')} 'wasm-unsafe-eval'`,
  `style-src ${hash(style)} ${hash(sheetStyle)}`,
  site ? "img-src 'self'" : "img-src 'none'",
  "connect-src 'none'",
  ...(site ? ["manifest-src 'self'", "worker-src 'self'"] : []),
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');

// The catalogues' table rides along gzipped too, packed by zopfli as the
// WebAssembly is: with twelve languages it is a good part of the page. Their
// English sources ride along once, beside every language's forms.
const packedTables = new Map();
const packedTable = (table) => {
  const json = JSON.stringify(sharedTable(table));
  if (!packedTables.has(json)) {
    const scratch = mkdtempSync(join(tmpdir(), 'vexlo-catalogues-'));
    const file = join(scratch, 'catalogues.json');
    writeFileSync(file, json);
    packedTables.set(json, execFileSync(process.env.ZOPFLI || 'zopfli', ['-c', file], { maxBuffer: 1 << 26 })
      .toString('base64'));
    rmSync(scratch, { recursive: true });
  }
  return packedTables.get(json);
};
// Replaced by function, so that a $ in a script stays as it is.
const page = (site, table = shipped) => text('index.html')
  .replace('@CATALOGUES@', () => packedTable(table))
  .replace('@POLICY@', () => policy(site))
  .replace('@SITE@', () => (site ? '<link rel="manifest" href="manifest.webmanifest">\n' : ''))
  .replace('@RadioGroup2@', () => radios('RadioGroup2', module.spacingItems()))
  .replace('@RadioGroup1@', () => radios('RadioGroup1', ['Above', 'Below']))
  .replace('@RadioGroup3@', () => radios('RadioGroup3', module.crystalItems()))
  .replace('@LINKS@', () => links)
  .replace('@STYLE@', () => style)
  .replace('@WASM@', () => packed)
  .replace('@START@', () => startSmall)
  .replace('@CORE@', () => coreSmall)
  .replace('@APP@', () => appSmall);
const html = page(false);
writeFileSync(outFile, html);
const tableBytes = packedTable(shipped).length;
console.log(`${outFile}: ${html.length} bytes, of which ${tableBytes} the catalogues of ${Object.keys(shipped).length} languages`);
// The sheet worker is the core's script with the parts it makes and its own
// few lines; the page hands it the compiled WebAssembly.
const sheetWorker = await small([core, joinModules(pageDir, ['parts.js', 'worker.js'])].join('\n'));
if (siteDir) writeSite(siteDir, page(true), iconDir, sheetWorker, shipped);
if (pseudo) {
  const withPseudo = { ...shipped, ...catalogues([pseudo.file]) };
  mkdirSync(pseudo.dir, { recursive: true });
  writeFileSync(join(pseudo.dir, 'vexlo-calculator.html'), page(false, withPseudo));
  if (siteDir) writeSite(join(pseudo.dir, 'site'), page(true, withPseudo), iconDir, sheetWorker, withPseudo);
}
