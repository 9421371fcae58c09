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


def read_table(path):
    """The rows of a tab-separated table, without its heading."""
    lines = path.read_text(encoding="utf-8").splitlines()
    return [line.split("\t") for line in lines[1:] if line]
