"""Readers of the GEDCOM standards' machine-readable files, shared by the
generators that the build runs on them: the GEDCOM 7 standard's term files
(extracted-files/tags/*) and tab-separated tables, and the tables of GEDCOM
5.5.1's structures, which have the same form.
"""
import re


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


def read_columns(path, *names):
    """The rows of a tab-separated table as tuples of the named columns, in
    the order asked, found by the table's heading; the heading must name
    each of them once. A row may leave its last fields out: they are empty.
    """
    lines = path.read_text(encoding="utf-8").splitlines()
    if not lines:
        raise StandardError(f"{path.name} is empty")
    heading = lines[0].split("\t")
    places = []
    for name in names:
        if heading.count(name) != 1:
            raise StandardError(f"{path.name}: the heading {heading} does not name the column {name!r} once")
        places.append(heading.index(name))
    rows = []
    for line in lines[1:]:
        if not line:
            continue
        fields = line.split("\t")
        if len(fields) > len(heading):
            raise StandardError(f"{path.name}: a row of {len(fields)} fields under {len(heading)} headings: {fields}")
        fields += [""] * (len(heading) - len(fields))
        rows.append(tuple(fields[place] for place in places))
    return rows


def read_table(path):
    """The rows of a tab-separated table, without its heading."""
    lines = path.read_text(encoding="utf-8").splitlines()
    return [line.split("\t") for line in lines[1:] if line]


def read_term_lists(tags_folder, names):
    """uri -> {name: [items]} for the top-level lists of each term file whose
    key is among names: a block sequence of scalars, or [] for none. A term
    file without any of them is left out."""
    lists = {}
    for path in sorted(tags_folder.iterdir()):
        uri = None
        found = {}
        current = None
        for line in path.read_text(encoding="utf-8").splitlines():
            top = re.match(r"^([A-Za-z][A-Za-z ]*):(?: (.*))?$", line)
            if top:
                key, value = top.group(1), (top.group(2) or "").strip()
                current = None
                if key == "uri":
                    uri = yaml_scalar(value)
                elif key in names:
                    if value == "":
                        current = found.setdefault(key, [])
                    elif value == "[]":
                        found[key] = []
                    else:
                        raise StandardError(f"{path.name}: {key} is not a list")
                continue
            item = re.match(r"^\s*- (.+)$", line)
            if current is None or not line.strip():
                continue
            if item:
                current.append(yaml_scalar(item.group(1)))
            elif line[0].isspace():
                raise StandardError(f"{path.name}: {line.strip()!r} is not an item of a list")
            else:
                # A document marker (..., ---) ends the list.
                current = None
        if found:
            if uri is None:
                raise StandardError(f"{path.name} has no uri")
            lists[uri] = found
    return lists
