#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What a screen reader hears of the running calculator, read from the
accessibility bus (AT-SPI) as Orca reads it: node names and texts, states,
and the events that announce a change.

usage: heard.py SCENARIO [ARGS...]
  refusal         a refused TX: its reason, figures and nearest channels
  focus           Space on a nearest button (sent with xdotool): where the
                  keyboard lands
  board           a board read back from the link boxes
  old-answer      an RX answer's "Worked out for" line, the note that the
                  entries have changed and that a link was ticked by hand,
                  each announced, and the ticks read as a board
  sheet-disabled  the sheet window's Save, Print and Print preview while
                  the IF is no number
  long-list LIST  a long list's sheet: its first and last cards
  plan LIST       a list's plan in its sheet window: the headline, and
                  "Use this setting" moving the form's choices; the
                  heading's count and the note that the list is not UTF-8
                  each heard once
  plan-refused LIST  the plan bar naming the sides its setting still
                  refuses, once
  tx-box TEXT     the TX box reads TEXT
  markup-name NAME  the box for a file NAME that is no list, NAME looking
                  like markup: its name read as written
  wayland LIST    start-up, a calculation and the list's sheet, with no X
Exits 1 with what was heard when it is not what was expected."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APP = "VexloCalculator"


def fail(why, heard=None):
    print("FAIL:", why)
    if heard is not None:
        print("heard:", heard)
    sys.exit(1)


def waited(what, find, timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        try:
            found = find()
        except Exception:  # a node that went while it was read
            found = None
        if found:
            return found
        time.sleep(0.1)
    fail("waited in vain for " + what)


def app():
    def find():
        for a in pyatspi.Registry.getDesktop(0):
            if a is not None and a.name == APP:
                return a
        return None
    return waited("the program on the accessibility bus", find)


def nodes(root):
    yield root
    for child in root:
        if child is not None:
            yield from nodes(child)


def node(root, role, name):
    return waited(f"a {role} named {name!r}",
                  lambda: next((n for n in nodes(root) if n.getRoleName() == role and n.name == name), None))


def showing(n):
    return n.getState().contains(pyatspi.STATE_SHOWING)


def heard(region):
    """What a screen reader reads of a region: the names of its shown nodes."""
    return [n.name for n in nodes(region) if n is not region and showing(n) and n.name]


def press(n):
    n.queryAction().doAction(0)


def type_into(n, text):
    n.queryEditableText().setTextContents(text)


def text_of(n):
    return n.queryText().getText(0, -1)


def frame(root, name):
    return node(root, "frame", name)


def expect_in(needles, haystack):
    joined = "\n".join(haystack)
    for needle in needles:
        if needle not in joined:
            fail(f"{needle!r} not heard", joined)


def announced(action, kinds=("object:property-change:accessible-name", "object:text-changed")):
    """The names of the nodes whose change the bus announced while action ran."""
    names = []

    def listen(event):
        names.append(event.source.name if event.source else "")
    for kind in kinds:
        pyatspi.Registry.registerEventListener(listen, kind)
    GLib.timeout_add(100, lambda: action() and False)
    GLib.timeout_add(1500, lambda: pyatspi.Registry.stop() and False)
    pyatspi.Registry.start()
    for kind in kinds:
        pyatspi.Registry.deregisterEventListener(listen, kind)
    return names


def refuse_147_352(program):
    main = frame(program, "Vexlo by Ondrel")
    type_into(node(main, "text", "TX frequency (MHz)"), "147.352")
    return main, lambda: press(node(main, "push button", "Calculate TX"))


def explanation(main):
    return node(main, "panel", "Explanation")


REASON = ("TX not available: 147.352 MHz is off the 5 kHz channel grid: "
          "2000 Hz above the channel at 147.35 MHz")


def scenario_refusal(program):
    main, calculate = refuse_147_352(program)
    names = announced(calculate)
    region = explanation(main)
    said = waited("the reason", lambda: [h for h in heard(region) if h.startswith("TX not available")] and heard(region))
    expect_in([REASON, "Nearest below: 147.35 MHz", "Nearest above: 147.355 MHz", "Spacings that work: none",
               "Crystals for 5 kHz: 5.12MHz"], said)
    if not any(n.startswith("TX not available: ") for n in names):
        fail("the new reason was not announced", names)
    print("heard:", *said, sep="\n  ")


def scenario_focus(program):
    main, calculate = refuse_147_352(program)
    calculate()
    button = node(explanation(main), "push button", "Nearest above: 147.355 MHz")
    button.queryComponent().grabFocus()
    waited("the keyboard on the nearest button", lambda: button.getState().contains(pyatspi.STATE_FOCUSED))
    subprocess.run(["xdotool", "key", "space"], check=True)
    focused = waited("a focused node", lambda: next(
        (n for n in nodes(main) if n.getState().contains(pyatspi.STATE_FOCUSED) and n.name.startswith("TX approved")),
        None))
    print("focus after the nearest button:", focused.getRoleName(), repr(focused.name))


def scenario_board(program):
    main = frame(program, "Vexlo by Ondrel")
    press(node(main, "push button", "Calculate TX"))
    press(node(main, "check box", "Read a board"))
    region = node(main, "panel", "Board reading")
    # The press reaches the form over the bus in its own time: the reading
    # of the links Calculate TX ticked, not of the form before it, read once
    # so that what is checked is what is kept.
    def reading():
        said = heard(region) if showing(region) else []
        return said if any("147.35 MHz" in h for h in said) else None
    said = waited("a board reading", reading)
    # 147.35 MHz: 29470 channels of 5 kHz; the RX the same links give, with
    # the oscillator 21.4 MHz above, is 125.95 MHz.
    expect_in(["147.35 MHz (147350000 Hz)", "RX frequency"], said)
    names = announced(lambda: press(node(main, "check box", "Link A5")))
    if not any("MHz" in n for n in names):
        fail("the new reading was not announced", names)
    print("heard:", *heard(region), sep="\n  ")


WORKED_OUT_FOR = "Worked out for RX 147.95 MHz, IF 21.4 MHz, oscillator above, 5 kHz spacing."
ENTRIES_CHANGED = "The entries have changed since this answer: press Calculate RX to work it out again."
TICKED = "The ticks no longer show this answer: A3 ticked by hand."


def scenario_old_answer(program):
    main = frame(program, "Vexlo by Ondrel")
    press(node(main, "push button", "Calculate RX"))
    region = explanation(main)
    waited("what the answer was worked out for", lambda: WORKED_OUT_FOR in heard(region))
    names = announced(lambda: press(node(main, "radio button", "Below")))
    if ENTRIES_CHANGED not in names:
        fail("the note on the entries was not announced", names)
    waited("the note on the entries", lambda: ENTRIES_CHANGED in heard(region))
    # The old answer is still there to read, under its note.
    expect_in(["RX approved: divide ratio 33870", WORKED_OUT_FOR], heard(region))
    names = announced(lambda: press(node(main, "check box", "Link A3")))
    if TICKED not in names:
        fail("the note on the ticks was not announced", names)
    # RX 147.95 MHz above: A5 A4 A0 N8 N7 N6 N5 N3 N2 N1, and A3 by hand.
    press(node(region, "push button", "Read these ticks as a board"))
    said = waited("the changes from the board", lambda: [h for h in heard(region) if h.startswith("From the board")]
                  and heard(region))
    expect_in(["From the board as read: make A3 OFF (1 change)."], said)
    if TICKED in said:
        fail("the note on the ticks stayed while the board is read", said)
    print("heard:", *said, sep="\n  ")


def scenario_sheet_disabled(program, list_name):
    main = frame(program, "Vexlo by Ondrel")
    sheet = frame(program, "Link sheet \u2014 " + list_name)
    # From the keyboard: the error box the form opens for a wrong IF would
    # hold up a reply over the bus.
    entry = node(main, "text", "IF freq (MHz)")
    entry.queryComponent().grabFocus()
    waited("the keyboard in the IF box", lambda: entry.getState().contains(pyatspi.STATE_FOCUSED))
    subprocess.run(["xdotool", "key", "ctrl+a", "type", "a"], check=True)
    # The form says so in its error box; the sheet follows once it is closed.
    box = waited("the error box", lambda: next((n for n in nodes(program) if n.getRoleName() in ("alert", "dialog")),
                                               None))
    expect_in(["'a' is not a valid floating point value"], heard(box))
    press(node(box, "push button", "OK"))
    actions = [n for n in nodes(sheet) if n.getRoleName() in ("push button", "menu item")
               and n.name.rstrip("\u2026.") in ("Print", "Print preview", "Save")]
    if len(actions) < 3:
        fail("the sheet's actions were not found", [n.name for n in nodes(sheet)])
    waited("the actions disabled", lambda: all(not n.getState().contains(pyatspi.STATE_ENABLED) for n in actions))
    status = [n.name for n in nodes(sheet) if n.getRoleName() == "label" and "IF" in n.name]
    if not status:
        fail("the status line does not say why", heard(sheet))
    print("disabled:", sorted({n.name for n in actions}), "status:", status[0])


def scenario_long_list(program, list_name, channels):
    """The first and the last card of a long list, read as a screen reader
    reads a table's cells: by row, without walking every one."""
    # Read in the background, beside the list's plan: a sanitized build
    # takes minutes over it.
    patience = 240
    sheet = frame(program, "Link sheet \u2014 " + list_name)
    cards = waited("the cards", lambda: next((n for n in nodes(sheet) if n.name == "Link sheet"), None), patience)
    table = cards.queryTable()
    rows = waited(f"{channels} rows", lambda: table.nRows == int(channels) and table.nRows, patience)
    first = waited("the first card", lambda: table.getAccessibleAt(0, 0).name, patience)
    last = waited("the last card", lambda: table.getAccessibleAt(rows - 1, 0).name, patience)
    if not first.startswith("Ch0 line 2\n") or not last.startswith(f"Ch{rows - 1} line {rows + 1}\n"):
        fail("the first and last cards were not heard", [first, last])
    print(f"{rows} cards; the first:", first.split("\n")[0], "; the last:", last.split("\n")[0])


def checked(n):
    return n.getState().contains(pyatspi.STATE_CHECKED)


def scenario_plan(program, list_name):
    """Channels on the 12.5 kHz grid, off the 5 kHz one (145.6125 MHz:
    11649 x 12.5 kHz; its oscillator 21.4 MHz above, 167.0125 MHz: 13361
    x 12.5 kHz). The headline names the setting; its button clicks the
    form's 12.5 kHz and 12.8MHz, and the advisory and the sheet follow."""
    main = frame(program, "Vexlo by Ondrel")
    sheet = frame(program, "Link sheet \u2014 " + list_name)
    every = ("Every channel can be set with: 12.5 kHz, oscillator above, crystal 12.8MHz; "
             "12.5 kHz, oscillator below, crystal 12.8MHz")
    headline = waited("the headline", lambda: next((n for n in nodes(sheet) if n.name.startswith(every)), None))
    use = node(sheet, "push button", "Use this setting")
    waited("the button enabled", lambda: use.getState().contains(pyatspi.STATE_ENABLED))
    spacing = node(main, "radio button", "12.5")
    crystal = node(main, "radio button", "12.8MHz")
    if checked(spacing) or checked(crystal):
        fail("12.5 kHz or 12.8MHz chosen before the button", [spacing.name, crystal.name])
    press(use)
    waited("12.5 kHz and 12.8MHz chosen", lambda: checked(spacing) and checked(crystal))
    waited("the advisory", lambda: any(n.name == "Spacing OK" and showing(n) for n in nodes(main)))
    waited("the sheet at 12.5 kHz", lambda: any("12.5 kHz spacing" in n.name for n in nodes(sheet)))
    # Under the heading once each, and not again in the status line: the
    # count, every side refused at 5 kHz (145.6125 MHz is 2500 Hz over a 5
    # kHz channel, 167.0125 MHz too), then every side set at 12.5 kHz; and
    # the note on a name in Windows-1252.
    heard_once(sheet, "2 channels: every side can be set", "2 channels")
    heard_once(sheet, "Note: the list is not UTF-8: read as Windows-1252 text", "not UTF-8")
    print("heard:", headline.name, "then the form at 12.5 kHz with 12.8MHz, Spacing OK",
          "2 channels: every side can be set", sep="\n  ")


def heard_once(region, name, part):
    """name is heard, and nothing else in region says part."""
    waited(repr(name), lambda: any(n.name == name for n in nodes(region)))
    saying = [n.name for n in nodes(region) if part in n.name]
    if saying != [name]:
        fail(f"{part!r} heard other than once, as {name!r}", saying)


def scenario_plan_refused(program, list_name):
    """145.50625 MHz is on the 6.25 kHz grid alone, which no crystal
    supports: the most a crystal's spacing sets is none, at 5 kHz above,
    where 145.50625 MHz and its oscillator 166.90625 MHz are each 1250 Hz
    over a channel. The plan bar names both sides, once."""
    sheet = frame(program, "Link sheet \u2014 " + list_name)
    headline = ("No setting sets every channel. The most is 0 of 2 sides, with 5 kHz, oscillator above, "
                "crystal 5.12MHz.")
    waited("the headline", lambda: any(n.name.startswith(headline) for n in nodes(sheet)))
    refused = ("Still refused at 5 kHz, oscillator above, crystal 5.12MHz:\n"
               "line 2, G, RX: oscillator off the 5 kHz grid by 1250 Hz\n"
               "line 2, G, TX: off the 5 kHz grid by 1250 Hz")
    heard_once(sheet, refused, "line 2, G")
    if any("Still refused" in n.name for n in nodes(sheet) if n.name.startswith(headline)):
        fail("the headline holds the refused sides too", [n.name for n in nodes(sheet)])
    print("heard:", refused, sep="\n  ")


def scenario_tx_box(program, expected):
    entry = node(frame(program, "Vexlo by Ondrel"), "text", "TX frequency (MHz)")
    waited(f"the TX box to read {expected!r}", lambda: text_of(entry) == expected)
    print("the TX box reads", expected)


def scenario_markup_name(program, name):
    """A name such as <b>BOLD<font ...>BIG.csv, drawn as markup, would be
    read as "BOLDBIG.csv"; shown as written, it is read as written."""
    said = name + ": not a channel list: "
    box = waited("the box for " + repr(name),
                 lambda: next((n for n in nodes(program) if n.getRoleName() in ("alert", "dialog")), None))
    read = heard(box)
    if not any(line.startswith(said) for line in read):
        fail(repr(said) + " not heard", "\n".join(read))
    print("heard:", next(line for line in read if line.startswith(said)))
    press(node(box, "push button", "OK"))


def scenario_wayland(program, list_name):
    main, calculate = refuse_147_352(program)
    calculate()
    waited("the refusal", lambda: any(showing(n) for n in nodes(main) if n.name == "TX not available"))
    node(main, "menu bar", "")
    node(main, "frame", "Explanation and board")
    frame(program, "Link sheet \u2014 " + list_name)
    print("started, calculated and opened", list_name)


def main():
    scenario = sys.argv[1].replace("-", "_")
    globals()["scenario_" + scenario](app(), *sys.argv[2:])


if __name__ == "__main__":
    main()
