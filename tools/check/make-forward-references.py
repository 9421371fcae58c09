#!/usr/bin/env python3
"""Writes a GEDCOM file whose pointers name records that come later, to
measure what the checker's cross-references cost in memory and time.

Record i defines @Ii@ and points at @I(i+AHEAD)@ while that record exists,
so up to AHEAD pointers wait for their records at once: at the middle of
the file, with the default AHEAD of half the records, every record's name
is known (half defined, half named by a waiting pointer).

    python3 tools/check/make-forward-references.py [--records N] [--ahead K] PATH
"""

import argparse


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--records", type=int, default=1000000)
    parser.add_argument("--ahead", type=int, help="how far ahead each pointer names (default: half the records)")
    parser.add_argument("path")
    options = parser.parse_args()
    records = options.records
    ahead = records // 2 if options.ahead is None else options.ahead
    with open(options.path, "w", encoding="ascii", newline="\n") as out:
        out.write("0 HEAD\n1 GEDC\n2 VERS 7.0\n")
        for i in range(records):
            lines = [f"0 @I{i}@ INDI", f"1 NAME Person {i} /Family/", "1 SEX U", "1 BIRT", "2 DATE 1 JAN 1900"]
            if i + ahead < records:
                lines.append(f"1 ASSO @I{i + ahead}@")
                lines.append("2 ROLE FRIEND")
            out.write("\n".join(lines) + "\n")
        out.write("0 TRLR\n")


if __name__ == "__main__":
    main()
