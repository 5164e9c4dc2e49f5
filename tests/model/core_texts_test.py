#!/usr/bin/env python3
"""The scan of the core's Russian texts (scripts/core-texts.py): what it takes for one text,
what it leaves, and that a text without English fails the check."""
import runpy
import subprocess
import sys
import tempfile
import types
import unittest
from pathlib import Path

SCRIPT = Path(sys.argv.pop(1))
# The scan's functions, loaded from its file (its name is not an importable module name).
core_texts = types.SimpleNamespace(**runpy.run_path(str(SCRIPT), run_name="core_texts"))

SOURCE = r'''
// "Комментарий" is no text
/* and "нет" in a block comment
   neither */
log(Text(language, "Первая часть, "
                   "вторая часть: %d\r\n", n));   // joined as the compiler joins them
const char* a = "Строка с \"кавычками\"";
char c = '"'; const char* b = "Latin only";
// notr: written to info.txt
r += T("Тип радиостанции: ");
x = Utf8ToCp1251("Ф0"); // notr: a file's content
// notr: begin, the Russian half of a pair
y = "строка " + n;
z = "значение";
// notr: end
w = u8"После пары";
'''


class Scan(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        root = Path(self.tmp.name)
        (root / "src" / "operations").mkdir(parents=True)
        (root / "translations").mkdir()
        (root / "src" / "operations" / "Sample.cpp").write_text(SOURCE, encoding="utf-8")
        self.root = root

    def tearDown(self):
        self.tmp.cleanup()

    def test_texts_found(self):
        self.assertEqual(
            set(core_texts.core_texts(self.root)),
            {"Первая часть, вторая часть: %d\r\n", 'Строка с "кавычками"', "После пары"})

    def run_check(self, po):
        (self.root / "translations" / "zorvex_core_en.po").write_text(po, encoding="utf-8")
        return subprocess.run([sys.executable, str(SCRIPT), str(self.root)],
                              capture_output=True, text=True)

    def test_a_text_without_english_fails(self):
        po = ('msgid ""\nmsgstr ""\n"Language: en\\n"\n\n'
              'msgid ""\n"Первая часть, "\n"вторая часть: %d\\r\\n"\nmsgstr "First, second: %d\\r\\n"\n\n'
              'msgid "Строка с \\"кавычками\\""\nmsgstr ""\n\n'
              'msgid "Старый текст"\nmsgstr "Old text"\n')
        result = self.run_check(po)
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("Sample.cpp:7: no English for 'Строка с \"кавычками\"'", result.stdout)
        self.assertIn("Sample.cpp:16: no English for 'После пары'", result.stdout)
        self.assertNotIn("Первая", result.stdout.split("note:")[0])
        self.assertIn("note: the catalog holds a text the core no longer has: 'Старый текст'",
                      result.stdout)

    def test_all_translated_passes(self):
        po = ('msgid "Первая часть, вторая часть: %d\\r\\n"\nmsgstr "First, second: %d\\r\\n"\n'
              'msgid "Строка с \\"кавычками\\""\nmsgstr "A \\"quoted\\" line"\n'
              'msgid "После пары"\nmsgstr "After the pair"\n')
        result = self.run_check(po)
        self.assertEqual(result.returncode, 0, result.stdout)


if __name__ == "__main__":
    unittest.main()
