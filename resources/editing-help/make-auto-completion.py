#!/usr/bin/env python3
"""Writes Notepad++'s auto-completion file for the GEDCOM language from the
GEDCOM 7 standard's machine-readable files.

    make-auto-completion.py STANDARD_FOLDER OUTPUT

STANDARD_FOLDER holds NOTICE and extracted-files/ (tags/*, substructures.tsv,
payloads.tsv). The keywords are the standard tags of the structure types and
the GEDCOM 5.5.1 structure tags that GEDCOM 7 dropped; every tag whose payload
is a pointer gets a call tip that names the record it points to and the
structures it stands under. The same files give the same bytes.
"""
import pathlib
import re
import sys
from xml.sax.saxutils import quoteattr

# Structure tags of GEDCOM 5.5.1 that GEDCOM 7 no longer has as structures,
# as the standard files' README names them; most files in the wild are 5.5.1.
DROPPED_551_TAGS = ("AFN", "ANCE", "CHAR", "CONC", "DESC", "FAMF", "FONE", "ORDI", "RELA", "RFN", "RIN", "ROMN", "SUBN")

POINTER_PAYLOAD = re.compile(r"^@<(?P<uri>[^<>]+)>@$")
# A call tip's lines stay short enough for the editor's window.
TIP_LINE_LENGTH = 72


class StandardError(Exception):
    """The standard's files lack something that the file is made of."""


def yaml_scalar(text):
    """The value of a one-line YAML scalar: plain, 'single' or "double" quoted."""
    text = text.strip()
    if len(text) >= 2 and text[0] == text[-1] == "'":
        return text[1:-1].replace("''", "'")
    if len(text) >= 2 and text[0] == text[-1] == '"':
        return re.sub(r'\\(.)', r"\1", text[1:-1])
    return text


def read_terms(tags_folder):
    """uri -> {"type", "tag", "label"} from the top-level scalars of each term file."""
    terms = {}
    for path in sorted(tags_folder.iterdir()):
        fields = {}
        for line in path.read_text(encoding="utf-8").splitlines():
            found = re.match(r"^(type|uri|standard tag|label): (.+)$", line)
            if found:
                fields[found.group(1)] = yaml_scalar(found.group(2))
        if "uri" not in fields:
            raise StandardError(f"{path.name} has no uri")
        terms[fields["uri"]] = {"type": fields.get("type", ""), "tag": fields.get("standard tag", ""),
                                "label": fields.get("label", "")}
    return terms


def read_table(path):
    """The rows of a tab-separated table, without its heading."""
    lines = path.read_text(encoding="utf-8").splitlines()
    return [line.split("\t") for line in lines[1:] if line]


def collect(standard):
    """(sorted keywords, {tag: [call tip overloads]}) from the standard's folder."""
    extracted = standard / "extracted-files"
    terms = read_terms(extracted / "tags")
    structures = {uri: term for uri, term in terms.items() if term["type"] == "structure"}
    if not structures:
        raise StandardError(f"no structure types in {extracted / 'tags'}")
    for uri, term in structures.items():
        if not re.fullmatch(r"[A-Z_][A-Z0-9_]*", term["tag"]):
            raise StandardError(f"{uri} has the tag {term['tag']!r}")

    superstructures = {}
    for row in read_table(extracted / "substructures.tsv"):
        if len(row) != 3:
            raise StandardError(f"substructures.tsv: a row of {len(row)} fields: {row}")
        above, _, uri = row
        # An empty superstructure is a record at level 0.
        superstructures.setdefault(uri, set())
        if above:
            if above not in structures:
                raise StandardError(f"substructures.tsv names the unknown superstructure {above}")
            superstructures[uri].add(structures[above]["tag"])

    # One overload per tag and pointed-to record: the labels and the
    # superstructures of its structure types together.
    pointers = {}
    for row in read_table(extracted / "payloads.tsv"):
        uri, payload = (row + [""])[:2]
        found = POINTER_PAYLOAD.match(payload)
        if not found or uri not in structures:
            continue
        target = structures.get(found.group("uri"))
        if target is None:
            raise StandardError(f"payloads.tsv: {uri} points to the unknown record {found.group('uri')}")
        tag = structures[uri]["tag"]
        tip = pointers.setdefault((tag, target["tag"]), {"labels": [], "under": set(), "record": target["label"]})
        if structures[uri]["label"] and structures[uri]["label"] not in tip["labels"]:
            tip["labels"].append(structures[uri]["label"])
        tip["under"] |= superstructures.get(uri, set())

    tips = {}
    for (tag, record), tip in sorted(pointers.items()):
        tips.setdefault(tag, []).append({
            "retVal": " / ".join(sorted(tip["labels"])) or tag,
            "param": f"<XREF:{record}>",
            "descr": describe(record, tip["record"], sorted(tip["under"])),
        })
    keywords = sorted({term["tag"] for term in structures.values()} | set(DROPPED_551_TAGS))
    return keywords, tips


def describe(record, label, under):
    """The call tip's text below its first line, wrapped into short lines."""
    lines = [f"record pointed to: {record} ({label})" if label else f"record pointed to: {record}"]
    line = "stands under:"
    for index, tag in enumerate(under):
        word = tag + ("," if index + 1 < len(under) else "")
        if len(line) + 1 + len(word) > TIP_LINE_LENGTH:
            lines.append(line)
            line = " "
        line += " " + word
    if under:
        lines.append(line)
    return "\n".join(lines)


def comment_text(text):
    """Text that may stand inside an XML comment."""
    return text.replace("--", "- -").strip()


def attribute(value):
    """A quoted attribute value; line breaks kept as character references."""
    return quoteattr(value, {"\n": "&#10;", "\r": "&#13;", "\t": "&#9;"})


def render(keywords, tips, notice):
    out = ['<?xml version="1.0" encoding="UTF-8" ?>',
           "<!--",
           "GEDCOM tags for Notepad++'s auto-completion: copy this file into the",
           "autoCompletion folder beside notepad++.exe. Typing a tag offers the list;",
           "typing \"@\" after a pointer tag shows the record it points to.",
           "",
           "Generated by Kintrellis from the machine-readable files of the",
           "GEDCOM 7 standard (Apache License 2.0, see GEDCOM7-LICENSE.txt), with",
           "the tags of GEDCOM 5.5.1 that GEDCOM 7 dropped. The notice of those files:",
           "",
           comment_text(notice),
           "-->",
           "<NotepadPlus>",
           '\t<AutoComplete language="GEDCOM">',
           '\t\t<Environment ignoreCase="yes" startFunc="@" stopFunc="@" paramSeparator="," />']
    for keyword in keywords:
        if keyword not in tips:
            out.append(f"\t\t<KeyWord name={attribute(keyword)} />")
            continue
        out.append(f'\t\t<KeyWord name={attribute(keyword)} func="yes">')
        for tip in tips[keyword]:
            out.append(f"\t\t\t<Overload retVal={attribute(tip['retVal'])} descr={attribute(tip['descr'])}>")
            out.append(f"\t\t\t\t<Param name={attribute(tip['param'])} />")
            out.append("\t\t\t</Overload>")
        out.append("\t\t</KeyWord>")
    out += ["\t</AutoComplete>", "</NotepadPlus>", ""]
    return "\n".join(out)


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    standard = pathlib.Path(sys.argv[1])
    output = pathlib.Path(sys.argv[2])
    try:
        notice = (standard / "NOTICE").read_text(encoding="utf-8")
        keywords, tips = collect(standard)
    except (OSError, StandardError) as error:
        print(f"make-auto-completion.py: {error}", file=sys.stderr)
        return 1
    output.parent.mkdir(parents=True, exist_ok=True)
    # LF line ends on every system, so that the bytes do not depend on it.
    output.write_bytes(render(keywords, tips, notice).encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
