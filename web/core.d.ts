// SPDX-License-Identifier: MIT
//
// The core (vexlo-core.js and its WebAssembly, from Bindings.cpp,
// ListJobs.cpp and the values of PageTypes.h) as the page's scripts see it,
// for TypeScript to check them against: `tsc -p web` (the web_types test).
// A value object here has exactly the fields its C++ struct registers;
// embind refuses one with a field missing.

declare namespace Vexlo {
  /** A text read as the window reads it: its value, or the error box's words. */
  interface NumberRead { value?: number; error?: string }
  interface NearestChannel { mhz: string; label: string }
  interface Why { reason: string; nearest: NearestChannel[]; facts: string[] }
  /** A report's fields by the names vexlo-links --json gives them. */
  type Fields = Record<string, any>;
  interface Calculation { fields: Fields; approved: boolean; board: boolean[]; explanation: string; why: Why }
  interface Reading { fields: Fields; text: string; rows: [string, string] }

  /** FormQuestion: Calculate TX or RX on figures already read; crystal -1 for none. */
  interface FormQuestion { rx: boolean; mhz: number; spacing: number; ifMHz: number; side: number; crystal: number }
  /** A board's links as sixteen '1' (ON) or '0' in board order, A5..A0 then N9..N0. */
  interface BoardQuestion { pattern: string; spacing: number; rx: boolean; ifMHz: number; side: number }
  /** SheetQuestion: planned is the heading's lines where the list is planned with this IF already. */
  interface SheetQuestion {
    list: Uint8Array; spacing: number; ifMHz: number; side: number; crystal: number; planned: string[] | null;
  }
  interface PlanQuestion { list: Uint8Array; ifMHz: number }
  /** Setting: the spacing, side and crystal items' places in the form. */
  interface Setting { spacing: number; side: number; crystal: number }
  /** Cards: the next channels' cards, one after another, and where in bytes each ends. */
  interface Cards { bytes: Uint8Array; ends: Uint32Array; done: number }
  interface PlanRow {
    spacing: number; side: number; fittable: boolean; approved: number; sides: number; refused: number;
    crystals: string[];
    /** The table's cells as the core words them: spacing, oscillator, sides set, crystals, refused. */
    cells: [string, string, string, string, string];
  }
  interface Plan {
    headline: string[];
    /** "Still refused at 5 kHz, oscillator above, crystal 5.12MHz:", or "" where the best setting sets every side. */
    refusedHeading: string;
    refused: string[];
    /** "and 3,980 more; --format csv or json lists them all", or "". */
    more: string;
    everySide: boolean;
    best: Setting | null;
    rows: PlanRow[];
    sheetLines: string[];
  }

  interface Entries { tx: string; rx: string; ifText: string; side: number; spacing: number }
  interface NotesQuestion {
    answer: { rx: boolean; entries: Entries; links: string; approved: boolean };
    now: Entries; ticks: string; reading: boolean; board?: string; boardRx?: boolean;
  }
  interface Notes { workedOutFor: string; entries: string; ticks: string; fromBoard: string; boardSide: string; readTicks: string }

  interface SheetAbout { error?: string; channels?: number; errors?: number; summary?: string }
  interface Deletable { delete(): void }
  interface SheetJob extends Deletable {
    read(bytes: number): boolean; readDone(): number; readSize(): number;
    about(): SheetAbout; head(): Uint8Array; next(count: number): Cards; done(): number; tail(): Uint8Array;
    plan(count: number): boolean; planned(): number; planTotal(): number; plannedHead(): Uint8Array;
  }
  interface PlanJob extends Deletable {
    read(bytes: number): boolean; readDone(): number; readSize(): number;
    about(): { total: number; error?: string }; step(count: number): boolean; done(): number;
    /** The plan, with at most twenty of the sides its best setting leaves refused. */
    result(): Plan;
  }

  /** One sentence of a language's table: forms has one text for a plain sentence. */
  interface CatalogueEntry { context: string; source: string; forms: string[] }
  /**
   * The page's catalogues: the English sources once, each a source or
   * [context, source]; and keyed by language code, each language's own name
   * and its forms in the sources' order (a plural's as an array, null where
   * it has none).
   */
  interface Catalogues {
    sources: Array<string | [string, string]>;
    languages: Record<string, { name: string; forms: Array<string | string[] | null> }>;
  }

  interface Core {
    setDecimalSeparator(separator: string): void;
    /** Every sentence the core says from now on in this language; "en" with none for English. */
    setCatalogue(code: string, entries: CatalogueEntry[]): void;
    /** Which of a sentence's forms the language takes for the count n. */
    pluralForm(code: string, n: number): number;
    readNumber(text: string): NumberRead;
    localNumberText(stored: string): string;
    writeNumber(value: number): string;
    localOscillator(rx: number, ifMHz: number, side: number): number;
    spacingSupported(crystal: number, spacing: number): boolean;
    calculate(question: FormQuestion): Calculation;
    decode(question: BoardQuestion): Reading;
    answerNotes(question: NotesQuestion): Notes;
    sheet(question: SheetQuestion): SheetAbout & { bytes?: Uint8Array };
    SheetJob: new (question: SheetQuestion) => SheetJob;
    PlanJob: new (question: PlanQuestion) => PlanJob;
    spacingItems(): string[];
    crystalItems(): string[];
    listLimit(): { bytes: number; message: string };
  }

  interface CoreOptions {
    wasmBinary?: Uint8Array;
    /** Hands the core its instance, so that it fetches nothing. */
    instantiateWasm?(imports: WebAssembly.Imports, receive: (instance: WebAssembly.Instance) => void): object;
  }
}

/** The core's own script, before the page's. */
declare function VexloCore(options?: Vexlo.CoreOptions): Promise<Vexlo.Core>;

interface Window {
  /** start.js's: the core's WebAssembly, compiled as soon as it was read. */
  vexloCompiling: Promise<WebAssembly.Module>;
  /** start.js's: the decimal separator of the browser's language. */
  vexloSeparator: string;
  /** start.js's: the page's catalogues, unpacked. */
  vexloCatalogues: Promise<Vexlo.Catalogues>;
  /** The core, for tests and for anyone who wants it at hand. */
  vexlo?: Vexlo.Core;
  /** The finished sheet, for tests. */
  vexloSheet?: Blob | null;
}
