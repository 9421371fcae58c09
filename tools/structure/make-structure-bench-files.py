#!/usr/bin/env python3
"""Writes a large GEDCOM file for the structure check's bench: the header of
the first source file, then the records of all the source files again and
again, each round with fresh ids (every id and every pointer gets the
round's number), and the trailer, until the file has the size asked for.

    make-structure-bench-files.py MEGABYTES OUTPUT SOURCE.ged...

The sources are read as bytes; a UTF-8 byte-order mark is dropped. Records
are the lines from one level-0 line to the next, HEAD and TRLR left out;
the ids of each source file and round are their own.
"""
import pathlib
import re
import sys

LEVEL_ZERO = re.compile(rb"^0 ")
# An id or a pointer: "@" and a name of tag characters, closed by "@", where
# an id or a pointer stands (not "@@" nor an escape "@#...@").
ID_FIELD = re.compile(rb"^(0 )(@[A-Za-z0-9_]+@)")
POINTER_FIELD = re.compile(rb"^([0-9]+ (?:@[A-Za-z0-9_]+@ )?[A-Za-z0-9_]+ )(@[A-Za-z0-9_]+@) *$")


def tag_of(line):
    fields = line.split(b" ")
    return fields[2] if len(fields) > 2 and fields[1].startswith(b"@") else fields[1] if len(fields) > 1 else b""


def records_of(text):
    """(header lines, [record as a list of lines]) of one file."""
    header, records, current = [], [], None
    for line in text.splitlines():
        if LEVEL_ZERO.match(line):
            tag = tag_of(line)
            if tag == b"HEAD":
                current = header
            elif tag == b"TRLR":
                current = None
            else:
                current = []
                records.append(current)
        if current is not None:
            current.append(line)
    return header, records


def renamed(line, suffix):
    """The line with its id and its pointer made unique to the round."""
    line = ID_FIELD.sub(lambda found: found.group(1) + found.group(2)[:-1] + suffix + b"@", line)
    return POINTER_FIELD.sub(lambda found: found.group(1) + found.group(2)[:-1] + suffix + b"@", line)


def main():
    if len(sys.argv) < 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    size = int(sys.argv[1]) * 1000 * 1000
    output = pathlib.Path(sys.argv[2])
    header, records = None, []
    for number, source in enumerate(sys.argv[3:]):
        text = pathlib.Path(source).read_bytes()
        if text.startswith(b"\xef\xbb\xbf"):
            text = text[3:]
        file_header, file_records = records_of(text)
        if header is None:
            header = file_header
        # Each file's ids are its own: they get the file's number too.
        records += [(number, record) for record in file_records]
    if not header or not records:
        print("make-structure-bench-files.py: the sources give no header or no records", file=sys.stderr)
        return 1
    written = 0
    with output.open("wb") as out:
        out.write(b"".join(line + b"\n" for line in header))
        rounds = 0
        while written < size:
            chunk = b"".join(renamed(line, b"_%X_%X" % (number, rounds)) + b"\n"
                             for number, record in records for line in record)
            out.write(chunk)
            written += len(chunk)
            rounds += 1
        out.write(b"0 TRLR\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
