#!/usr/bin/env python3
"""Tests of resources/standards/make-structure-tables.py: the structure
check's tables written from the GEDCOM 7 standard's files and GEDCOM 5.5.1's
tables, read back from the C++ rows, and the generator's answer to files
that lack what it needs.

    test_structure_tables.py GEDCOM7_FOLDER GEDCOM551_FOLDER

Exits 77 (skipped) when the folders hold no standard files.
"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

STANDARDS = pathlib.Path(__file__).resolve().parents[2] / "resources" / "standards"
GENERATOR = STANDARDS / "make-structure-tables.py"
GEDCOM7 = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
GEDCOM551 = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else ".")
MASK64 = (1 << 64) - 1

STRUCTURE_ROW = re.compile(
    r'^\t\{"(?P<tag>[A-Z0-9_]*)", Payload::(?P<payload>\w+), (?P<optional>true|false), (?P<detail>[^,]+(?:\([^)]*\))?), '
    r"(?P<pointer>\d+), (?P<min>\d+), (?P<max>\d+), (?P<first>\d+), (?P<count>\d+), (?P<counted>\d+), "
    r"(?P<first_required>\d+), (?P<required>\d+)\}, // (?P<number>\d+) (?P<name>.*)$")
SUBSTRUCTURE_ROW = re.compile(
    r"^\t\{0x(?P<key>[0-9A-F]{16})ULL, (?P<structure>\d+), (?P<min>\d+), (?P<max>\d+), (?P<slot>\d+), "
    r"(?P<other>true|false)\}, // (?P<above>\S+) (?P<tag>\S+)$")


def generate(folder70, folder551, output):
    return subprocess.run([sys.executable, str(GENERATOR), str(folder70), str(folder551), str(output)],
                          capture_output=True, text=True)


def tag_key(tag):
    return sum(byte << (8 * place) for place, byte in enumerate(tag.encode("ascii")))


def index_hash(key, parent, bits):
    return (((key * 0x9E3779B97F4A7C15) & MASK64) ^ ((parent * 0xC2B2AE3D27D4EB4F) & MASK64)) >> (64 - bits)


class Standard:
    """One standard's tables as the generated C++ rows give them."""

    def __init__(self, text, name):
        def block(kind):
            found = re.search(r"constexpr %s %s%s\[\] = \{\n(.*?)\n\};" % (kind, name, kind_names[kind]), text, re.S)
            return found.group(1).splitlines()

        kind_names = {"Structure": "Structures", "Substructure": "Substructures", "unsigned short": "Index"}
        self.structures = [STRUCTURE_ROW.match(line).groupdict() for line in block("Structure")]
        self.substructures = [SUBSTRUCTURE_ROW.match(line).groupdict() for line in block("Substructure")]
        self.index = [int(slot) for line in block("unsigned short") for slot in line.strip(" \t,").split(", ")]
        self.bits = int(re.search(r"\t%sIndex, (\d+),\n" % name, text).group(1))
        self.by_name = {row["name"]: row for row in self.structures}

    def substructures_of(self, name):
        row = self.by_name[name]
        first = int(row["first"])
        return self.substructures[first:first + int(row["count"])]

    def find(self, parent, tag):
        """FindSubstructure, as the C++ lookup walks the index."""
        above = self.structures[parent]
        first, count = int(above["first"]), int(above["count"])
        place = index_hash(tag_key(tag), parent, self.bits)
        while self.index[place] != 0xFFFF:
            row = self.index[place]
            if first <= row < first + count and int(self.substructures[row]["key"], 16) == tag_key(tag):
                return row
            place = (place + 1) % len(self.index)
        return -1

    def child(self, name, tag):
        """(substructure row, structure row) of tag under the structure name."""
        found = [row for row in self.substructures_of(name) if row["tag"] == tag]
        return [(row, self.structures[int(row["structure"])]) for row in found]


class GeneratedTables(unittest.TestCase):
    """The tables written from the standards' own files."""

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.path = pathlib.Path(cls.scratch.name) / "GeneratedStructureTables.cpp"
        result = generate(GEDCOM7, GEDCOM551, cls.path)
        if result.returncode != 0:
            raise AssertionError(f"the generator failed: {result.stderr}")
        cls.text = cls.path.read_text(encoding="utf-8")
        cls.g70 = Standard(cls.text, "gedcom70")
        cls.g551 = Standard(cls.text, "gedcom551")

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def test_same_files_same_bytes(self):
        again = pathlib.Path(self.scratch.name) / "again.cpp"
        self.assertEqual(generate(GEDCOM7, GEDCOM551, again).returncode, 0)
        self.assertEqual(again.read_bytes(), self.path.read_bytes())

    def test_names_the_notice_and_the_licence(self):
        head = self.text[:self.text.index("#include")]
        notice = (GEDCOM7 / "NOTICE").read_text(encoding="utf-8")
        for line in notice.strip().splitlines():
            self.assertIn(("// " + line).rstrip(), head)
        self.assertIn("Apache License 2.0", head)
        self.assertIn("// MIT License", head)
        licence = (GEDCOM551 / "LICENSE").read_text(encoding="utf-8")
        copyright_line = next(line for line in licence.splitlines() if line.startswith("Copyright"))
        self.assertIn("// " + copyright_line, head)

    def test_every_substructure_is_found_through_the_index(self):
        for standard in (self.g70, self.g551):
            for number, row in enumerate(standard.structures):
                for place, sub in enumerate(standard.substructures_of(row["name"])):
                    first_of_tag = standard.find(number, sub["tag"])
                    self.assertGreaterEqual(first_of_tag, 0, (row["name"], sub["tag"]))
                    self.assertEqual(standard.substructures[first_of_tag]["tag"], sub["tag"])
                self.assertEqual(standard.find(number, "NOSUCH"), -1)

    def test_records_at_level_zero(self):
        self.assertEqual(sorted(row["tag"] for row in self.g70.substructures_of("the file")),
                         ["FAM", "HEAD", "INDI", "OBJE", "REPO", "SNOTE", "SOUR", "SUBM", "TRLR"])
        self.assertEqual(sorted(row["tag"] for row in self.g551.substructures_of("the file")),
                         ["FAM", "HEAD", "INDI", "NOTE", "OBJE", "REPO", "SOUR", "SUBM", "SUBN", "TRLR"])

    def test_gedcom_70_structures(self):
        indi = "https://gedcom.io/terms/v7/record-INDI"
        ((sex, sex_type),) = self.g70.child(indi, "SEX")
        self.assertEqual((sex["min"], sex["max"]), ("0", "1"))
        self.assertNotEqual(sex["slot"], "255", "a limited substructure is counted")
        self.assertEqual(sex_type["payload"], "Enumeration")
        ((famc, famc_type),) = self.g70.child(indi, "FAMC")
        self.assertEqual((famc["max"], famc["slot"]), ("255", "255"))
        self.assertEqual((famc_type["payload"], famc_type["optional"]), ("Pointer", "false"))
        ((gedc, _),) = self.g70.child("https://gedcom.io/terms/v7/HEAD", "GEDC")
        self.assertEqual((gedc["min"], gedc["max"]), ("1", "1"))
        ((date, date_type),) = self.g70.child("https://gedcom.io/terms/v7/BIRT", "DATE")
        self.assertIn("Grammar::DateValue", date_type["detail"])
        ((_, head_date),) = self.g70.child("https://gedcom.io/terms/v7/HEAD", "DATE")
        self.assertIn("Grammar::DateExact", head_date["detail"])
        self.assertEqual(self.g70.by_name["https://gedcom.io/terms/v7/CONT"]["number"], "1")
        self.assertEqual(self.g70.child("the file", "CONT"), [], "CONT is no record")

    def test_gedcom_551_structures(self):
        ((cont, _),) = self.g551.child("ADDRESS_STRUCTURE.ADDR", "CONT")
        self.assertEqual((cont["min"], cont["max"]), ("0", "3"))
        notes = self.g551.child("INDIVIDUAL_RECORD.INDI", "NOTE")
        self.assertEqual([row["other"] for row, _ in notes], ["true", "false"], "two forms, the pointer first")
        self.assertEqual([structure["payload"] for _, structure in notes], ["Pointer", "Text"])
        ((_, sex),) = self.g551.child("INDIVIDUAL_RECORD.INDI", "SEX")
        self.assertEqual((sex["payload"], sex["min"], sex["max"]), ("Enumeration", "1", "7"))
        ((_, name),) = self.g551.child("INDIVIDUAL_RECORD.INDI", "NAME")
        self.assertEqual((name["payload"], name["min"], name["max"]), ("Text", "1", "120"))
        ((_, change),) = self.g551.child("CHANGE_DATE.CHAN", "DATE")
        self.assertIn("Grammar::DateExact551", change["detail"])
        ((_, repository),) = self.g551.child("SOURCE_RECORD.SOUR", "REPO")
        self.assertEqual((repository["payload"], repository["optional"]), ("Pointer", "true"))
        ((_, file_reference),) = self.g551.child("MULTIMEDIA_RECORD.OBJE", "FILE")
        self.assertEqual(file_reference["max"], "30", "the short name of the primitive is read as the long one")

    def test_enumeration_values(self):
        values70 = re.search(r"gedcom70Values\[\] = \{\n(.*?)\n\};", self.text, re.S).group(1)
        self.assertIn('"F", "M", "U", "X",', values70)
        values551 = re.search(r"gedcom551Values\[\] = \{\n(.*?)\n\};", self.text, re.S).group(1)
        self.assertIn('"M", "F", "U",', values551)
        self.assertIn('"ANSEL", "UTF-8", "UNICODE", "ASCII",', values551)
        self.assertIn('"adopted", "birth", "foster", "sealing",', values551)

    def test_dropped_tags_are_those_that_the_readme_names(self):
        readme = (GEDCOM7 / "README.md").read_text(encoding="utf-8")
        listed = re.search(r"\(names\s+only\):\s*([A-Z0-9_,\s]+)\.", readme)
        self.assertIsNotNone(listed)
        named = set(re.split(r",\s*", listed.group(1).strip()))
        dropped = set(re.findall(r"ULL, // (\w+)", re.search(r"droppedFrom70\[\] = \{\n(.*?)\n\};", self.text,
                                                                  re.S).group(1)))
        self.assertEqual(dropped, named)

    def test_pointers_that_both_standards_agree_on(self):
        tags = re.search(r"pointerTags\[\] = \{\n(.*?)\n\};", self.text, re.S).group(1)
        tags = re.findall(r'"(\w+)"', tags)
        records = re.findall(r'"(\w+)"', re.search(r"recordTypes\[\] = \{\n(.*?)\n\};", self.text, re.S).group(1))
        common = re.findall(r"\{(\d+), (\d+)\}, // (\w+)", re.search(r"commonPointers\[\] = \{\n(.*?)\n\};",
                                                                         self.text, re.S).group(1))
        agreed = {tag: records[int(record) - 1] for code, record, tag in common if tags[int(code) - 1] == tag}
        self.assertEqual(agreed["FAMC"], "FAM")
        self.assertEqual(agreed["CHIL"], "INDI")
        self.assertEqual(agreed["SOUR"], "SOUR")
        for differ in ("NOTE", "SNOTE", "SUBN"):
            self.assertNotIn(differ, agreed, "a pointer of one standard only")


class BrokenFiles(unittest.TestCase):
    """Copies of the standards' files with one fault each."""

    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        root = pathlib.Path(self.scratch.name)
        self.folder70 = root / "gedcom7"
        self.folder551 = root / "gedcom551"
        shutil.copytree(GEDCOM7, self.folder70)
        shutil.copytree(GEDCOM551, self.folder551)
        self.output = root / "out.cpp"

    def tearDown(self):
        self.scratch.cleanup()

    def edit(self, path, old, new):
        text = path.read_text(encoding="utf-8")
        self.assertIn(old, text)
        path.write_text(text.replace(old, new, 1), encoding="utf-8")

    def fails_with(self, words):
        result = generate(self.folder70, self.folder551, self.output)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn(words, result.stderr)
        self.assertFalse(self.output.exists(), "nothing is written from broken files")

    def test_columns_are_read_by_their_heading(self):
        reference = pathlib.Path(self.scratch.name) / "reference.cpp"
        self.assertEqual(generate(self.folder70, self.folder551, reference).returncode, 0)
        # The same table with its columns the other way round.
        path = self.folder70 / "extracted-files" / "enumerationsets.tsv"
        rows = [line.split("\t") for line in path.read_text(encoding="utf-8").splitlines()]
        path.write_text("\n".join("\t".join(reversed(row)) for row in rows) + "\n", encoding="utf-8")
        self.assertEqual(generate(self.folder70, self.folder551, self.output).returncode, 0)
        self.assertEqual(self.output.read_bytes(), reference.read_bytes())

    def test_unknown_payload_type(self):
        self.edit(self.folder70 / "extracted-files" / "payloads.tsv", "Y|<NULL>", "Y|N")
        self.fails_with("payload type 'Y|N'")

    def test_substructure_without_cardinality(self):
        self.edit(self.folder70 / "extracted-files" / "cardinalities.tsv",
                  "https://gedcom.io/terms/v7/ADDR\thttps://gedcom.io/terms/v7/ADR1\t{0:1}\n", "")
        self.fails_with("cardinalities.tsv has no row for https://gedcom.io/terms/v7/ADDR https://gedcom.io/terms/v7/ADR1")

    def test_cardinality_out_of_form(self):
        self.edit(self.folder551 / "cardinalities.tsv", "ADDRESS_STRUCTURE.ADDR.CONT\t0:3", "ADDRESS_STRUCTURE.ADDR.CONT\t3:1")
        self.fails_with("the cardinality '3:1'")

    def test_unknown_primitive(self):
        self.edit(self.folder551 / "payloads.tsv", "<SEX_VALUE>", "<GENDER_VALUE>")
        self.fails_with("unknown primitive GENDER_VALUE")

    def test_table_without_its_column(self):
        self.edit(self.folder551 / "primitives.tsv", "primitive\tsize\tvalues", "primitive\tlength\tvalues")
        self.fails_with("does not name the column 'size'")

    def test_pointer_to_no_record(self):
        self.edit(self.folder551 / "payloads.tsv", "@<XREF:SUBN>@", "@<XREF:SUBMISSION>@")
        self.fails_with("points to SUBMISSION, which is no record")


if __name__ == "__main__":
    if not (GEDCOM7 / "extracted-files" / "payloads.tsv").is_file() or not (GEDCOM551 / "payloads.tsv").is_file():
        print("no standard files: skipped", file=sys.stderr)
        sys.exit(77)
    unittest.main(argv=sys.argv[:1])
