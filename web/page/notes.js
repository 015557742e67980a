// SPDX-License-Identifier: MIT
// @ts-check
// The notes under and above the answer on show: what it was worked out for,
// that the entries or the ticks no longer match it, and what to change on
// the board as read to make it show the answer's links. Every word and
// every decision comes from the core; the page keeps only what the answer
// was worked out from and which ticks were last read as a board.

/**
 * @typedef {{ tx: string, rx: string, ifText: string, side: number, spacing: number }} Entries
 * @typedef {{ rx: boolean, entries: Entries, result: { approved: boolean, board: boolean[] } }} Answer
 * @typedef {{ entries(): Entries, ticks(): boolean[], reading(): boolean, startReading(): void }} NotesForm
 * @typedef {{ workedOutFor: string, entries: string, ticks: string, fromBoard: string, boardSide: string,
 *   readTicks: string }} Notes
 */

/** @param {string} id */
const $ = (id) => /** @type {HTMLElement} */ (document.getElementById(id));
/** @param {boolean[]} board */
const pattern = (board) => board.map((on) => (on ? '1' : '0')).join('');

// A line put in only where its words change, so that a screen reader
// hears a note once as it comes, not again at every key typed.
/** @param {string} id @param {string} text */
function line(id, text) {
  if ($(id).textContent !== text) $(id).textContent = text;
  $(id).hidden = text === '';
}

/** @param {Vexlo.Core} core @param {NotesForm} form */
export function answerNotes(core, form) {
  /** @type {Answer | undefined} the answer on show */
  let current;
  /** @type {{ pattern: string, rx?: boolean } | undefined} the board as read, and the side it was read for */
  let board;

  function refresh() {
    $('AnswerParts').classList.remove('old');
    if (!current) return;
    const notes = core.answerNotes({
      answer: { rx: current.rx, entries: current.entries, links: pattern(current.result.board),
        approved: current.result.approved },
      now: form.entries(),
      ticks: pattern(form.ticks()),
      reading: form.reading(),
      ...(board ? { board: board.pattern } : {}),
      ...(board?.rx !== undefined ? { boardRx: board.rx } : {}),
    });
    line('EntriesNote', notes.entries);
    line('TicksNote', notes.ticks);
    const button = $('ReadTicks');
    button.textContent = notes.readTicks;
    button.hidden = notes.ticks === '';
    $('AnswerParts').classList.toggle('old', notes.entries !== '' || notes.ticks !== '');
    line('WorkedOutFor', notes.workedOutFor);
    line('BoardSide', notes.boardSide);
    line('FromBoard', notes.fromBoard);
  }

  // The ticks as they stand are the board as read while "Read a board"
  // is on; a command drawing its links meanwhile reads no board.
  function read() {
    if (form.reading()) board = { pattern: pattern(form.ticks()), ...(current ? { rx: current.rx } : {}) };
    refresh();
  }

  $('Links').addEventListener('change', read);
  $('ReadBoard').addEventListener('change', read);
  for (const id of ['Edit1', 'Edit2', 'Edit3']) $(id).addEventListener('input', refresh);
  for (const id of ['RadioGroup1', 'RadioGroup2', 'RadioGroup3']) $(id).addEventListener('change', refresh);
  $('ReadTicks').addEventListener('click', () => form.startReading());

  return {
    /** The answer now on show, or none. @param {Answer | undefined} answer */
    show(answer) {
      current = answer;
      refresh();
    },
  };
}

