#!/usr/bin/env python3
"""Writes the structure check's tables from the standards' files: for GEDCOM
7.0 and GEDCOM 5.5.1 each structure type with its payload, each
superstructure's substructures with their cardinalities, the records allowed
at level 0, and the enumeration sets.

    make-structure-tables.py GEDCOM7_FOLDER GEDCOM551_FOLDER OUTPUT

GEDCOM7_FOLDER holds NOTICE, LICENSE and extracted-files/ (tags/*,
substructures.tsv, cardinalities.tsv, payloads.tsv, enumerations.tsv,
enumerationsets.tsv); GEDCOM551_FOLDER holds LICENSE, substructures.tsv,
cardinalities.tsv, payloads.tsv and primitives.tsv. OUTPUT is a C++ source
that defines what tools/structure/StructureTables.h declares. The same files
give the same bytes.
"""
import pathlib
import re
import sys

# The readers of the standards' files, shared with the other generators.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from standard_files import StandardError, read_columns, read_terms  # noqa: E402

GEDCOM7_TERMS = "https://gedcom.io/terms/v7/"
STANDARD_TAG = re.compile(r"^[A-Z][A-Z0-9_]*$")
TAG_KEY_LENGTH = 8
MANY = 255
NOT_COUNTED = 255
EMPTY_SLOT = 0xFFFF
MASK64 = (1 << 64) - 1

# GEDCOM 7.0's payload types that are text to the check, and those that a
# payload grammar decides (the names of Grammar in PayloadGrammar.h).
TEXT_TYPES_70 = {
    "http://www.w3.org/2001/XMLSchema#string",
    "http://www.w3.org/2001/XMLSchema#anyURI",
    GEDCOM7_TERMS + "type-List#Text",
    GEDCOM7_TERMS + "type-FilePath",
}
GRAMMAR_TYPES_70 = {
    "http://www.w3.org/2001/XMLSchema#nonNegativeInteger": "Integer",
    "http://www.w3.org/2001/XMLSchema#Language": "LanguageTag",
    "http://www.w3.org/ns/dcat#mediaType": "MediaType",
    GEDCOM7_TERMS + "type-Date": "DateValue",
    GEDCOM7_TERMS + "type-Date#period": "DatePeriod",
    GEDCOM7_TERMS + "type-Date#exact": "DateExact",
    GEDCOM7_TERMS + "type-Time": "Time",
    GEDCOM7_TERMS + "type-Age": "Age",
    GEDCOM7_TERMS + "type-Name": "PersonalName",
    GEDCOM7_TERMS + "type-TagDef": "TagDef",
    GEDCOM7_TERMS + "type-Latitude": "Latitude",
    GEDCOM7_TERMS + "type-Longitude": "Longitude",
}
ENUMERATION_70 = GEDCOM7_TERMS + "type-Enum"
ENUMERATION_LIST_70 = GEDCOM7_TERMS + "type-List#Enum"
POINTER_70 = re.compile(r"^@<(?P<uri>[^<>]+)>@$")
# The pseudo-structures that the table lists without a superstructure: CONT
# goes on with any text and is no record; TRLR ends the file.
CONTINUATION_70 = GEDCOM7_TERMS + "CONT"

# GEDCOM 5.5.1's primitives that the payload grammars decide: the dates,
# ages and times, and the counts, which are whole numbers.
GRAMMAR_PRIMITIVES_551 = {
    "DATE_VALUE": "DateValue551",
    "DATE_LDS_ORD": "DateValue551",
    "ENTRY_RECORDING_DATE": "DateValue551",
    "DATE_PERIOD": "DatePeriod551",
    "CHANGE_DATE": "DateExact551",
    "TRANSMISSION_DATE": "DateExact551",
    "PUBLICATION_DATE": "DateExact551",
    "AGE_AT_EVENT": "Age551",
    "TIME_VALUE": "Time551",
    "COUNT_OF_CHILDREN": "Integer",
    "COUNT_OF_MARRIAGES": "Integer",
    "GENERATIONS_OF_ANCESTORS": "Integer",
    "GENERATIONS_OF_DESCENDANTS": "Integer",
}
# Two enumerations whose values primitives.tsv leaves empty.
VALUES_551 = {
    "SEX_VALUE": ["M", "F", "U"],
    "CHARACTER_SET": ["ANSEL", "UTF-8", "UNICODE", "ASCII"],
}
# The grammar names one primitive by a short name that primitives.tsv spells out.
PRIMITIVE_ALIASES_551 = {"MULTIMEDIA_FILE_REFN": "MULTIMEDIA_FILE_REFERENCE"}
POINTER_551 = re.compile(r"^@<XREF:(?P<record>[A-Z]+)>@$")
# "<NAME>", and "<NAME" as one row of the transcription has it.
PRIMITIVE_551 = re.compile(r"^<(?P<name>[A-Z0-9_]+)>?$")
OR_NULL_551 = re.compile(r"^\[\s*(?P<choice>.*?)\s*\|\s*<NULL>\s*\]$")


def tag_key(tag):
    """The tag as StructureTables::KeyOf makes it: its bytes, the first lowest."""
    if not STANDARD_TAG.match(tag) or len(tag) > TAG_KEY_LENGTH:
        raise StandardError(f"{tag!r} is no standard tag of at most {TAG_KEY_LENGTH} characters")
    return sum(byte << (8 * place) for place, byte in enumerate(tag.encode("ascii")))


def index_hash(key, parent, bits):
    """StructureTables::IndexHash."""
    return (((key * 0x9E3779B97F4A7C15) & MASK64) ^ ((parent * 0xC2B2AE3D27D4EB4F) & MASK64)) >> (64 - bits)


def cardinality(text, where):
    """(min, max) of "{0:1}", "0:3" or "1:M"; max MANY for M."""
    found = re.fullmatch(r"\{?([01]):([0-9]+|M)\}?", text)
    if not found:
        raise StandardError(f"{where}: the cardinality {text!r}")
    most = MANY if found.group(2) == "M" else int(found.group(2))
    if most != MANY and not int(found.group(1)) <= most < MANY or most == 0:
        raise StandardError(f"{where}: the cardinality {text!r}")
    return int(found.group(1)), most


class Structure:
    """One structure type, as the C++ row needs it."""

    def __init__(self, name, tag):
        self.name = name
        self.tag = tag
        self.payload = "None"
        self.optional = False
        self.detail = "0"
        self.record = None  # a pointer's record tag
        self.size = (0, 0)
        self.substructures = []  # [tag, structure name, min, max]


class Tables:
    """One standard's structures, before they become rows."""

    def __init__(self, title, name):
        self.title = title
        self.name = name
        self.structures = {"": Structure("", "")}  # the file
        self.sets = []  # [values]
        self.values_ignore_case = False
        self.continuation = None

    def add_substructure(self, above, tag, below, low, high):
        if above not in self.structures or below not in self.structures:
            raise StandardError(f"{self.title}: a substructure row names an unknown structure: {above} {below}")
        self.structures[above].substructures.append([tag, below, low, high])

    def set_of(self, values):
        if values not in self.sets:
            self.sets.append(values)
        return self.sets.index(values)


def read_gedcom70(folder):
    extracted = folder / "extracted-files"
    terms = read_terms(extracted / "tags")
    tables = Tables("GEDCOM 7.0", "gedcom70")
    for uri, term in sorted(terms.items()):
        if term["type"] == "structure":
            tag_key(term["tag"])
            tables.structures[uri] = Structure(uri, term["tag"])
    if len(tables.structures) < 2:
        raise StandardError(f"no structure types in {extracted / 'tags'}")

    counts = {}
    for above, below, text in read_columns(extracted / "cardinalities.tsv", "superstructure", "structure",
                                           "cardinality"):
        counts[(above, below)] = cardinality(text, f"cardinalities.tsv {above} {below}")
    for above, tag, below in read_columns(extracted / "substructures.tsv", "superstructure", "tag", "structure"):
        if below not in tables.structures or tables.structures[below].tag != tag:
            raise StandardError(f"substructures.tsv: {tag} is not the tag of {below}")
        if below == CONTINUATION_70 and not above:
            tables.continuation = below
            continue
        # The records at level 0 have no row in cardinalities.tsv: any number
        # of each, the header and the trailer being rules of their own.
        low, high = counts.get((above, below), (0, MANY)) if above else (0, MANY)
        if above and (above, below) not in counts:
            raise StandardError(f"cardinalities.tsv has no row for {above} {below}")
        tables.add_substructure(above, tag, below, low, high)
    if tables.continuation is None:
        raise StandardError("substructures.tsv does not list CONT")

    sets = {}
    for name, value in read_columns(extracted / "enumerationsets.tsv", "set", "value"):
        if value not in terms or not terms[value]["tag"]:
            raise StandardError(f"enumerationsets.tsv: {value} has no standard tag")
        sets.setdefault(name, []).append(terms[value]["tag"])
    set_of_structure = {}
    for uri, name in read_columns(extracted / "enumerations.tsv", "structure", "set"):
        if name not in sets:
            raise StandardError(f"enumerations.tsv: the set {name} has no values")
        set_of_structure[uri] = sets[name]

    for uri, payload in read_columns(extracted / "payloads.tsv", "structure", "payload"):
        if uri not in tables.structures:
            raise StandardError(f"payloads.tsv names the unknown structure {uri}")
        structure = tables.structures[uri]
        pointer = POINTER_70.match(payload)
        if payload == "":
            structure.payload, structure.optional = "None", True
        elif payload == "Y|<NULL>":
            structure.payload, structure.optional = "YesOrNull", True
        elif payload in TEXT_TYPES_70:
            structure.payload, structure.optional = "Text", True
        elif payload in GRAMMAR_TYPES_70:
            structure.payload, structure.detail = "Grammar", "static_cast<unsigned char>(Grammar::%s)" % \
                GRAMMAR_TYPES_70[payload]
        elif payload in (ENUMERATION_70, ENUMERATION_LIST_70):
            if uri not in set_of_structure:
                raise StandardError(f"enumerations.tsv gives {uri} no set")
            structure.payload = "Enumeration" if payload == ENUMERATION_70 else "EnumerationList"
            structure.detail = str(tables.set_of(set_of_structure[uri]))
        elif pointer:
            target = tables.structures.get(pointer.group("uri"))
            if target is None:
                raise StandardError(f"payloads.tsv: {uri} points to the unknown {pointer.group('uri')}")
            structure.payload, structure.record = "Pointer", target.tag
        else:
            raise StandardError(f"payloads.tsv: {uri} has the payload type {payload!r}")
    # A CONT line's payload is the next line of its superstructure's text,
    # though CONT as a structure has none.
    tables.structures[tables.continuation].payload = "Text"
    tables.structures[tables.continuation].optional = True
    return tables


def read_gedcom551(folder):
    tables = Tables("GEDCOM 5.5.1", "gedcom551")
    tables.values_ignore_case = True
    rows = read_columns(folder / "substructures.tsv", "superstructure", "tag", "structure")
    for _, tag, name in rows:
        if name.split(".")[-1].split("#")[0] != tag:
            raise StandardError(f"substructures.tsv: {tag} is not the tag of {name}")
        tag_key(tag)
        tables.structures.setdefault(name, Structure(name, tag))
    counts = {}
    for above, below, text in read_columns(folder / "cardinalities.tsv", "superstructure", "structure", "cardinality"):
        counts[(above, below)] = cardinality(text, f"cardinalities.tsv {above} {below}")
    for above, tag, below in rows:
        if (above, below) not in counts:
            raise StandardError(f"cardinalities.tsv has no row for {above} {below}")
        # HEAD and TRLR at level 0 are the header's and the trailer's rules.
        low, high = counts[(above, below)] if above else (0, MANY)
        tables.add_substructure(above, tag, below, low, high)

    primitives = {}
    for name, size, values in read_columns(folder / "primitives.tsv", "primitive", "size", "values"):
        found = re.fullmatch(r"([0-9]*):([0-9]+)", size)
        if not found:
            raise StandardError(f"primitives.tsv: {name} has the size {size!r}")
        primitives[name] = ((int(found.group(1) or 0), int(found.group(2))), [v for v in values.split("|") if v])

    for name, payload in read_columns(folder / "payloads.tsv", "structure", "payload"):
        if name not in tables.structures:
            raise StandardError(f"payloads.tsv names the unknown structure {name}")
        structure = tables.structures[name]
        choice = OR_NULL_551.match(payload)
        if choice:
            payload, structure.optional = choice.group("choice"), True
        pointer = POINTER_551.match(payload)
        primitive = PRIMITIVE_551.match(payload)
        if payload == "":
            structure.payload, structure.optional = "None", True
        elif payload == "Y":
            structure.payload = "YesOrNull"
        elif pointer:
            structure.payload, structure.record = "Pointer", pointer.group("record")
        elif primitive:
            primitive_name = PRIMITIVE_ALIASES_551.get(primitive.group("name"), primitive.group("name"))
            if primitive_name not in primitives:
                raise StandardError(f"payloads.tsv: {name} has the unknown primitive {primitive_name}")
            size, values = primitives[primitive_name]
            values = VALUES_551.get(primitive_name, values)
            structure.size = size
            if primitive_name in GRAMMAR_PRIMITIVES_551:
                structure.payload = "Grammar"
                structure.detail = "static_cast<unsigned char>(Grammar::%s)" % GRAMMAR_PRIMITIVES_551[primitive_name]
            elif values:
                structure.payload, structure.detail = "Enumeration", str(tables.set_of(values))
            else:
                structure.payload = "Text"
        else:
            raise StandardError(f"payloads.tsv: {name} has the payload {payload!r}")
    return tables


def records_of(tables):
    """The record tags at level 0, the header and the trailer left out."""
    return {tag for tag, _, _, _ in tables.structures[""].substructures} - {"HEAD", "TRLR"}


def check_pointers(tables, records):
    for structure in tables.structures.values():
        if structure.record is not None and structure.record not in records:
            raise StandardError(f"{tables.title}: {structure.name} points to {structure.record}, which is no record")


def c_string(text):
    if not re.fullmatch(r"[ -~]*", text) or "\\" in text or '"' in text:
        raise StandardError(f"{text!r} cannot be written as a plain C++ string")
    return f'"{text}"'


def rows_of(tables, record_codes, pointer_codes):
    """The C++ rows of one standard."""
    names = [""] + sorted(name for name in tables.structures if name)
    if tables.continuation is not None:
        # The file first, then CONT, so that its number is known to be small.
        names.remove(tables.continuation)
        names.insert(1, tables.continuation)
    number = {name: place for place, name in enumerate(names)}
    structure_rows, substructure_rows, required, index_entries = [], [], [], []
    max_counted = 0
    for name in names:
        structure = tables.structures[name]
        substructures = sorted(structure.substructures, key=lambda row: (row[0], row[1].endswith("#2"), row[1]))
        first, first_required = len(substructure_rows), len(required)
        slots = 0
        for place, (tag, below, low, high) in enumerate(substructures):
            slot = NOT_COUNTED
            if low > 0 or high != MANY:
                slot, slots = slots, slots + 1
            if low > 0:
                required.append(len(substructure_rows))
            other = place + 1 < len(substructures) and substructures[place + 1][0] == tag
            if other and (place + 2 < len(substructures) and substructures[place + 2][0] == tag):
                raise StandardError(f"{tables.title}: {name} has {tag} in more than two forms")
            # A required tag has one form, so that its count is one slot's.
            if low > 0 and (other or (place > 0 and substructures[place - 1][0] == tag)):
                raise StandardError(f"{tables.title}: {name} requires {tag}, which has two forms")
            if place == 0 or substructures[place - 1][0] != tag:
                index_entries.append((tag_key(tag), number[name], len(substructure_rows)))
            substructure_rows.append("\t{0x%016XULL, %d, %d, %d, %d, %s}, // %s %s" % (
                tag_key(tag), number[below], low, high, slot, "true" if other else "false", structure.tag or "file",
                tag))
        if len(substructures) > 255 or slots > 254:
            raise StandardError(f"{tables.title}: {name} has too many substructures")
        max_counted = max(max_counted, slots)
        pointer_tag = pointer_codes.get(structure.tag, 0) if structure.payload == "Pointer" else 0
        detail = str(record_codes[structure.record]) if structure.payload == "Pointer" else structure.detail
        structure_rows.append("\t{%s, Payload::%s, %s, %s, %d, %d, %d, %d, %d, %d, %d, %d}, // %d %s" % (
            c_string(structure.tag), structure.payload, "true" if structure.optional else "false", detail,
            pointer_tag, structure.size[0], structure.size[1], first, len(substructures), slots, first_required,
            len(required) - first_required, number[name], name or "the file"))
    if len(names) >= EMPTY_SLOT or len(substructure_rows) >= EMPTY_SLOT:
        raise StandardError(f"{tables.title}: too many structures for their numbers")

    # Half full at most, so that a lookup mostly touches one or two slots.
    bits = 1
    while (1 << bits) < 2 * len(index_entries):
        bits += 1
    slots = [EMPTY_SLOT] * (1 << bits)
    for key, parent, row in index_entries:
        place = index_hash(key, parent, bits)
        while slots[place] != EMPTY_SLOT:
            place = (place + 1) % len(slots)
        slots[place] = row
    index_rows = ["\t" + ", ".join(str(slot) for slot in slots[i:i + 16]) + "," for i in range(0, len(slots), 16)]
    return {
        "structures": structure_rows, "substructures": substructure_rows, "required": required,
        "index": index_rows, "bits": bits, "max_counted": max_counted,
        "continuation": number[tables.continuation] if tables.continuation else 0,
    }


def render(gedcom70, gedcom551, notice70, license551):
    records = sorted(records_of(gedcom70) | records_of(gedcom551))
    record_codes = {tag: code for code, tag in enumerate(records, 1)}
    for tables in (gedcom70, gedcom551):
        check_pointers(tables, records_of(tables))

    # The pointer tags of both standards, and the record each points to.
    targets = {}
    for version, tables in enumerate((gedcom70, gedcom551)):
        for structure in tables.structures.values():
            if structure.payload == "Pointer":
                targets.setdefault(structure.tag, [set(), set()])[version].add(structure.record)
    pointer_tags = sorted(targets)
    pointer_codes = {tag: code for code, tag in enumerate(pointer_tags, 1)}
    common = []
    for tag in pointer_tags:
        in70, in551 = targets[tag]
        if len(in70) == 1 and in70 == in551:
            common.append((tag, record_codes[next(iter(in70))]))

    tags70 = {structure.tag for structure in gedcom70.structures.values() if structure.tag}
    tags551 = {structure.tag for structure in gedcom551.structures.values() if structure.tag}
    out = [
        "// Written by resources/standards/make-structure-tables.py at build time; do",
        "// not edit. The tables of GEDCOM 7.0 come from the machine-readable files",
        "// of the GEDCOM 7 standard (Apache License 2.0: its LICENSE is shipped as",
        "// GEDCOM7-LICENSE.txt), whose notice reads:",
        "//",
    ]
    out += [("// " + line).rstrip() for line in notice70.strip().splitlines()]
    out += [
        "//",
        "// The tables of GEDCOM 5.5.1 come from a transcription of its grammar into",
        "// tables (shipped as GEDCOM551-LICENSE.txt), under this licence:",
        "//",
    ]
    out += [("// " + line).rstrip() for line in license551.strip().splitlines()]
    out += [
        "",
        '#include "StructureTables.h"',
        "",
        "#include <algorithm>",
        "",
        "namespace StructureTables {",
        "",
        "namespace {",
        "",
    ]
    rows = {}
    for tables in (gedcom70, gedcom551):
        table = rows[tables.name] = rows_of(tables, record_codes, pointer_codes)
        n = tables.name
        out.append(f"constexpr Structure {n}Structures[] = {{")
        out += table["structures"]
        out += ["};", "", f"constexpr Substructure {n}Substructures[] = {{"]
        out += table["substructures"]
        out += ["};", "", f"constexpr unsigned short {n}Required[] = {{"]
        out += ["\t" + ", ".join(str(row) for row in table["required"][i:i + 16]) + ","
                for i in range(0, len(table["required"]), 16)]
        out += ["};", "", f"constexpr unsigned short {n}Index[] = {{"]
        out += table["index"]
        out += ["};", "", f"constexpr EnumerationSet {n}Sets[] = {{"]
        first = 0
        for values in tables.sets:
            out.append(f"\t{{{first}, {len(values)}}}, // " + " ".join(values))
            first += len(values)
        if not tables.sets:
            out.append("\t{0, 0},")
        out += ["};", "", f"constexpr std::string_view {n}Values[] = {{"]
        for values in tables.sets:
            out.append("\t" + ", ".join(c_string(value) for value in values) + ",")
        if not tables.sets:
            out.append('\t"",')
        tags = sorted((tag_key(tag), tag) for tag in (tags70 if tables is gedcom70 else tags551))
        out += ["};", "", f"constexpr TagKey {n}Tags[] = {{"]
        out += ["\t0x%016XULL, // %s" % tag for tag in tags]
        out += ["};", ""]

    dropped = sorted((tag_key(tag), tag) for tag in tags551 - tags70)
    out += ["// GEDCOM 5.5.1's tags that GEDCOM 7.0 does not define.", "constexpr TagKey droppedFrom70[] = {"]
    out += ["\t0x%016XULL, // %s" % tag for tag in dropped]
    out += ["};", "", "// By record type, from 1.", "constexpr std::string_view recordTypes[] = {"]
    out += ["\t" + c_string(tag) + "," for tag in records]
    out += ["};", "", "// By pointer tag, from 1.", "constexpr std::string_view pointerTags[] = {"]
    out += ["\t" + c_string(tag) + "," for tag in pointer_tags]
    out += ["};", "", "constexpr CommonPointer commonPointers[] = {"]
    out += [f"\t{{{pointer_codes[tag]}, {code}}}, // {tag}" for tag, code in common]
    out += ["};", "", "template <size_t N>",
            "bool Contains(const TagKey (&sorted)[N], TagKey tag) noexcept {",
            "\treturn std::binary_search(sorted, sorted + N, tag);",
            "}", "", "}", ""]
    for tables in (gedcom70, gedcom551):
        n, table = tables.name, rows[tables.name]
        out += [
            f"const Standard {n} = {{",
            f"\t{c_string(tables.title)},",
            f"\t{n}Structures, sizeof({n}Structures) / sizeof({n}Structures[0]),",
            f"\t{n}Substructures, sizeof({n}Substructures) / sizeof({n}Substructures[0]),",
            f"\t{n}Required,",
            f"\t{n}Index, {table['bits']},",
            f"\t{n}Sets, {len(tables.sets)},",
            f"\t{n}Values,",
            f"\t{n}Tags, sizeof({n}Tags) / sizeof({n}Tags[0]),",
            f"\t{'true' if tables.values_ignore_case else 'false'},",
            f"\t{table['max_counted']},",
            f"\t{table['continuation']},",
            "};",
            "",
        ]
    out += [
        "bool DefinesTag(const Standard &standard, TagKey tag) noexcept {",
        "\treturn std::binary_search(standard.tags, standard.tags + standard.tagCount, tag);",
        "}",
        "",
        "bool DroppedFrom70(TagKey tag) noexcept {",
        "\treturn Contains(droppedFrom70, tag);",
        "}",
        "",
        "unsigned char RecordTypeOf(std::string_view tag) noexcept {",
        "\tif (!tag.empty() && tag[0] == '_') {",
        "\t\treturn recordTypeExtension;",
        "\t}",
        "\tfor (size_t i = 0; i < sizeof(recordTypes) / sizeof(recordTypes[0]); i++) {",
        "\t\tif (tag == recordTypes[i]) {",
        "\t\t\treturn static_cast<unsigned char>(i + 1);",
        "\t\t}",
        "\t}",
        "\treturn recordTypeOther;",
        "}",
        "",
        "const char *RecordTypeName(unsigned char recordType) noexcept {",
        "\tconst size_t count = sizeof(recordTypes) / sizeof(recordTypes[0]);",
        "\t// Each name is a whole literal, so its data() ends in a zero.",
        '\treturn recordType >= 1 && recordType <= count ? recordTypes[recordType - 1].data() : "";',
        "}",
        "",
        "const char *PointerTagName(unsigned short pointerTag) noexcept {",
        "\tconst size_t count = sizeof(pointerTags) / sizeof(pointerTags[0]);",
        '\treturn pointerTag >= 1 && pointerTag <= count ? pointerTags[pointerTag - 1].data() : "";',
        "}",
        "",
        "CommonPointer CommonPointerOf(std::string_view tag) noexcept {",
        "\tfor (const CommonPointer &common : commonPointers) {",
        "\t\tif (tag == pointerTags[common.pointerTag - 1]) {",
        "\t\t\treturn common;",
        "\t\t}",
        "\t}",
        "\treturn {0, recordTypeNone};",
        "}",
        "",
        "}",
        "",
    ]
    if len(records) >= 0xFE:
        raise StandardError("too many record types for a byte")
    return "\n".join(out)


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    folder70, folder551, output = (pathlib.Path(argument) for argument in sys.argv[1:])
    try:
        notice70 = (folder70 / "NOTICE").read_text(encoding="utf-8")
        license551 = (folder551 / "LICENSE").read_text(encoding="utf-8")
        text = render(read_gedcom70(folder70), read_gedcom551(folder551), notice70, license551)
    except (OSError, StandardError) as error:
        print(f"make-structure-tables.py: {error}", file=sys.stderr)
        return 1
    output.parent.mkdir(parents=True, exist_ok=True)
    # LF line ends on every system, so that the bytes do not depend on it.
    output.write_bytes(text.encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
