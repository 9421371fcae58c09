#!/usr/bin/env python3
"""Opens every example GEDCOM file in SciTE with our lexer library loaded and
compares the styles and fold levels that SciTE obtained with the expected
results beside each file (NAME.ged.styled, NAME.ged.folded).

SciTE runs headless under xvfb-run, once as an 8-bit editor (code.page=0) and
once as a UTF-8 editor (code.page=65001), each time with all files in one run:
SciTE creates the lexer object once and lexes every file with it, so state
left behind by one file shows up as a difference in the next. For each file
the start-up script records two passes: one line at a time (LINES) and the
whole document at once (WHOLE, styles and fold levels); both must match.

Usage: run-scite-test.py LIBRARY RESULTS-DIR FOLDER...
A failing file gets NAME.ged.styled.new / .folded.new under RESULTS-DIR.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
RECORDER = HERE / "record-lexing.lua"
STYLE_NAMES = ["DEFAULT", "LEVEL", "TAG", "ID", "POINTER", "INVALID", "VALUE", "ESCAPE", "USER_TAG"]
UNSTYLED = 31
HEADER_FLAG = 0x2000
CODE_PAGES = [0, 65001]
FILES_PER_RUN = 500  # SciTE keeps at most 1000 buffers
SECONDS_PER_RUN = 300


def style_name(style):
    if style == UNSTYLED:
        return "never styled"
    if 0 <= style < len(STYLE_NAMES):
        return f"{STYLE_NAMES[style]} ({style})"
    return f"unknown style {style}"


def split_lines(text):
    """Lines as the editor counts them: ends at CR, LF or CR LF, and a final
    (possibly empty) line after the last line end. Each entry is (start, end
    of text, start of next line)."""
    lines = []
    start = 0
    for match in re.finditer(rb"\r\n|\r|\n", text):
        lines.append((start, match.start(), match.end()))
        start = match.end()
    lines.append((start, len(text), len(text)))
    return lines


def locate(text, position):
    """1-based line and column of a byte position."""
    line = text.count(b"\n", 0, position) + text.count(b"\r", 0, position) - text.count(b"\r\n", 0, position)
    line_start = max(text.rfind(b"\n", 0, position), text.rfind(b"\r", 0, position)) + 1
    return line + 1, position - line_start + 1


def render_styled(text, styles):
    out = bytearray()
    previous = None
    for position, style in enumerate(styles):
        if style != previous:
            out += b"{%d}" % style
            previous = style
        out.append(text[position])
    return bytes(out)


def parse_styled(data):
    """Text and per-byte styles of an expected .styled file."""
    text = bytearray()
    styles = []
    style = 0
    position = 0
    for match in re.finditer(rb"\{(\d+)\}", data):
        chunk = data[position:match.start()]
        text += chunk
        styles += [style] * len(chunk)
        style = int(match.group(1))
        position = match.end()
    chunk = data[position:]
    text += chunk
    styles += [style] * len(chunk)
    return bytes(text), styles


def render_folded(text, levels):
    rows = []
    for (start, end, _), level in zip(split_lines(text), levels):
        mark = b"+" if level & HEADER_FLAG else b" "
        rows.append(b"%04X %s %s\n" % (level, mark, text[start:end]))
    return b"".join(rows)


def parse_folded(data):
    levels = []
    for row in data.split(b"\n"):
        if row:
            levels.append(int(row[:4], 16))
    return levels


def parse_record(data):
    """Entries of the recorder's file, by the path SciTE opened."""
    entries = {}
    errors = []
    done = None
    position = 0

    def read_line():
        nonlocal position
        end = data.index(b"\n", position)
        line = data[position:end]
        position = end + 1
        return line

    def read_block(keyword):
        nonlocal position
        head = read_line()
        name, _, size = head.partition(b" ")
        if name != keyword:
            raise ValueError(f"expected {keyword!r} in the record, found {head[:40]!r}")
        size = int(size)
        block = data[position:position + size]
        position += size + 1
        return size, block

    while position < len(data):
        head = read_line()
        if head.startswith(b"DONE "):
            done = int(head[5:])
            continue
        if head.startswith(b"ERROR "):
            errors.append(head[6:].decode("utf-8", "replace"))
            continue
        if not head.startswith(b"FILE "):
            raise ValueError(f"unexpected record line {head[:60]!r}")
        path = head[5:].decode("utf-8", "surrogateescape")
        lexer = read_line().partition(b" ")[2].decode()
        code_page = int(read_line().partition(b" ")[2])
        _, text = read_block(b"TEXT")
        _, line_styles = read_block(b"LINES")
        _, whole_styles = read_block(b"WHOLE")
        line_count = int(read_line().partition(b" ")[2])
        levels_row = read_line()
        levels = [int(value, 16) for value in levels_row.split()] if line_count else []
        if read_line() != b"END":
            raise ValueError(f"record of {path} is not terminated")
        entries[path] = {
            "lexer": lexer, "codePage": code_page, "text": text,
            "LINES": list(line_styles), "WHOLE": list(whole_styles), "levels": levels,
        }
    return entries, done, errors


def first_style_difference(text, expected, actual):
    for position, (want, got) in enumerate(zip(expected, actual)):
        if want != got:
            line, column = locate(text, position)
            return f"{line}:{column}: position {position}: expected {style_name(want)}, SciTE gave {style_name(got)}"
    if len(expected) != len(actual):
        return f"expected {len(expected)} styled positions, SciTE gave {len(actual)}"
    return None


def compare(fixture, entry, result_base):
    """Problems found for one file, as 'path:line:column: ...' texts; on a
    difference SciTE's results are written beside result_base."""
    problems = []
    expected_styled = Path(str(fixture) + ".styled").read_bytes()
    expected_folded = Path(str(fixture) + ".folded").read_bytes()
    text = entry["text"]
    if entry["lexer"] != "GEDCOM":
        return [f"{fixture}: SciTE lexed it with {entry['lexer']!r}, not with the GEDCOM lexer"]

    expected_text, expected_styles = parse_styled(expected_styled)
    if render_styled(text, entry["WHOLE"]) != expected_styled:
        if expected_text != text:
            mismatch = next((i for i, (a, b) in enumerate(zip(expected_text, text)) if a != b),
                            min(len(expected_text), len(text)))
            line, column = locate(text, mismatch)
            problems.append(f"{fixture}:{line}:{column}: SciTE's document text differs from the expected text "
                            f"at position {mismatch} ({len(text)} bytes, expected {len(expected_text)})")
        else:
            problems.append(f"{fixture}:{first_style_difference(text, expected_styles, entry['WHOLE'])} (whole document)")
    if entry["LINES"] != entry["WHOLE"] and expected_text == text:
        difference = first_style_difference(text, expected_styles, entry["LINES"])
        if difference:
            problems.append(f"{fixture}:{difference} (lexed line by line)")

    actual_folded = render_folded(text, entry["levels"])
    if actual_folded != expected_folded and expected_text == text:
        expected_levels = parse_folded(expected_folded)
        lines = split_lines(text)
        for line, (want, got) in enumerate(zip(expected_levels, entry["levels"])):
            if want != got:
                problems.append(f"{fixture}.folded:{line + 1}: expected fold level {want:04X}, SciTE gave {got:04X}")
                break
        else:
            if len(expected_levels) != len(entry["levels"]):
                problems.append(f"{fixture}.folded: expected {len(expected_levels)} lines, SciTE has {len(lines)}")
            else:
                problems.append(f"{fixture}.folded: rows differ in their text")

    if problems:
        result_base.parent.mkdir(parents=True, exist_ok=True)
        Path(str(result_base) + ".styled.new").write_bytes(render_styled(text, entry["WHOLE"]))
        Path(str(result_base) + ".folded.new").write_bytes(actual_folded)
    return problems


def unmarked_utf16(data):
    """The byte-order mark that a UTF-16 file without one needs, or None. A
    GEDCOM file starts with the digit 0, so a NUL beside it gives the byte
    order away; Notepad++ reads such files as UTF-16, SciTE as raw bytes."""
    if data.startswith(b"0\0"):
        return b"\xFF\xFE"
    if data.startswith(b"\0" b"0"):
        return b"\xFE\xFF"
    return None


def check_raw(fixture, entry):
    """A raw UTF-16 file has no expected results in SciTE's reading; every
    byte must still get one of the nine styles and nothing may crash."""
    if entry["lexer"] != "GEDCOM":
        return [f"{fixture} (raw bytes): SciTE lexed it with {entry['lexer']!r}, not with the GEDCOM lexer"]
    for name in ("WHOLE", "LINES"):
        for position, style in enumerate(entry[name]):
            if style >= len(STYLE_NAMES):
                line, column = locate(entry["text"], position)
                return [f"{fixture} (raw bytes):{line}:{column}: position {position} got {style_name(style)}"]
    return []


def run_scite(library, code_page, copies, work):
    """Opens the copies in SciTE runs of up to FILES_PER_RUN files and answers
    the recorded entries by path, or raises RuntimeError."""
    entries = {}
    for first in range(0, len(copies), FILES_PER_RUN):
        batch = copies[first:first + FILES_PER_RUN]
        record = work / f"record-{code_page}-{first}.txt"
        home = Path(tempfile.mkdtemp(prefix="home-", dir=work))
        command = [
            "xvfb-run", "-a",
            "timeout", "--kill-after=5", str(SECONDS_PER_RUN),
            "scite",
            f"-lexilla.path=.;{library}",
            "-lexer.*.ged=GEDCOM",
            f"-ext.lua.startup.script={RECORDER}",
            f"-kintrellis.record={record}",
            f"-kintrellis.files={len(batch)}",
            f"-code.page={code_page}",
            "-fold=1",
            "-check.if.already.open=0", "-save.session=0", "-save.recent=0", "-save.position=0",
            "-load.on.activate=0",
            f"-buffers={len(batch) + 1}",
            "-file.size.large=2000000000", "-file.size.no.styles=2000000000",
        ] + [str(copy) for copy in batch]
        environment = dict(os.environ, HOME=str(home))
        environment.pop("DISPLAY", None)
        finished = subprocess.run(command, env=environment, cwd=work, capture_output=True,
                                  timeout=SECONDS_PER_RUN + 60)
        if not record.exists():
            raise RuntimeError(f"SciTE (code.page={code_page}) wrote no record; exit status {finished.returncode}\n"
                               + finished.stderr.decode(errors="replace")[-2000:])
        batch_entries, done, errors = parse_record(record.read_bytes())
        if errors:
            raise RuntimeError(f"the recording script failed in SciTE (code.page={code_page}): " + "; ".join(errors))
        if done is None:
            raise RuntimeError(f"SciTE (code.page={code_page}) did not finish: it recorded {len(batch_entries)} "
                               f"of {len(batch)} files; exit status {finished.returncode}")
        if finished.returncode != 0:
            raise RuntimeError(f"SciTE (code.page={code_page}) ended with exit status {finished.returncode}\n"
                               + finished.stderr.decode(errors="replace")[-2000:])
        entries.update(batch_entries)
    return entries


def main(argv):
    if len(argv) < 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    library = Path(argv[1]).resolve()
    results_root = Path(argv[2]).resolve()
    folders = [Path(folder) for folder in argv[3:]]
    if not library.is_file():
        print(f"no lexer library at {library}", file=sys.stderr)
        return 1
    for tool in ("scite", "xvfb-run", "xauth"):
        if shutil.which(tool) is None:
            print(f"{tool} is not installed (scripts/install-deps.sh scite)", file=sys.stderr)
            return 1

    fixtures = []
    relative = {}
    skipped = []
    for folder in folders:
        for path in sorted(folder.rglob("*.ged")):
            if Path(str(path) + ".styled").is_file() and Path(str(path) + ".folded").is_file():
                fixtures.append(path)
                relative[path] = Path(folder.name) / path.relative_to(folder)
            else:
                skipped.append(path)
    for path in skipped:
        print(f"skipped {path}: no .styled and .folded beside it")
    if not fixtures:
        print("no example files with expected results found in " + ", ".join(map(str, folders)), file=sys.stderr)
        return 1

    shutil.rmtree(results_root, ignore_errors=True)
    failures = 0
    with tempfile.TemporaryDirectory(prefix="kintrellis-scite-") as temporary:
        work = Path(temporary)
        # SciTE works on copies: a buffer that the script changed could
        # otherwise be saved over a fixture.
        files = work / "files"
        files.mkdir()
        copies = []
        by_copy = {}
        raw_copies = set()
        for index, fixture in enumerate(fixtures):
            data = fixture.read_bytes()
            copy = files / f"{index:03d}-{fixture.name}"
            mark = unmarked_utf16(data)
            # SciTE reads UTF-16 only with a byte-order mark: give it one so
            # that it sees the document that Notepad++ sees, and open the
            # file as it is as well, where only a complete styling counts.
            copy.write_bytes(data if mark is None else mark + data)
            copies.append(copy)
            by_copy[str(copy)] = fixture
            if mark is not None:
                raw = files / f"{index:03d}-raw-{fixture.name}"
                raw.write_bytes(data)
                copies.append(raw)
                by_copy[str(raw)] = fixture
                raw_copies.add(str(raw))

        for code_page in CODE_PAGES:
            label = f"code.page={code_page}"
            started = time.monotonic()
            try:
                entries = run_scite(library, code_page, copies, work)
            except (RuntimeError, ValueError, subprocess.TimeoutExpired) as error:
                print(f"FAIL {label}: {error}")
                failures += 1
                continue
            elapsed = time.monotonic() - started
            positions = lines = switched = 0
            page_failures = 0
            for copy in copies:
                fixture = by_copy[str(copy)]
                entry = entries.get(str(copy))
                if entry is None:
                    print(f"FAIL {label} {fixture}: SciTE recorded nothing for this file")
                    page_failures += 1
                    continue
                switched += entry["codePage"] != code_page
                if str(copy) in raw_copies:
                    problems = check_raw(fixture, entry)
                else:
                    positions += len(entry["text"])
                    lines += len(entry["levels"])
                    problems = compare(fixture, entry, results_root / f"code-page-{code_page}" / relative[fixture])
                for problem in problems:
                    print(f"FAIL {label} {problem}")
                page_failures += bool(problems)
            print(f"{label}: {len(copies) - page_failures} of {len(copies)} files pass in {elapsed:.1f} s: "
                  f"{len(copies) - len(raw_copies)} compared with their expected results, lexed whole and line by "
                  f"line ({positions} positions, {lines} lines), {len(raw_copies)} raw UTF-16 without byte-order "
                  f"mark checked for complete styling; SciTE itself chose UTF-8 for {switched}")
            failures += page_failures
    if failures:
        print(f"differences written to {results_root}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
