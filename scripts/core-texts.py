#!/usr/bin/env python3
"""The Russian texts of the core and their English catalog.

Usage: core-texts.py [--missing] SOURCE_ROOT

Finds every string literal holding Cyrillic in the core's sources (src/link, model, files,
operations, store, sim, cli), adjacent literals joined as the compiler joins them, and checks
that translations/zorvex_core_en.po holds each one with a translation. A literal that is data
rather than a text shown to a user (written to a file, parsed from the radio's report) is
marked with a comment containing "notr:" on one of its lines or on the line before it, e.g.
    // notr: written to info.txt
or lies between comments containing "notr: begin" and "notr: end" (texts translated in
place, as pairs of English and Russian).
Exit status 1, listing the texts, when some are missing. With --missing the missing texts are
printed as .po entries with an empty msgstr, to be filled in and added to the catalog.
"""
import re
import sys
from pathlib import Path

CORE = ["link", "model", "files", "operations", "store", "sim", "cli"]
CYRILLIC = re.compile("[\u0400-\u04ff]")
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\", "'": "'", "0": "\0", "?": "?"}


def unescape(body):
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        n = body[i + 1]
        if n == "x":
            m = re.match(r"[0-9a-fA-F]+", body[i + 2:])
            out.append(chr(int(m.group(0), 16)))
            i += 2 + len(m.group(0))
        else:
            out.append(ESCAPES[n])
            i += 2
    return "".join(out)


def literals(text):
    """(first line, last line, joined text, comment lines) of each run of adjacent literals."""
    runs, comments = [], {}
    i, line, n = 0, 1, len(text)
    run = None  # [first line, last line, parts]
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            comments.setdefault(line, []).append(text[i:end])
            i = end
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2) + 2
            body = text[i:end]
            for k in range(body.count("\n") + 1):
                comments.setdefault(line + k, []).append(body)
            line += body.count("\n")
            i = end
            continue
        m = re.match(r'(?:u8|u|U|L)?R"([^(]*)\(', text[i:i + 40])
        if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            close = ")" + m.group(1) + '"'
            end = text.find(close, i + m.end()) + len(close)
            body = text[i + m.end():end - len(close)]
            run = run or [line, line, []]
            run[2].append(body)
            line += text[i:end].count("\n")
            run[1] = line
            i = end
            continue
        m = re.match(r'(?:u8|u|U|L)?"', text[i:i + 3])
        if m and (m.group(0) == '"' or i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            j = i + m.end()
            while text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            run = run or [line, line, []]
            run[2].append(unescape(text[i + m.end():j]))
            run[1] = line
            i = j + 1
            continue
        if c == "'":
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            if run:
                runs.append(run)
                run = None
            continue
        if c == "\n":
            line += 1
        elif not c.isspace() and run:
            runs.append(run)
            run = None
        i += 1
    if run:
        runs.append(run)
    for first, last, parts in runs:
        yield first, last, "".join(parts), comments


def regions(comments):
    """The line spans between a "notr: begin" comment and the next "notr: end"."""
    spans, start = [], None
    for line in sorted(comments):
        for c in comments[line]:
            if "notr: begin" in c and start is None:
                start = line
            elif "notr: end" in c and start is not None:
                spans.append((start, line))
                start = None
    return spans


def marked(first, last, comments, spans):
    if any(a <= first and last <= b for a, b in spans):
        return True
    return any("notr:" in c and "notr: begin" not in c and "notr: end" not in c
               for k in range(first - 1, last + 1) for c in comments.get(k, []))


def core_texts(root):
    texts = {}
    for sub in CORE:
        for path in sorted((root / "src" / sub).glob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            found = list(literals(path.read_text(encoding="utf-8")))
            spans = regions(found[0][3]) if found else []
            for first, last, value, comments in found:
                if CYRILLIC.search(value) and not marked(first, last, comments, spans):
                    texts.setdefault(value, f"{path.relative_to(root)}:{first}")
    return texts


def po_unescape(s):
    return unescape(s)


def catalog(path):
    """msgid -> msgstr of the catalog (a plain reading of the subset the catalog uses)."""
    entries, field, cur = {}, None, {}
    for raw in path.read_text(encoding="utf-8").splitlines() + [""]:
        s = raw.strip()
        if not s or s.startswith("#"):
            if "msgstr" in cur:
                entries[cur["msgid"]] = cur["msgstr"]
                cur, field = {}, None
            continue
        m = re.match(r'(msgctxt|msgid|msgstr)\s+"(.*)"$', s)
        if m:
            if m.group(1) != "msgstr" and "msgstr" in cur:
                entries[cur["msgid"]] = cur["msgstr"]
                cur = {}
            field = m.group(1)
            cur[field] = po_unescape(m.group(2))
        elif s.startswith('"') and field:
            cur[field] += po_unescape(s[1:-1])
    return entries


def po_quote(s):
    s = s.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t").replace("\r", "\\r")
    parts = s.split("\n")
    pieces = [p + "\\n" for p in parts[:-1]] + ([parts[-1]] if parts[-1] else [])
    if len(pieces) == 1:
        return f'"{pieces[0]}"'
    return '""\n' + "\n".join(f'"{p}"' for p in pieces)


def main(argv):
    missing_only = "--missing" in argv
    args = [a for a in argv if not a.startswith("--")]
    root = Path(args[0] if args else Path(__file__).resolve().parent.parent)
    texts = core_texts(root)
    entries = catalog(root / "translations" / "zorvex_core_en.po")
    missing = {t: where for t, where in texts.items() if not entries.get(t)}
    if missing_only:
        for text, where in missing.items():
            flag = "#, c-format\n" if "%" in text else ""
            print(f"#: {where}\n{flag}msgid {po_quote(text)}\nmsgstr \"\"\n")
        return 0
    for text, where in missing.items():
        print(f"{where}: no English for {text!r}")
    unused = [t for t in entries if t and t not in texts]
    for text in unused:
        print(f"note: the catalog holds a text the core no longer has: {text!r}")
    print(f"{len(texts)} Russian texts of the core, {len(missing)} without English")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
