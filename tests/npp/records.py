#!/usr/bin/env python3
"""GEDCOM files of many records, and the Function List that Notepad++ must
show for a GEDCOM file.

    records.py make COUNT OUT.ged    writes COUNT records (COUNT > 0) with CR LF line ends
    records.py tree FILE.ged         prints the tree as the probe's "tree" does

The tree is the file's name, then each record tag in the order of its first
record, with the labels of its records in file order, indented two spaces a
level: a record is a level-0 line with an id; its label is the value of its
first "1 NAME" line (for a SOUR, "1 TITL"), else its id.

The records of make begin with the cases that a label can go wrong on: a
nobility title before the name, a record without a name before one with a
name, a name line in small letters, a source without a title, a shared
note's text on the level-0 line, a tag of one's own, names beyond ASCII
(UTF-8); the file ends without a trailer, with the last record's name.
"""
import pathlib
import re
import sys

RECORD = re.compile(r"^0 +@([^@\r\n]+)@ +([A-Za-z0-9_]+)")
LINE_END = re.compile(r"\r\n|\r|\n")

EDGE_RECORDS = [
    ["0 @I1@ INDI", "1 TITL Duke of Småland", "1 NAME Karl /Ståhlberg/", "1 SEX M"],
    ["0 @I2@ INDI", "1 SEX F", "1 BIRT", "2 DATE 1700"],
    ["0 @I3@ INDI", "1 name small letters", "1 NAME Elin /Öhman/", "2 NAME not this"],
    ["0 @S1@ SOUR", "1 AUTH Parish clerk", "1 TITL Parish register of Växjö", "1 TITL not this"],
    ["0 @S2@ SOUR", "1 AUTH Nobody"],
    ["0 @N1@ SNOTE A shared note", "1 CONT on two lines"],
    ["0 @R1@ REPO", "1 NAME Riksarkivet"],
    ["0 @L1@ _LOC", "1 NAME Växjö"],
    ["0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I3@"],
]


def generated_record(number):
    """The record after the edge cases: mostly people, some families and sources."""
    kind = number % 10
    if kind < 6:
        return [f"0 @P{number}@ INDI", f"1 NAME Person{number} /Family{number % 97}/", f"2 GIVN Person{number}",
                "1 SEX F" if number % 2 else "1 SEX M", "1 BIRT", f"2 DATE {1 + number % 28} MAR {1700 + number % 200}",
                "2 PLAC Växjö", f"1 FAMC @G{number // 10}@"]
    if kind < 9:
        return [f"0 @G{number}@ FAM", f"1 HUSB @P{number - 1}@", f"1 WIFE @P{number - 2}@", "1 MARR", "2 DATE 1750"]
    return [f"0 @T{number}@ SOUR", f"1 TITL Church book {number}", "1 AUTH Parish"]


def make(count, path):
    records = (EDGE_RECORDS + [generated_record(n) for n in range(len(EDGE_RECORDS), count - 1)])[:count - 1]
    # The last record names itself, and only a line end follows its name.
    records.append(["0 @Z1@ INDI", "1 NAME Last /Person/"])
    lines = ["0 HEAD", "1 GEDC", "2 VERS 7.0", "1 CHAR UTF-8"] + [line for record in records for line in record]
    pathlib.Path(path).write_bytes("".join(line + "\r\n" for line in lines).encode("utf-8"))


def tree(path):
    text = pathlib.Path(path).read_bytes().decode("utf-8", errors="replace")
    groups = {}
    record = None
    for line in LINE_END.split(text):
        found = RECORD.match(line)
        if found:
            record = {"tag": found.group(2), "label": f"@{found.group(1)}@", "named": False}
            groups.setdefault(record["tag"], []).append(record)
        elif line.startswith("0 "):
            record = None
        elif record is not None and not record["named"]:
            named = re.match(r"^1 +(NAME|TITL) +([^ ].*)$", line)
            if named and named.group(1) == ("TITL" if record["tag"] == "SOUR" else "NAME"):
                record["label"], record["named"] = named.group(2), True
    out = [pathlib.Path(path).name]
    for tag, records in groups.items():
        out.append("  " + tag)
        out += ["    " + record["label"] for record in records]
    return out


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "make" and sys.argv[2].isdigit() and int(sys.argv[2]) > 0:
        make(int(sys.argv[2]), sys.argv[3])
        return 0
    if len(sys.argv) == 3 and sys.argv[1] == "tree":
        print("\n".join(tree(sys.argv[2])))
        return 0
    print(__doc__.strip(), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
