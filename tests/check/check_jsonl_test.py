#!/usr/bin/env python3
"""check --format jsonl as a program reads it: every line parses as JSON, the
findings are those of the text output with their rule, the summary counts
them by rule, and hostile file names and bytes in messages stay valid JSON.

    check_jsonl_test.py VIEWER FOLDER...

Every .ged file under the FOLDERs is checked in both formats.
"""
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

VIEWER = sys.argv[1] if len(sys.argv) > 1 else "kintrellis-view"
FOLDERS = [pathlib.Path(folder) for folder in sys.argv[2:]]
FINDING = re.compile(rb"^(?P<file>.*):(?P<line>\d+):(?P<column>\d+): (?P<message>.*)$")
ENVIRONMENT = dict(os.environ)
ENVIRONMENT.pop("KINTRELLIS_LIBRARY", None)


def run(*arguments, stdin=None):
    return subprocess.run([VIEWER, "check", *arguments], input=stdin, capture_output=True, env=ENVIRONMENT,
                          timeout=300)


def rules_in_help():
    """The rule names as check --help lists them, under "Each finding has a rule"."""
    help_text = run("--help").stdout.decode()
    listed = help_text.split("Each finding has a rule", 1)[1].split("\n\n", 1)[0]
    return {line.split()[0] for line in listed.splitlines()[1:] if line.startswith("  ")}


RULES = rules_in_help()


def objects(output):
    """Each line of output as JSON; a line that does not parse fails the test."""
    lines = output.split(b"\n")
    assert lines[-1] == b"", "the output ends with a line end"
    return [json.loads(line.decode("utf-8")) for line in lines[:-1]]


def findings_of(parsed):
    return [item for item in parsed if "rule" in item]


class JsonLines(unittest.TestCase):
    def assert_well_formed(self, parsed):
        self.assertIn("summary", parsed[-1])
        summary = parsed[-1]["summary"]
        self.assertEqual(set(summary["rules"]), RULES)
        counted = {rule: 0 for rule in RULES}
        for item in parsed[:-1]:
            self.assertNotIn("summary", item)
            if "rule" in item:
                self.assertEqual(set(item), {"file", "line", "column", "rule", "message"})
                self.assertIn(item["rule"], RULES)
                self.assertGreaterEqual(item["line"], 1)
                self.assertGreaterEqual(item["column"], 1)
                counted[item["rule"]] += 1
        self.assertEqual(counted, summary["rules"])
        return summary

    def test_every_file_gives_the_findings_of_the_text_output(self):
        files = sorted(path for folder in FOLDERS for path in folder.rglob("*.ged"))
        self.assertTrue(files, "no .ged files under the folders given")
        for path in files:
            with self.subTest(file=str(path)):
                text = run(str(path))
                jsonl = run("--format", "jsonl", str(path))
                self.assertEqual(text.returncode, jsonl.returncode)
                parsed = objects(jsonl.stdout)
                summary = self.assert_well_formed(parsed)
                self.assertEqual(summary["files"], 1)
                shown = [FINDING.match(line) for line in text.stdout.split(b"\n")]
                shown = [(int(m["line"]), int(m["column"]), m["message"]) for m in shown if m]
                found = [(item["line"], item["column"], item["message"].encode()) for item in findings_of(parsed)]
                # The text output escapes what a terminal must not see raw.
                self.assertEqual([entry[:2] for entry in found], [entry[:2] for entry in shown])
                for (_, _, raw), (_, _, escaped) in zip(found, shown):
                    if raw.isascii() and not re.search(rb"[\x00-\x1f\x7f]", raw):
                        self.assertEqual(raw, escaped)
                lines = re.search(rb"(\d+) lines? checked", text.stdout)
                self.assertEqual(summary["lines"], int(lines.group(1)))

    def test_hostile_names_and_bytes_stay_valid_json(self):
        with tempfile.TemporaryDirectory() as work:
            names = [b'quote"back\\slash.ged', b"control\x01\x1b[31m.ged", b"new\nline.ged", b"bad\xff\xfe.ged",
                     "bidi\u202eevil.ged".encode(), "caf\u00e9.ged".encode()]
            # A dangling pointer whose name holds a quote and a backslash, and
            # a control character in a value of a file read as 8-bit text.
            content = b'0 HEAD\n1 NOTE \xe9\x01\n1 SUBM @a"b\\c@\n0 TRLR\n'
            paths = []
            for name in names:
                path = os.path.join(os.fsencode(work), name)
                with open(path, "wb") as file:
                    file.write(content)
                paths.append(path)
            result = subprocess.run([os.fsencode(VIEWER), b"check", b"--format", b"jsonl", *paths], capture_output=True,
                                    env=ENVIRONMENT, timeout=60)
            parsed = objects(result.stdout)
            summary = self.assert_well_formed(parsed)
            self.assertEqual(summary["files"], len(names))
            found = findings_of(parsed)
            self.assertEqual([item["file"] for item in found if item["rule"] == "pointer-dangling"],
                             [path.decode("utf-8", "replace") for path in paths])
            self.assertTrue(all(item["message"] == 'pointer @a"b\\c@ names no record'
                                for item in found if item["rule"] == "pointer-dangling"))
            self.assertTrue(all(item["message"] == 'control character not allowed in a value (found control character 0x01)'
                                for item in found if item["rule"] == "line"))
            # Nothing that a terminal would run comes out raw.
            self.assertNotRegex(result.stdout, rb"[\x00-\x09\x0b-\x1f\x7f]")

    def test_a_file_not_read_gives_its_reason(self):
        with tempfile.TemporaryDirectory() as work:
            missing = os.path.join(work, "missing.ged")
            result = run("--format", "jsonl", missing, stdin=b"")
            parsed = objects(result.stdout)
            self.assertEqual(result.returncode, 2)
            self.assertEqual(parsed[0], {"file": missing, "notRead": "No such file or directory", "partly": False})
            self.assertEqual(parsed[-1]["summary"]["filesNotRead"], 1)

    def test_standard_input_and_quiet(self):
        result = run("--no-structure", "--format", "jsonl", stdin=b"0 HEAD\n1 N@ME x\n1 FAMC @F1@\n")
        parsed = objects(result.stdout)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(findings_of(parsed), [
            {"file": "<stdin>", "line": 2, "column": 4, "rule": "line",
             "message": 'character not allowed in a tag (found "@")'},
            {"file": "<stdin>", "line": 3, "column": 8, "rule": "pointer-dangling",
             "message": "pointer @F1@ names no record"}])
        quiet = run("--quiet", "--format", "jsonl", "/nonexistent.ged")
        self.assertEqual((quiet.returncode, quiet.stdout), (2, b""))

    def test_structure_findings_carry_their_rule_and_each_file_its_standard(self):
        text = b"0 HEAD\n1 GEDC\n2 VERS 7.0\n0 @I1@ INDI\n1 SEX male\n1 FAMC @I1@\n0 TRLR\n"
        parsed = objects(run("--format", "jsonl", stdin=text).stdout)
        self.assert_well_formed(parsed)
        self.assertIn({"file": "<stdin>", "standard": "GEDCOM 7.0", "verdict": "GEDCOM 7.0 (HEAD.GEDC.VERS 7.0)"},
                      parsed)
        rules = [(item["line"], item["rule"]) for item in findings_of(parsed)]
        self.assertIn((5, "payload"), rules)
        self.assertIn((6, "pointer-type"), rules)
        ignored = objects(run("--format", "jsonl", "--ignore", "payload,pointer-type", stdin=text).stdout)
        self.assertEqual(findings_of(ignored), [])
        self.assertEqual(ignored[-1]["summary"]["rules"]["payload"], 0)
        unknown = objects(run("--format", "jsonl", stdin=b"0 HEAD\n0 TRLR\n").stdout)
        self.assertIn({"file": "<stdin>", "standard": None, "verdict": "structure not checked: HEAD has no GEDC.VERS"},
                      unknown)

    def test_an_unknown_format_is_a_usage_error(self):
        result = run("--format", "xml", "-", stdin=b"")
        self.assertEqual(result.returncode, 2)
        self.assertIn(b'unknown format "xml" (formats: text, jsonl)', result.stderr)
        self.assertEqual(result.stdout, b"")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
