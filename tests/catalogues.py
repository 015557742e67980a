#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Every shipped catalogue, read back as gettext reads it (Python's own
gettext module on the compiled .mo files):

- each translation has the placeholders of its source, %1..%9 and %n, in
  every plural form (a form may leave %n out only where the language's form
  is for one thing alone: none of ours do);
- each language's glossary of the trade's terms is used: wherever a source
  sentence says a term, its translation says the glossary's word for it.

    tests/catalogues.py LOCALE_DIR PO_DIR
"""
import gettext
import pathlib
import re
import sys

# The trade's terms every glossary gives, as the sources say them; a term
# with "|" is a word said alone with that context (msgctxt|msgid).
TERMS = [
    "link", "divider", "channel spacing", "oscillator side|above",
    "oscillator side|below", "crystal", "local oscillator", "IF",
    "approved", "not available", "board", "Read a board", "link sheet", "plan",
]
PLACEHOLDER = re.compile(r"%(?:[1-9]|n)")


def catalogue(locale, lang):
    with open(locale / lang / "LC_MESSAGES" / "vexlo-calculator.mo", "rb") as f:
        return gettext.GNUTranslations(f)._catalog


def sentences(cat):
    """(context, source, plural source, [forms]) for each sentence."""
    grouped = {}
    for key, text in cat.items():
        if isinstance(key, tuple):
            source, form = key
            grouped.setdefault(source, {})[form] = text
        elif key:
            grouped.setdefault(key, {})[0] = text
    for source, forms in grouped.items():
        context, _, msgid = source.rpartition("\x04")
        yield context, msgid, [forms[i] for i in sorted(forms)]


def glossary(po, lang):
    words = {}
    path = po / "glossary" / f"{lang}.tsv"
    for line in path.read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        term, renderings = line.split("\t")[:2]
        words[term] = [r.strip() for r in renderings.split("|") if r.strip()]
    return words


def term_in(term, msgid):
    flags = 0 if term.isupper() else re.IGNORECASE
    # "links" says "link" too.
    return re.search(r"(?<![A-Za-z])" + re.escape(term) + r"(?:s|es)?(?![A-Za-z])", msgid, flags)


def check(locale, po, lang):
    faults = []
    cat = catalogue(locale, lang)
    words = glossary(po, lang)
    for term in TERMS:
        if term not in words:
            faults.append(f"{lang}: the glossary gives no word for '{term}'")
    for context, msgid, forms in sentences(cat):
        wanted = sorted(set(PLACEHOLDER.findall(msgid)))
        for form in forms:
            if sorted(set(PLACEHOLDER.findall(form))) != wanted:
                faults.append(f"{lang}: '{msgid}' has {wanted}, its translation '{form}' has "
                              f"{sorted(set(PLACEHOLDER.findall(form)))}")
        for term, renderings in words.items():
            said = False
            if "|" in term:
                said = term == f"{context}|{msgid}"
            else:
                said = bool(term_in(term, msgid))
            if said and not all(any(r.lower() in form.lower() for r in renderings) for form in forms):
                faults.append(f"{lang}: '{msgid}' says '{term}', its translation '{forms[0]}' "
                              f"says none of {renderings}")
    return faults


def main():
    locale, po = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    langs = [w for line in (po / "LINGUAS").read_text().splitlines()
             if not line.startswith("#") for w in line.split()]
    faults = []
    for lang in langs:
        faults += check(locale, po, lang)
    for fault in faults:
        print(fault)
    print(f"{len(langs)} languages checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
