// SPDX-License-Identifier: MIT
// @ts-check
// A list's link sheet worked out and shown without holding the page up.
//
// Served as a site, the sheet is made in a worker (sheet-worker.js, from
// the site's own address), which the page hands the core's compiled
// WebAssembly. The single file opened from disk may start no worker of its
// own, so there the same parts are made on the page's thread, one part a
// task, with the page free to answer between them.
//
// The preview shows the first cards as soon as they are made, and a line
// of progress with a Cancel button once the work has taken longer than a
// moment. It holds the cards of the first few thousand channels, and takes
// in more as it is scrolled to its end, so that a list of 100,000 channels
// does not lay out 25,000 pages in the page; printing takes them all in.

import { coreEntries, countText, fill, languageCode, tr, trn } from './language.js';
import { planParts, sheetParts } from './parts.js';

/**
 * @typedef {import('./parts.js').SheetPart} SheetPart
 * @typedef {import('./parts.js').SheetQuestion} SheetQuestion
 * @typedef {{ frame(): HTMLIFrameElement, hideFrame(): void, status: HTMLElement, progress: HTMLElement,
 *   bar: HTMLProgressElement, count: HTMLElement }} SheetView
 * @typedef {{ blob: Blob, channels: number }} Finished
 */

// Cards put in the preview at once; more come as it is scrolled.
const shownAtOnce = 2000;
const takenOnScroll = 500;
// Work that is over within this shows no progress, and a sheet made
// within it is shown whole at once.
const moment = 250;
// A sheet of up to this many channels is shown whole in one go.
const shortSheet = 400;
// The preview takes in at most this many cards a task, a part of the
// core's split where needed, so that no task lays out more than a few
// pages' worth.
const cardsATask = 100;

const useWorker = () => location.protocol.startsWith('http') && !!document.querySelector('link[rel="manifest"]')
  && typeof Worker === 'function';

// The site keeps a worker started, with the core instantiated in it from
// the page's compiled module, so that a list's sheet waits for nothing
// but the list. One that fails to start is not taken.
/** @type {{ worker: Worker, failed: boolean } | null} */
let started = null;
/** @param {WebAssembly.Module} module */
function startWorker(module) {
  const next = { worker: new Worker('sheet-worker.js'), failed: false };
  next.worker.onerror = (event) => {
    event.preventDefault();
    next.failed = true;
  };
  next.worker.postMessage({ module });
  return next;
}
/** @param {Promise<WebAssembly.Module>} compiled */
export function warmSheets(compiled) {
  if (!useWorker()) return;
  compiled.then((module) => {
    try {
      started ??= startWorker(module);
    } catch {
      // No worker here: each sheet finds that out for itself.
    }
  });
}
// A started worker, and another started for the next sheet.
/** @param {WebAssembly.Module} module */
function takeWorker(module) {
  const taken = started && !started.failed ? started : startWorker(module);
  if (taken === started) started = null;
  else started?.worker.terminate();
  started = startWorker(module);
  return taken;
}

/**
 * The parts of a sheet to onPart, in the site's worker or on this thread;
 * returns the means to stop.
 * @param {Vexlo.Core} core @param {Promise<WebAssembly.Module>} compiled
 * @param {SheetQuestion | Vexlo.PlanQuestion} question a PlanQuestion where plan is true
 * @param {(part: SheetPart) => void} onPart @param {boolean} plan the list's plan rather than its sheet
 */
export function makeParts(core, compiled, question, onPart, plan = false) {
  let stopped = false;
  /** @type {Worker | null} */
  let worker = null;
  // Where the sheet was made, for anyone who wants to know: "worker" or
  // "page".
  const madeIn = (/** @type {string} */ where) => { document.documentElement.dataset.sheetMadeIn = where; };
  const here = () => {
    madeIn('page');
    const parts = plan ? planParts(core, /** @type {Vexlo.PlanQuestion} */ (question))
      : sheetParts(core, /** @type {SheetQuestion} */ (question));
    const step = () => {
      if (stopped) { parts.return(undefined); return; }
      const next = parts.next();
      if (next.done) return;
      onPart(next.value);
      setTimeout(step, 0);
    };
    step();
  };
  if (useWorker()) {
    compiled.then((module) => {
      if (stopped) return;
      let heard = false;
      /** @type {{ worker: Worker, failed: boolean }} */
      let taken;
      try {
        taken = takeWorker(module);
      } catch {
        here();
        return;
      }
      worker = taken.worker;
      worker.onmessage = ({ data }) => {
        if (!heard) madeIn('worker');
        heard = true;
        if (data.failed !== undefined) onPart({ error: data.failed });
        else onPart(data);
      };
      // A worker that cannot start (a policy, a host without the file):
      // the sheet is made here after all.
      worker.onerror = (event) => {
        event.preventDefault();
        worker?.terminate();
        if (!heard && !stopped) here();
      };
      if (taken.failed) {
        worker.terminate();
        here();
        return;
      }
      // The worker's core speaks the page's language and writes its numbers.
      worker.postMessage({ question, plan,
        language: { code: languageCode(), entries: coreEntries(), separator: window.vexloSeparator } });
    });
  } else {
    setTimeout(here, 0);
  }
  return { stop() { stopped = true; worker?.terminate(); } };
}

/**
 * Works out and shows a sheet; onDone gets the whole sheet's bytes, or
 * null where there is no sheet. onRead is told once the list is read, for
 * other work on the list to wait for it where the page's own thread reads
 * it (at once where a worker does). Returns the means to cancel it.
 * @param {Vexlo.Core} core @param {Promise<WebAssembly.Module>} compiled @param {SheetQuestion} question
 * @param {SheetView} view @param {(finished: Finished | null) => void} onDone @param {() => void} onRead
 */
export function showSheet(core, compiled, question, view, onDone, onRead = () => {}) {
  let read = useWorker();
  if (read) onRead();
  const listRead = () => {
    if (!read) onRead();
    read = true;
  };
  const started = performance.now();
  // The sheet to save: its head, then each part of cards as a Blob of its
  // own as it comes, so that the whole sheet is a Blob of Blobs at the
  // end; a Blob of a hundred megabytes of parts at once held the page up
  // for a quarter of a second.
  /** @type {(Uint8Array | Blob)[]} */
  const bytes = [];
  // Each part holds whole cards, so each is decoded on its own.
  const decoder = new TextDecoder();
  /** @type {Uint8Array[]} the cards made but not yet in the preview, a piece a card */
  const waiting = [];
  let head = '';
  let tail = '';
  let channels = 0;
  let done = 0;
  let inPreview = 0;
  let finished = false;
  /** @type {Promise<Document> | null} the preview's document, once it is loading */
  let preview = null;
  /** @type {number | null} how far the heading's plan has come, in per cent, once the cards are made */
  let planning = null;
  // How far the list is read, in per cent, until its head says how many
  // channels it holds.
  let reading = 0;
  let headed = false;
  const counted = () => {
    // TRANSLATORS: %1 is how much of the list is read, in per cent.
    view.count.textContent = !headed ? fill(tr('Reading the list\u2026 %1%'), String(reading))
      : planning === null
        // TRANSLATORS: %1 the channels worked out so far, %n the list's channels.
        ? fill(trn('Worked out %1 of %n channel', 'Worked out %1 of %n channels', channels), countText(done))
          .replace('%n', countText(channels))
        // TRANSLATORS: %1 is how much of the heading's plan is made, in per cent.
        : fill(trn('Worked out %n channel; planning the heading\u2026 %1%',
          'Worked out %n channels; planning the heading\u2026 %1%', channels), String(planning))
          .replace('%n', countText(channels));
  };
  const progressTimer = setTimeout(() => {
    if (finished) return;
    counted();
    view.progress.hidden = false;
  }, moment);
  // The progress line goes, and leaves no count behind on the page.
  const progressDone = () => {
    view.progress.hidden = true;
    view.count.textContent = '';
  };
  const firstTimer = setTimeout(() => { if (!preview && done > 0) showFirst(); }, moment);

  const text = (/** @type {Uint8Array | undefined} */ part) => (part ? decoder.decode(part) : '');
  // The next waiting cards for the preview, at most cardsATask of them
  // unless all are wanted.
  const nextCards = (/** @type {boolean} */ all) => {
    const taken = all ? waiting.splice(0) : waiting.splice(0, cardsATask);
    return { cards: taken.map(text).join(''), count: taken.length };
  };
  const stopTimers = () => { clearTimeout(progressTimer); clearTimeout(firstTimer); };

  // The sheet into a fresh preview: a short sheet whole, as it is saved;
  // a long one with its first cards only, and the rest follow once the
  // preview has loaded and been told to lay out only the cards in view.
  function showFirst() {
    const frame = view.frame();
    frame.hidden = false;
    const whole = finished && done <= shortSheet;
    const first = whole ? nextCards(true).cards + tail : `${nextCards(false).cards}</body>\n</html>\n`;
    if (whole) tail = '';
    inPreview = done - waiting.length;
    preview = new Promise((resolve) => frame.addEventListener('load', () => {
      const document = /** @type {Document} */ (frame.contentDocument);
      // Not part of the sheet, which prints as it is: on screen a long
      // sheet's card out of view is not laid out, so that thousands of
      // them cost little. A short sheet is shown as it is saved.
      if (!whole) {
        document.styleSheets[0]?.insertRule(
          '@media screen { .channel { content-visibility: auto; contain-intrinsic-size: auto 54mm; } }',
          document.styleSheets[0].cssRules.length);
      }
      frame.contentWindow?.addEventListener('scroll', () => { void takeMore(false); });
      resolve(document);
    }, { once: true }));
    frame.srcdoc = head + first;
    void takeMore(false);
  }

  // Cards into the preview while it holds few, or as many as asked when
  // it is scrolled to its end; all of them to print. The tail goes in
  // after the last card.
  async function takeMore(/** @type {boolean} */ all) {
    if (!preview) return;
    const document = await preview;
    const window = /** @type {Window} */ (document.defaultView);
    const nearEnd = window.scrollY + window.innerHeight > document.documentElement.scrollHeight - 2 * window.innerHeight;
    const room = all ? Infinity : Math.max(shownAtOnce - inPreview, nearEnd ? takenOnScroll : 0);
    if (room > 0 && waiting.length) {
      // A few cards a task, so that the page answers in between; to
      // print, all at once.
      let html = '';
      do {
        const { cards, count } = nextCards(all);
        html += cards;
        inPreview += count;
      } while (all && waiting.length);
      document.body.insertAdjacentHTML('beforeend', html);
      if (!all && waiting.length) setTimeout(() => { void takeMore(false); }, 0);
    }
    if (finished && !waiting.length && tail) {
      document.body.insertAdjacentHTML('beforeend', tail);
      tail = '';
    }
  }
  const run = makeParts(core, compiled, question, (part) => {
    if (part.error !== undefined) {
      stopTimers();
      finished = true;
      progressDone();
      view.hideFrame();
      view.status.textContent = fill(tr('Not a channel list: %1'), part.error);
      onDone(null);
      listRead();
      return;
    }
    if (part.reading !== undefined) {
      reading = Math.floor((100 * part.reading) / Math.max(part.readSize ?? 1, 1));
      if (!view.progress.hidden) counted();
    }
    if (part.head) {
      headed = true;
      channels = part.channels ?? 0;
      bytes.push(part.head);
      head = text(part.head);
      view.bar.max = Math.max(channels, 1);
      view.status.textContent = part.summary ?? '';
      listRead();
    }
    if (part.cards) {
      const now = part.done ?? 0;
      bytes.push(new Blob(part.cards));
      waiting.push(...part.cards);
      done = now;
      view.bar.value = done;
      if (!view.progress.hidden) counted();
      if (!preview && performance.now() - started > moment) showFirst();
      else void takeMore(false);
    }
    if (part.planned !== undefined) {
      planning = Math.floor((100 * part.planned) / Math.max(part.planTotal ?? 1, 1));
      if (!view.progress.hidden) counted();
    }
    // The saved sheet begins with the head that carries the plan; a
    // preview already shown takes its heading.
    if (part.plannedHead) {
      bytes[0] = part.plannedHead;
      head = text(part.plannedHead);
      if (preview) {
        const planned = new DOMParser().parseFromString(head, 'text/html').querySelector('header');
        void preview.then((document) => {
          const shown = document.querySelector('header');
          if (planned && shown) shown.replaceWith(document.importNode(planned, true));
        });
      }
    }
    if (part.tail) {
      finished = true;
      stopTimers();
      bytes.push(part.tail);
      tail = text(part.tail);
      progressDone();
      if (!preview) showFirst();
      else void takeMore(false);
      onDone({ blob: new Blob(bytes, { type: 'text/html' }), channels });
    }
  });

  return {
    cancel() {
      if (finished) return;
      finished = true;
      stopTimers();
      run.stop();
      progressDone();
      view.hideFrame();
      // TRANSLATORS: %1 the channels worked out before Cancel was pressed, %n the list's channels.
      view.status.textContent = fill(trn('Cancelled: %1 of %n channel was worked out, and no sheet was made.',
        'Cancelled: %1 of %n channels were worked out, and no sheet was made.', channels), countText(done))
        .replace('%n', countText(channels));
      onDone(null);
    },
    // Every card into the preview, to print.
    whole: () => takeMore(true),
  };
}
