#!/usr/bin/env python3
"""Tests of resources/standards/make-calendar-tables.py: the C++ header of
the calendars, their months and epochs that it writes from the GEDCOM 7
standard's term files, and what it makes of term files it cannot use.

    test_calendar_tables.py STANDARD_FOLDER [CXX_COMPILER]

With a compiler, each header written is compiled with a program that holds
it to what the files say. Exits 77 (skipped) when STANDARD_FOLDER holds no
standard files.
"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

STANDARDS = pathlib.Path(__file__).resolve().parents[3] / "resources" / "standards"
GENERATOR = STANDARDS / "make-calendar-tables.py"
STANDARD = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
COMPILER = sys.argv[2] if len(sys.argv) > 2 else None

sys.path.insert(0, str(STANDARDS))
from standard_files import StandardError, read_term_lists  # noqa: E402

V7 = "https://gedcom.io/terms/v7/"


def generate(standard, output):
    return subprocess.run([sys.executable, str(GENERATOR), str(standard), str(output)],
                          capture_output=True, text=True)


def compile_against(header, checks):
    """Compiles a program of static_asserts against the header; the compiler's complaint, or None."""
    program = header.parent / "check.cpp"
    program.write_text('#include "CalendarTables.h"\n' + "\n".join(f"static_assert({check});" for check in checks) +
                       "\nint main() { return 0; }\n", encoding="utf-8")
    result = subprocess.run([COMPILER, "-std=c++17", "-Wall", "-Wextra", "-Wpedantic", "-Werror", "-fsyntax-only",
                             "-I", str(header.parent), str(program)], capture_output=True, text=True)
    return None if result.returncode == 0 else result.stderr


def month(tag, calendars):
    return {"type": "month", "uri": V7 + f"month-{tag}", "standard tag": f"'{tag}'", "label": f"'{tag}'",
            "calendars": calendars}


def calendar(tag, months, epochs):
    return {"type": "calendar", "uri": V7 + f"cal-{tag}", "standard tag": f"'{tag}'", "label": f"'{tag}'",
            "months": months, "epochs": epochs}


def write_terms(folder, terms, notice="NOTICE:\nA notice.\n"):
    """A standard folder of term files: {file: {field: scalar or list}}."""
    tags = folder / "extracted-files" / "tags"
    tags.mkdir(parents=True)
    (folder / "NOTICE").write_text(notice, encoding="utf-8")
    for name, fields in terms.items():
        lines = ["%YAML 1.2", "---"]
        for key, value in fields.items():
            if isinstance(value, list):
                lines += [f"{key}: []"] if not value else [f"{key}:"] + [f'  - "{item}"' for item in value]
            else:
                lines.append(f"{key}: {value}")
        (tags / name).write_text("\n".join(lines + ["..."]) + "\n", encoding="utf-8")


def small_standard(folder, **changes):
    """Two calendars of a few months, GREGORIAN among them, with changes to their term files."""
    terms = {
        "cal-GREGORIAN": calendar("GREGORIAN", [V7 + "month-JAN", V7 + "month-FEB"], ["BCE"]),
        "cal-FRENCH_R": calendar("FRENCH_R", [V7 + "month-VEND"], []),
        "month-JAN": month("JAN", [V7 + "cal-GREGORIAN"]),
        "month-FEB": month("FEB", [V7 + "cal-GREGORIAN"]),
        "month-VEND": month("VEND", [V7 + "cal-FRENCH_R"]),
    }
    for name, fields in changes.items():
        if fields is None:
            del terms[name.replace("_", "-", 1)]
        else:
            terms[name.replace("_", "-", 1)].update(fields)
    write_terms(folder, terms)


class StandardFiles(unittest.TestCase):
    """The header written from the standard's own files."""

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.path = pathlib.Path(cls.scratch.name) / "CalendarTables.h"
        result = generate(STANDARD, cls.path)
        if result.returncode != 0:
            raise AssertionError(f"the generator failed: {result.stderr}")
        cls.text = cls.path.read_text(encoding="utf-8")

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def test_every_calendar_with_the_months_its_term_file_lists(self):
        lists = read_term_lists(STANDARD / "extracted-files" / "tags", ("months", "epochs"))
        months = {uri: re.search(r"^standard tag: '(.+)'$", path.read_text(encoding="utf-8"), re.M).group(1)
                  for path in (STANDARD / "extracted-files" / "tags").glob("month-*")
                  for uri in [V7 + path.name]}
        for name in ("GREGORIAN", "JULIAN", "FRENCH_R", "HEBREW"):
            fields = lists[V7 + f"cal-{name}"]
            row = re.search(r'\{"' + name + r'", (\w+), (\d+), (\w+), (\d+),', self.text)
            self.assertIsNotNone(row, name)
            array = re.search(r"inline constexpr std::string_view " + row.group(1) + r"\[\] = \{(.*)\};", self.text)
            self.assertEqual(re.findall(r'"(\w+)"', array.group(1)), [months[uri] for uri in fields["months"]], name)
            self.assertEqual(int(row.group(2)), len(fields["months"]), name)
            self.assertEqual(int(row.group(4)), len(fields["epochs"]), name)

    def test_gregorian_is_the_default_and_the_hebrew_calendar_has_no_epoch(self):
        self.assertRegex(self.text, r'calendarTables\[\] = \{\n\t\{"GREGORIAN", gregorianMonths, 12, gregorianEpochs, 1,')
        self.assertIn('{"HEBREW", hebrewMonths, 13, nullptr, 0,', self.text)
        self.assertIn("defaultCalendarTable = 0;", self.text)
        self.assertIn('"a month: JAN, FEB, MAR, APR, MAY, JUN, JUL, AUG, SEP, OCT, NOV, DEC"', self.text)

    def test_the_standard_notice_travels_in_the_header(self):
        notice = (STANDARD / "NOTICE").read_text(encoding="utf-8").strip()
        comment = "\n".join(line[3:] if line.startswith("// ") else line[2:]
                            for line in self.text.splitlines() if line.startswith("//"))
        self.assertIn(notice, comment)

    @unittest.skipUnless(COMPILER, "no compiler given")
    def test_the_header_compiles_and_holds_the_tables(self):
        self.assertIsNone(compile_against(self.path, [
            "calendarTableCount == 4",
            'calendarTables[defaultCalendarTable].tag == "GREGORIAN"',
            'calendarTables[0].months[11] == "DEC"',
            'calendarTables[0].epochs[0] == "BCE"',
        ]))

    def test_same_files_give_same_bytes(self):
        again = pathlib.Path(self.scratch.name) / "again.h"
        self.assertEqual(generate(STANDARD, again).returncode, 0)
        self.assertEqual(again.read_bytes(), self.path.read_bytes())
        self.assertNotIn(b"\r", again.read_bytes())


class SmallStandards(unittest.TestCase):
    """What the generator makes of a few term files, and of files it cannot use."""

    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.folder = pathlib.Path(self.scratch.name) / "standard"
        self.output = pathlib.Path(self.scratch.name) / "out" / "CalendarTables.h"

    def tearDown(self):
        self.scratch.cleanup()

    def test_a_calendar_without_epochs_and_one_of_a_single_month(self):
        small_standard(self.folder)
        result = generate(self.folder, self.output)
        self.assertEqual(result.returncode, 0, result.stderr)
        text = self.output.read_text(encoding="utf-8")
        self.assertIn('{"FRENCH_R", frenchRMonths, 1, nullptr, 0,', text)
        self.assertIn("// A notice.", text)
        if COMPILER:
            self.assertIsNone(compile_against(self.output, [
                "calendarTableCount == 2",
                'calendarTables[0].tag == "GREGORIAN" && calendarTables[0].monthCount == 2',
                'calendarTables[1].months[0] == "VEND" && calendarTables[1].epochs == nullptr',
            ]))

    def test_files_it_cannot_use_are_named_and_nothing_is_written(self):
        cases = {
            "no Gregorian calendar": ({"cal_GREGORIAN": None, "month_JAN": {"calendars": []},
                                       "month_FEB": {"calendars": []}}, "GREGORIAN"),
            "an unknown month": ({"cal_FRENCH_R": {"months": [V7 + "month-GONE"]}}, "month-GONE"),
            "a month that does not list its calendar": ({"month_FEB": {"calendars": []}}, "month-FEB"),
            "a month that lists another calendar": ({"month_VEND": {"calendars": [V7 + "cal-FRENCH_R",
                                                                                  V7 + "cal-GREGORIAN"]}},
                                                    "month-VEND"),
            "a month twice": ({"cal_GREGORIAN": {"months": [V7 + "month-JAN", V7 + "month-JAN"]},
                               "month_FEB": {"calendars": []}}, "twice"),
            "a tag that is no tag": ({"month_JAN": {"standard tag": "'J\"AN'"}}, "J\"AN"),
            "an epoch that is no tag": ({"cal_GREGORIAN": {"epochs": ["B.C."]}}, "B.C."),
            "no list of epochs": ({"cal_FRENCH_R": {"epochs": "none"}}, "epochs"),
        }
        for case, (changes, named) in cases.items():
            with self.subTest(case):
                shutil.rmtree(self.folder, ignore_errors=True)
                small_standard(self.folder, **changes)
                result = generate(self.folder, self.output)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn(named, result.stderr)
                self.assertFalse(self.output.exists())
        result = generate(self.folder / "missing", self.output)
        self.assertEqual(result.returncode, 1)
        self.assertIn("missing", result.stderr)

    def test_a_notice_line_that_would_carry_the_comment_on_is_refused(self):
        small_standard(self.folder)
        (self.folder / "NOTICE").write_text("NOTICE:\nends in \\\n", encoding="utf-8")
        result = generate(self.folder, self.output)
        self.assertEqual(result.returncode, 1)
        self.assertIn("backslash", result.stderr)
        self.assertFalse(self.output.exists())


class TermLists(unittest.TestCase):
    """The reader of the lists in term files."""

    def test_block_lists_empty_lists_and_other_fields(self):
        with tempfile.TemporaryDirectory() as scratch:
            tags = pathlib.Path(scratch)
            (tags / "cal-X").write_text(
                "%YAML 1.2\n---\ntype: calendar\n\nuri: https://x/cal-X\n\ndescription:\n  - |\n    Text\n"
                "    - not an item\n\nmonths:\n  - \"https://x/m-1\"\n  - 'https://x/m-2'\n\nepochs: []\n...\n",
                encoding="utf-8")
            (tags / "other").write_text("type: structure\nuri: https://x/other\n", encoding="utf-8")
            self.assertEqual(read_term_lists(tags, ("months", "epochs")),
                             {"https://x/cal-X": {"months": ["https://x/m-1", "https://x/m-2"], "epochs": []}})
            (tags / "cal-X").write_text("uri: https://x/cal-X\nmonths: JAN\n", encoding="utf-8")
            with self.assertRaises(StandardError):
                read_term_lists(tags, ("months",))


if __name__ == "__main__":
    if not (STANDARD / "extracted-files" / "tags").is_dir():
        print(f"skipped: no GEDCOM 7 standard files at {STANDARD} (set KINTRELLIS_GEDCOM7_DIR)")
        sys.exit(77)
    unittest.main(argv=sys.argv[:1], verbosity=2)
