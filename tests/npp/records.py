#!/usr/bin/env python3
"""GEDCOM files of many records, and the Function List that Notepad++ must
show for a GEDCOM file.

    records.py make COUNT OUT.ged [END]  writes COUNT records (COUNT > 0)
    records.py long OUT.ged [END]        writes the long records (below)
    records.py ends END IN.ged OUT.ged   copies IN.ged with each line end made END
    records.py tree FILE.ged             prints the tree as the probe's "tree" does

END is crlf (the default), lf or cr. A file is read as Notepad++ reads it:
after a byte-order mark in its encoding, UTF-16 little-endian without one
(big-endian without one as 8-bit text), else UTF-8, else in the Windows code
page (1252); ends keeps the encoding, UTF-16 without a mark included.

The tree is the file's name, then each record tag in the order of its first
record, with the labels of its records in file order, indented two spaces a
level: a record is a level-0 line with an id; its label is the value of its
first "1 NAME" line (for a SOUR, "1 TITL") that holds more than spaces, else
its id.

The records of make begin with the cases that a label can go wrong on: a
nobility title before the name, a record without a name before one with a
name, a name line in small letters, a source without a title, a shared
note's text on the level-0 line, a tag of one's own, names beyond ASCII
(UTF-8); the file ends without a trailer, with the last record's name.

The long records are those that a search can lose itself in: families of
300 and 1,000 lines without a name, a person named after 400 lines of
notes, names of spaces only (before a real name, and alone), a source whose
title comes after other lines, a title continued with CONC (its first line
is the label); the file ends with the last record's name.
"""
import pathlib
import re
import sys

RECORD = re.compile(r"^0 +@([^@\r\n]+)@ +([A-Za-z0-9_]+)")
LINE_END = re.compile(r"\r\n|\r|\n")
LINE_END_BYTES = re.compile(rb"\r\n|\r|\n")
HEADER = ["0 HEAD", "1 GEDC", "2 VERS 7.0", "1 CHAR UTF-8"]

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


LINE_ENDS = {"crlf": "\r\n", "lf": "\n", "cr": "\r"}


def write_lines(lines, path, end):
    pathlib.Path(path).write_bytes("".join(line + LINE_ENDS[end] for line in lines).encode("utf-8"))


def make(count, path, end):
    records = (EDGE_RECORDS + [generated_record(n) for n in range(len(EDGE_RECORDS), count - 1)])[:count - 1]
    # The last record names itself, and only a line end follows its name.
    records.append(["0 @Z1@ INDI", "1 NAME Last /Person/"])
    write_lines(HEADER + [line for record in records for line in record], path, end)


def long_records(path, end):
    records = [
        ["0 @F300@ FAM"] + [f"1 CHIL @C{n}@" for n in range(299)],
        # Lines that come near a name line without being one.
        ["0 @F1000@ FAM"] + [("1 CHIL @C1@", "2 PEDI birth", "2 NAME not a level-1 name", "1 _NAME own tag",
                              "1 NAMEX x")[n % 5] for n in range(999)],
        ["0 @I400@ INDI", "1 NOTE Many notes"] + [f"2 CONT note line {n}" for n in range(399)] + ["1 NAME Noted /Late/"],
        ["0 @I2@ INDI", "1 NAME    ", "1 SEX F", "1 NAME Later /Named/"],
        ["0 @I3@ INDI", "1 NAME   ", "1 SEX M"],
        ["0 @S1@ SOUR", "1 AUTH Parish clerk", "1 PUBL Växjö", "1 NOTE On", "2 CONT two lines", "1 TITL Late title"],
        ["0 @S2@ SOUR", "1 TITL Household examination roll of", "2 CONC  Växjö, 1790-1795"],
        ["0 @Z1@ INDI", "1 SEX F", "1 NAME Last /Person/"],
    ]
    write_lines(HEADER + [line for record in records for line in record], path, end)


MARKS = [(b"\xef\xbb\xbf", "utf-8"), (b"\xff\xfe", "utf-16-le"), (b"\xfe\xff", "utf-16-be")]


def encoding(data):
    """(mark, codec) of the bytes; codec None for 8-bit text or UTF-8 without a mark."""
    for mark, codec in MARKS:
        if data.startswith(mark):
            return mark, codec
    if len(data) > 1 and (data[0] == 0) != (data[1] == 0):
        return b"", "utf-16-be" if data[0] == 0 else "utf-16-le"
    return b"", None


def read_text(path):
    data = pathlib.Path(path).read_bytes()
    mark, codec = encoding(data)
    # Notepad++ reads UTF-16 big-endian without a mark as 8-bit text.
    if codec is not None and (mark or codec == "utf-16-le"):
        return data[len(mark):].decode(codec, errors="replace")
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode("cp1252", errors="replace")


def ends(end, source, path):
    data = pathlib.Path(source).read_bytes()
    mark, codec = encoding(data)
    if codec is None:
        data = LINE_END_BYTES.sub(LINE_ENDS[end].encode("ascii"), data)
    else:
        data = mark + LINE_END.sub(LINE_ENDS[end], data[len(mark):].decode(codec)).encode(codec)
    pathlib.Path(path).write_bytes(data)


def tree(path):
    text = read_text(path)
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
    args = sys.argv[1:]
    if len(args) in (3, 4) and args[0] == "make" and args[1].isdigit() and int(args[1]) > 0 and args[3:] in (
            [], ["crlf"], ["lf"], ["cr"]):
        make(int(args[1]), args[2], (args[3:] or ["crlf"])[0])
        return 0
    if len(args) in (2, 3) and args[0] == "long" and args[2:] in ([], ["crlf"], ["lf"], ["cr"]):
        long_records(args[1], (args[2:] or ["crlf"])[0])
        return 0
    if len(args) == 4 and args[0] == "ends" and args[1] in LINE_ENDS:
        ends(args[1], args[2], args[3])
        return 0
    if len(args) == 2 and args[0] == "tree":
        print("\n".join(tree(args[1])))
        return 0
    print(__doc__.strip(), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
