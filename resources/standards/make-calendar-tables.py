#!/usr/bin/env python3
"""Writes the C++ header of the calendars that GEDCOM 7 dates are written in,
with each calendar's months and epochs, from the standard's term files.

    make-calendar-tables.py STANDARD_FOLDER OUTPUT

STANDARD_FOLDER holds NOTICE and extracted-files/tags/ (cal-*, month-*). A
calendar's months are the months it lists, in its order, each of which must
list the calendar back; its epochs are the words it lists. The standard's
NOTICE goes into the header. The same files give the same bytes; nothing is
written when the files cannot be used.
"""
import pathlib
import re
import sys

# The readers of the standards' files, shared with the other generators.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from standard_files import StandardError, read_term_lists, read_terms  # noqa: E402

# A date that names no calendar is Gregorian, and so is every exact date: the
# grammar says so in words, not in the term files.
DEFAULT_CALENDAR = "GREGORIAN"
# Whatever goes into the C++ file is one of these words.
WORD = re.compile(r"[A-Z][A-Z0-9_]*")


def collect(standard):
    """[(calendar tag, [month tags], [epochs])], the default first, then by tag."""
    tags = standard / "extracted-files" / "tags"
    if not tags.is_dir():
        raise StandardError(f"no term files at {tags}")
    terms = read_terms(tags)
    lists = read_term_lists(tags, ("months", "epochs", "calendars"))
    calendars = []
    for uri, term in sorted(terms.items(), key=lambda item: item[1]["tag"]):
        if term["type"] != "calendar":
            continue
        if not WORD.fullmatch(term["tag"]):
            raise StandardError(f"{uri} has the tag {term['tag']!r}")
        fields = lists.get(uri, {})
        if "months" not in fields or "epochs" not in fields:
            raise StandardError(f"{uri} lists no months or no epochs")
        months = []
        for month in fields["months"]:
            if terms.get(month, {}).get("type") != "month":
                raise StandardError(f"{uri} lists the unknown month {month}")
            if not WORD.fullmatch(terms[month]["tag"]):
                raise StandardError(f"{month} has the tag {terms[month]['tag']!r}")
            months.append(terms[month]["tag"])
        if not months or len(set(months)) != len(months):
            raise StandardError(f"{uri} lists no months, or one twice")
        for epoch in fields["epochs"]:
            if not WORD.fullmatch(epoch):
                raise StandardError(f"{uri} has the epoch {epoch!r}")
        calendars.append((term["tag"], months, fields["epochs"]))
    # Each month names its calendars too: the two lists must agree.
    listed = {(month, uri) for uri, fields in lists.items() if terms.get(uri, {}).get("type") == "calendar"
              for month in fields.get("months", [])}
    named = {(uri, calendar) for uri, fields in lists.items() if terms.get(uri, {}).get("type") == "month"
             for calendar in fields.get("calendars", [])}
    for month, calendar in sorted(listed ^ named):
        raise StandardError(f"{month} and {calendar} do not list each other")
    if len({calendar[0] for calendar in calendars}) != len(calendars):
        raise StandardError("two calendars have one tag")
    default = [calendar for calendar in calendars if calendar[0] == DEFAULT_CALENDAR]
    if not default:
        raise StandardError(f"no calendar {DEFAULT_CALENDAR} in {tags}")
    return default + [calendar for calendar in calendars if calendar[0] != DEFAULT_CALENDAR]


def identifier(tag):
    """FRENCH_R -> frenchR."""
    parts = tag.lower().split("_")
    return parts[0] + "".join(part.capitalize() for part in parts[1:])


def words(items):
    return ", ".join(f'"{item}"' for item in items)


def header(notice, calendars):
    lines = [
        "// The calendars that GEDCOM 7 dates are written in, with their months and",
        "// epochs, written by resources/standards/make-calendar-tables.py from the",
        "// standard's term files (extracted-files/tags/cal-*, month-*). Do not edit:",
        "// the build writes it again.",
        "//",
    ]
    for line in notice.strip().splitlines():
        # A backslash at the end would carry the comment into the next line.
        if line.rstrip().endswith("\\"):
            raise StandardError("a line of the NOTICE ends in a backslash")
        lines.append(f"// {line}".rstrip())
    lines += [
        "#pragma once",
        "",
        "#include <cstddef>",
        "#include <string_view>",
        "",
        "struct CalendarTable {",
        "\tstd::string_view tag;",
        "\tconst std::string_view *months;",
        "\tsize_t monthCount;",
        "\tconst std::string_view *epochs;",
        "\tsize_t epochCount;",
        "\t// What a date of the calendar expected where its month did not fit,",
        "\t// and where a month was written in small letters.",
        "\tconst char *monthExpected;",
        "\tconst char *capitalMonthExpected;",
        "};",
        "",
    ]
    for tag, months, epochs in calendars:
        name = identifier(tag)
        lines.append(f"inline constexpr std::string_view {name}Months[] = {{{words(months)}}};")
        if epochs:
            lines.append(f"inline constexpr std::string_view {name}Epochs[] = {{{words(epochs)}}};")
    lines += ["", "inline constexpr CalendarTable calendarTables[] = {"]
    for tag, months, epochs in calendars:
        name = identifier(tag)
        listed = ", ".join(months)
        epochField = f"{name}Epochs, {len(epochs)}" if epochs else "nullptr, 0"
        lines.append(f'\t{{"{tag}", {name}Months, {len(months)}, {epochField},')
        lines.append(f'\t\t"a month: {listed}",')
        lines.append(f'\t\t"a month in capital letters: {listed}"}},')
    tags = ", ".join(calendar[0] for calendar in calendars)
    lines += [
        "};",
        "",
        f"inline constexpr size_t calendarTableCount = {len(calendars)};",
        f"// A date without a calendar is {DEFAULT_CALENDAR}, and every exact date is.",
        "inline constexpr size_t defaultCalendarTable = 0;",
        f'inline constexpr const char *calendarExpected = "a calendar: {tags} or an extension calendar such as _MAYAN";',
        f'inline constexpr const char *capitalCalendarExpected = "a calendar in capital letters: {tags}";',
        "",
    ]
    return "\n".join(lines)


def main(arguments):
    if len(arguments) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    standard, output = pathlib.Path(arguments[1]), pathlib.Path(arguments[2])
    try:
        notice = (standard / "NOTICE").read_text(encoding="utf-8")
        text = header(notice, collect(standard))
    except (OSError, StandardError) as error:
        print(f"make-calendar-tables.py: {error}", file=sys.stderr)
        return 1
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_bytes(text.encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
