#!/usr/bin/env python3
"""Every Russian text of the desktop program has its English translation.

1. lupdate collects the texts of src/ui (and src/report, where it exists) into a temporary
   catalog; each of them must have a finished English translation in one of
   translations/zorvex_prog_en*.ts, with the same %1, %2 ... place holders.
2. A Cyrillic string literal in those folders that is not the argument of a translation call
   (tr, QCoreApplication::translate, QT_TRANSLATE_NOOP ...) is a text nobody can translate:
   wrap it. A literal that is data, not a text, carries the marker "notr:" and the reason in
   a comment on its line (or the line above).

   Two catalogs must not translate the same text differently.

Usage: translation_check.py SOURCE_DIR LUPDATE [--awaiting FILE ...]
Files after --awaiting (paths under SOURCE_DIR) hold texts whose translations are not in this
tree yet: their missing translations are listed but not counted, and a listed file with nothing
missing is an error (the list must shrink as the translations arrive).
"""

import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

CYRILLIC = re.compile("[\u0400-\u04ff]")
PLACE_HOLDER = re.compile(r"%(?:L?\d+|n)")
# The calls whose string arguments lupdate collects.
TRANSLATION_CALLS = {
    "tr", "translate", "trUtf8", "QT_TR_NOOP", "QT_TRANSLATE_NOOP", "QT_TRANSLATE_NOOP3",
    "QT_TR_N_NOOP", "QT_TRANSLATE_N_NOOP", "QT_TRANSLATE_N_NOOP3", "qsTr", "qsTranslate",
}
MARKER = "notr:"


def texts_of(message):
    """The finished translation of a message (all numerus forms), or None."""
    tr = message.find("translation")
    if tr is None or tr.get("type") in ("unfinished", "obsolete", "vanished"):
        return None
    forms = tr.findall("numerusform")
    if forms:
        values = [f.text or "" for f in forms]
        return values if all(values) else None
    return [tr.text] if tr.text else None


def source_of(message):
    return message.find("source").text or ""


def key_of(context_name, message):
    """What identifies a text: its context, its source and its disambiguation comment."""
    comment = message.find("comment")
    return (context_name, source_of(message), comment.text or "" if comment is not None else "")


def read_catalogs(folder):
    """(context, source, comment) -> translations, from every zorvex_prog_en*.ts of folder, and the
    texts two catalogs translate differently (lrelease would keep one of them)."""
    translated, conflicts = {}, []
    names = sorted(n for n in os.listdir(folder) if n.startswith("zorvex_prog_en") and n.endswith(".ts"))
    for name in names:
        root = ET.parse(os.path.join(folder, name)).getroot()
        for context in root.iter("context"):
            cname = context.find("name").text
            for message in context.iter("message"):
                values = texts_of(message)
                if values:
                    key = key_of(cname, message)
                    if key in translated and translated[key] != values:
                        conflicts.append((name, cname, key, translated[key], values))
                    translated[key] = values
    return names, translated, conflicts


def collected_texts(source_dir, lupdate, folders):
    """[(key, file, line)] of every text lupdate finds in folders."""
    with tempfile.TemporaryDirectory() as tmp:
        ts = os.path.join(tmp, "collected.ts")
        run = subprocess.run([lupdate, "-silent", "-locations", "absolute", "-I", "src", *folders,
                              "-ts", ts, "-source-language", "ru", "-target-language", "en"],
                             cwd=source_dir, capture_output=True, text=True)
        if run.returncode != 0 or not os.path.exists(ts):
            sys.exit(f"lupdate failed ({run.returncode}):\n{run.stdout}{run.stderr}")
        root = ET.parse(ts).getroot()
        result = []
        for context in root.iter("context"):
            cname = context.find("name").text
            for message in context.iter("message"):
                location = message.find("location")
                path, line = "?", 0
                if location is not None:
                    path = os.path.relpath(os.path.normpath(os.path.join(tmp, location.get("filename"))),
                                           source_dir)
                    line = int(location.get("line", "0"))
                result.append((key_of(cname, message), path, line))
        return result


# ---------------------------------------------------------------- C++ string literals

TOKEN = re.compile(r"""
    (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^()\\\s]{0,16})\((?P<rawbody>.*?)\)(?P=delim)")
  | (?P<string>(?:u8|u|U|L)?"(?P<body>(?:[^"\\\n]|\\.)*)")
  | (?P<char>'(?:[^'\\\n]|\\.)*')
  | (?P<ident>[A-Za-z_]\w*)
  | (?P<open>\()
  | (?P<close>\))
  | (?P<other>[^\s])
""", re.VERBOSE | re.DOTALL)


def cpp_literal_groups(text):
    """Yields (line, joined text, called function or None, marked) for every group of adjacent
    string literals; the function is the one whose parentheses most closely enclose it."""
    stack = []        # the function name before each open parenthesis (or None)
    last_ident = None  # identifier right before the current token
    group = None       # [line, parts, function, end line]
    marked_lines = set()
    lines_of = []

    def line_at(pos):
        return text.count("\n", 0, pos) + 1

    for m in TOKEN.finditer(text):
        kind = m.lastgroup
        if kind == "comment":
            if MARKER in m.group("comment"):
                marked_lines.add(line_at(m.start()))
            continue
        if kind in ("raw", "string"):
            body = m.group("rawbody") if kind == "raw" else m.group("body")
            if group is None:
                group = [line_at(m.start()), [], stack[-1] if stack else None, 0]
            group[1].append(body)
            group[3] = line_at(m.end())
            last_ident = None
            continue
        if group is not None:
            lines_of.append(group)
            group = None
        if kind == "ident":
            last_ident = m.group("ident")
            continue
        if kind == "open":
            stack.append(last_ident)
        elif kind == "close":
            if stack:
                stack.pop()
        last_ident = None
    if group is not None:
        lines_of.append(group)
    for start, parts, function, end in lines_of:
        marked = any(line in marked_lines for line in range(start - 1, end + 1))
        yield start, "".join(parts), function, marked


def untranslatable_literals(source_dir, folders):
    found = []
    for folder in folders:
        for dirpath, _, files in os.walk(os.path.join(source_dir, folder)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                for line, literal, function, marked in cpp_literal_groups(text):
                    if CYRILLIC.search(literal) and function not in TRANSLATION_CALLS and not marked:
                        found.append((os.path.relpath(path, source_dir), line, literal))
    return found


# The scanner on the forms it must tell apart: (C++ text, Cyrillic literals it must report).
SCANNER_CASES = [
    ('a = tr("Привет");', []),
    ('a = QStringLiteral("Привет");', ["Привет"]),
    ('QCoreApplication::translate("Ctx", "Два "\n "куска");', []),
    ('a = QStringLiteral("Два "\n    "куска");', ["Два куска"]),
    ('f(tr("x"), "Привет");', ["Привет"]),
    ('f(tr("Да"), g("Нет"));', ["Нет"]),
    ('x = "Привет"; // notr: a name in the file', []),
    ('// "Привет" in a comment\n/* "и тут" */', []),
    ('s = R"(Сырой "текст")";', ['Сырой "текст"']),
    ('s = "\\"Привет\\" " "мир";', ['\\"Привет\\" мир']),
    ('c(\'"\'); s = QStringLiteral("Привет");', ["Привет"]),
    ('m = {QT_TRANSLATE_NOOP("C", "Привет"), "Ок"};', ["Ок"]),
]


def scanner_faults():
    faults = []
    for code, wanted in SCANNER_CASES:
        got = [literal for _, literal, function, marked in cpp_literal_groups(code)
               if CYRILLIC.search(literal) and function not in TRANSLATION_CALLS and not marked]
        if got != wanted:
            faults.append(f"  {code!r}: found {got!r}, expected {wanted!r}")
    return faults


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    source_dir, lupdate = os.path.abspath(argv[1]), argv[2]
    awaiting = set()
    if len(argv) > 3 and argv[3] == "--awaiting":
        awaiting = {os.path.normpath(a) for a in argv[4:] if a}
    faults = scanner_faults()
    if faults:
        print("the literal scanner misreads C++:\n" + "\n".join(faults))
        return 1
    folders = [f for f in ("src/ui", "src/report") if os.path.isdir(os.path.join(source_dir, f))]
    catalogs, translated, conflicts = read_catalogs(os.path.join(source_dir, "translations"))
    print("catalogs:", ", ".join(catalogs) or "none")

    failures = 0
    if conflicts:
        failures += 1
        print(f"\n{len(conflicts)} text(s) translated differently in two catalogs:")
        for name, context, (_, source, comment), before, after in conflicts:
            print(f"  {name} [{context}] {source!r} ({comment}): {after!r}, elsewhere {before!r}")
    missing, waiting, wrong = [], {}, []
    for key, path, line in collected_texts(source_dir, lupdate, folders):
        context, source, _ = key
        values = translated.get(key)
        if values is None:
            if os.path.normpath(path) in awaiting:
                waiting.setdefault(os.path.normpath(path), []).append(source)
            else:
                missing.append((path, line, context, source))
            continue
        wanted = sorted(set(PLACE_HOLDER.findall(source)))
        for value in values:
            if sorted(set(PLACE_HOLDER.findall(value))) != wanted or CYRILLIC.search(value):
                wrong.append((path, line, context, source, value))
    if missing:
        failures += 1
        print(f"\n{len(missing)} text(s) without a finished English translation "
              "(add them to a translations/zorvex_prog_en*.ts with lupdate and translate them):")
        for path, line, context, source in missing:
            print(f"  {path}:{line} [{context}] {source!r}")
    if wrong:
        failures += 1
        print(f"\n{len(wrong)} translation(s) with other place holders than the text, or Cyrillic:")
        for path, line, context, source, value in wrong:
            print(f"  {path}:{line} [{context}] {source!r} -> {value!r}")
    literals = untranslatable_literals(source_dir, folders)
    for path, line, literal in literals:
        if os.path.normpath(path) in awaiting:
            waiting.setdefault(os.path.normpath(path), []).append(literal)
    literals = [item for item in literals if os.path.normpath(item[0]) not in awaiting]
    if literals:
        failures += 1
        print(f"\n{len(literals)} Cyrillic string literal(s) outside a translation call "
              f"(wrap them in tr()/QCoreApplication::translate(), or mark data with a "
              f"'// {MARKER} reason' comment):")
        for path, line, literal in literals:
            print(f"  {path}:{line} {literal!r}")
    for path in sorted(awaiting):
        if path in waiting:
            print(f"\nawaiting its translations (listed in tests/CMakeLists.txt): {path}, "
                  f"{len(waiting[path])} text(s) or literal(s)")
        else:
            failures += 1
            print(f"\n{path} is listed as awaiting its translations but has none missing: "
                  "take it off the list in tests/CMakeLists.txt")

    if not failures:
        print("every text has its English translation")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
