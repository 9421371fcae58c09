#!/usr/bin/env python3
"""Tests of resources/editing-help: the auto-completion file that
make-auto-completion.py writes from the GEDCOM 7 standard's files, and the
Function List's data files.

    test_editing_help.py STANDARD_FOLDER

Exits 77 (skipped) when STANDARD_FOLDER holds no standard files.
"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

EDITING_HELP = pathlib.Path(__file__).resolve().parents[2] / "resources" / "editing-help"
GENERATOR = EDITING_HELP / "make-auto-completion.py"
STANDARD = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")

# Each tag whose payload is a pointer, and the record it points to.
POINTER_TAGS = {
    "ALIA": "INDI", "ANCI": "SUBM", "ASSO": "INDI", "CHIL": "INDI", "DESI": "SUBM", "FAMC": "FAM",
    "FAMS": "FAM", "HUSB": "INDI", "OBJE": "OBJE", "REPO": "REPO", "SNOTE": "SNOTE", "SOUR": "SOUR",
    "SUBM": "SUBM", "WIFE": "INDI",
}


def generate(standard, output):
    return subprocess.run([sys.executable, str(GENERATOR), str(standard), str(output)],
                          capture_output=True, text=True)


class StandardFiles(unittest.TestCase):
    """The file written from the standard's own files."""

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.path = pathlib.Path(cls.scratch.name) / "GEDCOM.xml"
        result = generate(STANDARD, cls.path)
        if result.returncode != 0:
            raise AssertionError(f"the generator failed: {result.stderr}")
        cls.bytes = cls.path.read_bytes()
        # ElementTree raises on a file that is not well-formed.
        cls.root = ElementTree.fromstring(cls.bytes)
        cls.keywords = {keyword.get("name"): keyword for keyword in cls.root.iter("KeyWord")}

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def test_layout_is_notepadpp_autocompletion_for_gedcom(self):
        self.assertEqual(self.root.tag, "NotepadPlus")
        complete = self.root.find("AutoComplete")
        self.assertEqual(complete.get("language"), "GEDCOM")
        environment = complete.find("Environment")
        self.assertEqual((environment.get("ignoreCase"), environment.get("startFunc"), environment.get("stopFunc")),
                         ("yes", "@", "@"))

    def test_keywords_are_single_tags_in_order(self):
        names = [keyword.get("name") for keyword in self.root.iter("KeyWord")]
        self.assertEqual(names, sorted(set(names)))
        for name in names:
            self.assertRegex(name, r"^[A-Z_][A-Z0-9_]*$", "a keyword holds no space nor anything else than a tag's")
        for common in ("HEAD", "TRLR", "INDI", "FAM", "NAME", "BIRT", "BAPL", "DATE", "PLAC", "CONT", "EXID"):
            self.assertIn(common, self.keywords)

    def test_tags_that_gedcom_7_dropped_are_offered(self):
        readme = (STANDARD / "README.md").read_text(encoding="utf-8")
        listed = re.search(r"\(names\s+only\):\s*([A-Z0-9_,\s]+)\.", readme)
        self.assertIsNotNone(listed, "the README names the 5.5.1 tags")
        dropped = re.split(r",\s*", listed.group(1).strip())
        self.assertIn("CONC", dropped)
        for tag in dropped:
            self.assertIn(tag, self.keywords)

    def test_exactly_the_pointer_tags_have_call_tips(self):
        tips = {name for name, keyword in self.keywords.items() if keyword.get("func") == "yes"}
        self.assertEqual(tips, set(POINTER_TAGS))
        for tag, record in POINTER_TAGS.items():
            overloads = self.keywords[tag].findall("Overload")
            self.assertEqual(len(overloads), 1, tag)
            self.assertEqual([param.get("name") for param in overloads[0].findall("Param")], [f"<XREF:{record}>"], tag)
            self.assertTrue(overloads[0].get("retVal"), f"{tag}: Notepad++ needs retVal")
            self.assertTrue(overloads[0].get("descr").startswith(f"record pointed to: {record} ("), tag)

    def test_call_tip_names_the_record_and_the_structures_above(self):
        famc = self.keywords["FAMC"].find("Overload")
        self.assertEqual(famc.get("retVal"), "Family child")
        self.assertEqual(famc.get("descr"),
                         "record pointed to: FAM (Family record)\nstands under: ADOP, BIRT, CHR, INDI, SLGC")
        # HUSB is also the husband's part of a family event, which points nowhere.
        self.assertEqual(self.keywords["HUSB"].find("Overload").get("descr"),
                         "record pointed to: INDI (Individual)\nstands under: FAM")

    def test_long_call_tips_are_wrapped(self):
        lines = self.keywords["SOUR"].find("Overload").get("descr").split("\n")
        self.assertGreater(len(lines), 3)
        self.assertTrue(all(len(line) <= 72 for line in lines), lines)
        self.assertIn(" INDI,", " ".join(lines))

    def test_the_standard_notice_travels_in_the_file(self):
        notice = (STANDARD / "NOTICE").read_text(encoding="utf-8").strip()
        text = self.bytes.decode("utf-8")
        self.assertIn(notice.replace("--", "- -"), text[:text.index("<NotepadPlus>")])

    def test_same_files_give_same_bytes(self):
        again = pathlib.Path(self.scratch.name) / "again.xml"
        self.assertEqual(generate(STANDARD, again).returncode, 0)
        self.assertEqual(again.read_bytes(), self.bytes)
        self.assertNotIn(b"\r", self.bytes)


def small_standard(folder, terms, substructures, payloads):
    """A standard folder of a few terms: {file: {field: value}}, and TSV rows."""
    tags = folder / "extracted-files" / "tags"
    tags.mkdir(parents=True)
    (folder / "NOTICE").write_text("NOTICE:\nA -- notice.\n", encoding="utf-8")
    for name, fields in terms.items():
        (tags / name).write_text("%YAML 1.2\n---\n" + "".join(f"{key}: {value}\n" for key, value in fields.items()),
                                 encoding="utf-8")
    for table, heading, rows in (("substructures.tsv", "superstructure\ttag\tstructure", substructures),
                                 ("payloads.tsv", "structure\tpayload", payloads)):
        (folder / "extracted-files" / table).write_text("\n".join([heading] + ["\t".join(row) for row in rows]) + "\n")


def term(uri, tag, label):
    return {"type": "structure", "uri": f"https://gedcom.io/terms/v7/{uri}", "standard tag": f"'{tag}'",
            "label": label}


V7 = "https://gedcom.io/terms/v7/"


class SmallStandards(unittest.TestCase):
    """What the generator makes of a few terms, and of files it cannot use."""

    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.folder = pathlib.Path(self.scratch.name) / "standard"
        self.output = pathlib.Path(self.scratch.name) / "out" / "GEDCOM.xml"

    def tearDown(self):
        self.scratch.cleanup()

    def test_a_tag_pointing_to_two_kinds_of_record_gets_an_overload_for_each(self):
        small_standard(self.folder, {
            "record-A": term("record-A", "AREC", "'A record'"),
            "record-B": term("record-B", "BREC", "\"B \\\"record\\\"\""),
            "A-LINK": term("A-LINK", "LINK", "'Link to A'"),
            "B-LINK": term("B-LINK", "LINK", "'Link''s B'"),
        }, [["", "AREC", V7 + "record-A"], ["", "BREC", V7 + "record-B"],
            [V7 + "record-B", "LINK", V7 + "A-LINK"], [V7 + "record-A", "LINK", V7 + "B-LINK"]],
            [[V7 + "A-LINK", f"@<{V7}record-A>@"], [V7 + "B-LINK", f"@<{V7}record-B>@"],
             [V7 + "record-A", ""], [V7 + "record-B", ""]])
        self.assertEqual(generate(self.folder, self.output).returncode, 0)
        link = [keyword for keyword in ElementTree.parse(self.output).iter("KeyWord") if keyword.get("name") == "LINK"]
        self.assertEqual(len(link), 1)
        overloads = [(o.get("retVal"), o.get("descr"), o.find("Param").get("name")) for o in link[0].iter("Overload")]
        self.assertEqual(overloads, [
            ("Link to A", "record pointed to: AREC (A record)\nstands under: BREC", "<XREF:AREC>"),
            ("Link's B", 'record pointed to: BREC (B "record")\nstands under: AREC', "<XREF:BREC>"),
        ])
        self.assertIn("A - - notice.", self.output.read_text(encoding="utf-8"), "no -- inside the XML comment")

    def test_files_it_cannot_use_are_named_and_nothing_is_written(self):
        cases = {
            "unknown superstructure": ([["https://gedcom.io/terms/v7/GONE", "X", V7 + "X"]], [], "GONE"),
            "pointer to an unknown record": ([], [[V7 + "X", f"@<{V7}record-GONE>@"]], "record-GONE"),
            "row of two fields": ([["", "X"]], [], "2 fields"),
        }
        for case, (substructures, payloads, named) in cases.items():
            with self.subTest(case):
                shutil.rmtree(self.folder, ignore_errors=True)
                small_standard(self.folder, {"X": term("X", "X", "'X'")}, substructures, payloads)
                result = generate(self.folder, self.output)
                self.assertEqual(result.returncode, 1)
                self.assertIn(named, result.stderr)
                self.assertFalse(self.output.exists())
        result = generate(self.folder / "missing", self.output)
        self.assertEqual(result.returncode, 1)
        self.assertIn("missing", result.stderr)


class FunctionListFiles(unittest.TestCase):
    """The parser and the association line, as Notepad++ reads them."""

    def test_parser_is_well_formed_with_a_name_and_a_group_for_each_record(self):
        parser = ElementTree.parse(EDITING_HELP / "functionList" / "gedcom.xml").getroot().find("functionList/parser")
        function = parser.find("function")
        expressions = [function.get("mainExpr"), function.find("functionName/nameExpr").get("expr"),
                       function.find("className/nameExpr").get("expr")]
        for expression in expressions:
            # Notepad++ matches case-insensitively unless told otherwise.
            self.assertTrue(expression.startswith("(?-i)"), expression)

    def test_association_gives_the_parser_to_langid_96(self):
        root = ElementTree.parse(EDITING_HELP / "functionList" / "overrideMap-association.xml").getroot()
        associations = [(a.get("id"), a.get("langID")) for a in root.iter("association")]
        self.assertEqual(associations, [("gedcom.xml", "96")])
        self.assertIsNotNone(root.find("functionList/associationMap/association"))


if __name__ == "__main__":
    if not (STANDARD / "extracted-files" / "payloads.tsv").is_file():
        print(f"skipped: no GEDCOM 7 standard files at {STANDARD} (set KINTRELLIS_GEDCOM7_DIR)")
        sys.exit(77)
    unittest.main(argv=sys.argv[:1], verbosity=2)
