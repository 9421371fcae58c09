#!/usr/bin/env python3
"""Writes a variant of an example file and the styles and fold levels it must get.

    make-variant.py KIND EXAMPLE.ged OUT.ged

KIND is one of:
  crlf      every line end (LF, CR LF or a lone CR) becomes CR LF; each line keeps
            its styles and level, the CR takes the style that the line end had
            and the LF is DEFAULT;
  utf8      UTF-8 with a byte-order mark: a file that is not UTF-8 is read as
            Latin-1 and each character keeps its style on every byte of it;
  utf16bom  a UTF-16 big-endian file without a byte-order mark gets one: the
            editor then reads the text that the expected files describe.

Writes OUT.ged, OUT.ged.styled and OUT.ged.folded. The expected files are those
beside EXAMPLE.ged (EXAMPLE.ged.styled, EXAMPLE.ged.folded).
"""
import re
import sys

MARK = re.compile(rb"\{([0-9]+)\}")


def parse_styled(styled):
    """The styled format as (text, styles): one style per byte of the text."""
    text, styles, style, at = bytearray(), [], None, 0
    for match in MARK.finditer(styled):
        chunk = styled[at:match.start()]
        if chunk and style is None:
            raise ValueError("text before the first style mark")
        text += chunk
        styles += [style] * len(chunk)
        style, at = int(match.group(1)), match.end()
    text += styled[at:]
    styles += [style] * (len(styled) - at)
    return bytes(text), styles


def format_styled(text, styles):
    out, current = bytearray(), None
    for byte, style in zip(text, styles):
        if style != current:
            out += b"{%d}" % style
            current = style
        out.append(byte)
    return bytes(out)


def split_lines(text, styles):
    """(body, body styles, line end, line end styles) per line, as the editor splits them."""
    lines, start, i = [], 0, 0
    while i < len(text):
        if text[i:i + 2] == b"\r\n" or text[i] in b"\r\n":
            end = i + (2 if text[i:i + 2] == b"\r\n" else 1)
            lines.append((text[start:i], styles[start:i], text[i:end], styles[i:end]))
            start = i = end
        else:
            i += 1
    lines.append((text[start:], styles[start:], b"", []))
    return lines


def crlf(data, text, styles, folded):
    out_text, out_styles = bytearray(), []
    for body, body_styles, end, end_styles in split_lines(text, styles):
        out_text += body
        out_styles += body_styles
        if end:
            out_text += b"\r\n"
            out_styles += [end_styles[0], 0]
    new_data = b"\r\n".join(line for line in re.split(rb"\r\n|\r|\n", data))
    return new_data, bytes(out_text), out_styles, folded


def utf8(data, text, styles, folded):
    try:
        data.decode("utf-8")
        return b"\xef\xbb\xbf" + data, text, styles, folded
    except UnicodeDecodeError:
        pass
    out_text, out_styles = bytearray(), []
    for byte, style in zip(text, styles):
        encoded = bytes([byte]).decode("latin-1").encode("utf-8")
        out_text += encoded
        out_styles += [style] * len(encoded)
    convert = lambda raw: raw.decode("latin-1").encode("utf-8")
    return b"\xef\xbb\xbf" + convert(data), bytes(out_text), out_styles, convert(folded)


def utf16bom(data, text, styles, folded):
    if not data.startswith(b"\x000"):
        raise ValueError("not UTF-16 big-endian without a byte-order mark")
    return b"\xfe\xff" + data, text, styles, folded


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("crlf", "utf8", "utf16bom"):
        sys.exit(__doc__)
    kind, example, out = sys.argv[1:]
    data = open(example, "rb").read()
    styled = open(example + ".styled", "rb").read()
    folded = open(example + ".folded", "rb").read()
    text, styles = parse_styled(styled)
    if format_styled(text, styles) != styled:
        sys.exit(f"{example}.styled: its text holds style marks of its own")
    data, text, styles, folded = globals()[kind](data, text, styles, folded)
    open(out, "wb").write(data)
    open(out + ".styled", "wb").write(format_styled(text, styles))
    open(out + ".folded", "wb").write(folded)


if __name__ == "__main__":
    main()
