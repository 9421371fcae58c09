#!/usr/bin/env python3
"""kintrellis-view and its check mode as a user meets them on the command line:
exit status, messages and usage errors, the older LIBRARY FILE form, quoted
names, what reaches the terminal, failing input and output, memory and when
output starts. One line per case and a count at the end.

    command_line_test.py VIEWER VERSION TEST_FILE
"""
import os
import pty
import re
import resource
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import time

viewer, version, sample = sys.argv[1], sys.argv[2], sys.argv[3]
failures = 0
work = tempfile.mkdtemp(prefix="kintrellis-cli-")
environment = dict(os.environ, NO_COLOR="")
environment.pop("KINTRELLIS_LIBRARY", None)


def check(name, condition, detail=""):
    global failures
    print(("ok    " if condition else "FAIL  ") + name + ("" if condition else ": " + detail))
    if not condition:
        failures += 1


def run(arguments, stdin=b"", stdout=subprocess.PIPE, timeout=120):
    return subprocess.run([viewer] + arguments, input=stdin, stdout=stdout, stderr=subprocess.PIPE,
                          env=environment, timeout=timeout)


def write(name, data):
    path = os.path.join(work, name)
    with open(path, "wb") as file:
        file.write(data)
    return path


# Read errors are said and end with 2, in both modes.
for mode in ([], ["check"]):
    result = run(mode + ["/proc/self/mem"])
    check(f"{mode} read error", result.returncode == 2 and b'cannot read "/proc/self/mem": Input/output error'
          in result.stderr and b"/proc/self/mem: GEDCOM" not in result.stdout, repr((result.returncode, result.stderr)))

# A full output: said at once, status 2, also for --help and --version.
for arguments in ([sample], ["--help"], ["--version"], ["check", sample], ["check", "--help"],
                  ["check", "--version"]):
    with open("/dev/full", "wb") as full:
        result = run(arguments, stdout=full)
    check(f"{arguments[-1:]} into /dev/full", result.returncode == 2 and
          b"cannot write standard output: No space left on device\n" in result.stderr,
          repr((result.returncode, result.stderr)))

# check stops at the failed write instead of reading its input to the end:
# an endless input of invalid lines must not keep it running.
with open("/dev/full", "wb") as full:
    process = subprocess.Popen([viewer, "check", "-"], stdin=subprocess.PIPE, stdout=full,
                               stderr=subprocess.PIPE, env=environment)

    def feed():
        try:
            while True:
                process.stdin.write(b"0 X@\n" * 10000)
        except (BrokenPipeError, ValueError, OSError):
            pass
    threading.Thread(target=feed, daemon=True).start()
    try:
        status = process.wait(timeout=60)
    except subprocess.TimeoutExpired:
        process.kill()
        status = None
check("check stops at the failed write", status == 2, f"status {status}")

# What reaches the terminal: no raw controls, bidi controls or separators,
# in the content and in names.
content = "0 HEAD\n1 NOTE a\u202Eb\u2066c\u200F\u061Cd\u2028e\u2029f\x1b[31m\n".encode()
named = write("evil\x1b]0;x\x07\u202E.ged", content)
for arguments in ([named], ["--no-color", named], ["check", named], ["check", os.path.join(work, "gone\x1b.ged")]):
    result = run(arguments)
    shown = result.stdout + result.stderr
    # Only the viewer's own colour sequences may hold an ESC.
    shown = re.sub(rb"\x1b\[[0-9;]*m", b"", shown)
    raw = [ch for ch in ("\x1b", "\x07", "\u202E", "\u2066", "\u200F", "\u061C", "\u2028", "\u2029")
           if ch.encode() in shown]
    check(f"nothing raw reaches the terminal: {arguments[:-1]}", not raw, repr(raw))
result = run(["--no-color", named])
check("bidi controls shown as escapes", b"a<U+202E>b<U+2066>c<U+200F><U+061C>d<U+2028>e<U+2029>f\xe2\x90\x9b[31m"
      in result.stdout, repr(result.stdout))
check("the name is escaped in the header", b"evil\\x1B]0;x\\x07\\u202E.ged: GEDCOM" in result.stdout,
      repr(result.stdout[:80]))
result = run(["check", os.path.join(work, "gone\x1b.ged")])
check("the name is escaped in errors", b'cannot read "' + work.encode() + b'/gone\\x1B.ged": No such file'
      in result.stderr, repr(result.stderr))
bad = write("bad\x1b.ged", b"0 HEAD\n1 N@ME x\n")
result = run(["check", bad])
check("the name is escaped in findings", result.stdout.startswith(work.encode() + b"/bad\\x1B.ged:2:4: "),
      repr(result.stdout))

# One convention for both modes.
result = run(["--no-color", "-"], stdin=b"0 HEAD\n1 SOUR X\n")
check("- reads standard input", result.returncode == 0 and b"<stdin>: GEDCOM" in result.stdout and
      b"1 SOUR X" in result.stdout, repr(result))
for mode in ([], ["check"]):
    result = run(mode + ["--version"])
    check(f"{mode} --version", result.returncode == 0 and result.stdout == f"kintrellis-view {version}\n".encode(),
          repr(result.stdout))
    result = run(mode + ["--library=", sample])
    check(f"{mode} empty --library=", result.returncode == 2 and b"--library needs a path" in result.stderr,
          repr(result.stderr))
    result = run(mode + ["--library", os.path.join(work, "none.so"), sample])
    check(f"{mode} a failed load names the three ways", result.returncode == 2 and all(
        way in result.stderr for way in (b"--library", b"$KINTRELLIS_LIBRARY", b"lexer/libkintrellis.so")),
        repr(result.stderr))
    result = run(mode + ["--colour-please", sample])
    check(f"{mode} unknown option", result.returncode == 2 and b"unknown option --colour-please" in result.stderr,
          repr(result.stderr))
result = run([sample])
check("the viewer finds its build tree's library", result.returncode == 0, repr(result.stderr))
result = run(["--no-color", sample, sample, sample])
check("the viewer takes one file", result.returncode == 2 and b"usage:" in result.stderr, repr(result.stderr))

# A usage error says what is wrong, then the mode's usage lines (those that
# its --help begins with, naming both modes) and where to read more: the
# same four lines in either mode, never the whole help.
usage_lines = {}
for tool, mode in (("kintrellis-view", []), ("kintrellis-view check", ["check"])):
    result = run(mode + ["--help"])
    lines = result.stdout.decode().split("\n")
    usage_lines[tool] = lines[:2]
    check(f"{tool} --help prints the whole text", result.returncode == 0 and result.stderr == b"" and
          lines[0].startswith("usage: " + tool + " [") and lines[1].startswith("       kintrellis-view ") and
          "Exit status" in result.stdout.decode(), repr(lines[:3]))
    check(f"{tool} --help says how columns count", "U+FFFE and U+FFFF count one for each of" in
          " ".join(lines), repr(lines))


def elf(data_order, kind):
    header = bytearray(64)
    header[0:6] = b"\x7fELF\x02" + bytes([data_order])
    header[16:18] = kind.to_bytes(2, "little" if data_order == 1 else "big")
    return bytes(header)


def pe(characteristics):
    image = bytearray(512)
    image[0:2] = b"MZ"
    image[0x3C:0x40] = (0x80).to_bytes(4, "little")
    image[0x80:0x84] = b"PE\0\0"
    image[0x80 + 22:0x80 + 24] = characteristics.to_bytes(2, "little")
    return bytes(image)


one = write("one.ged", b"0 HEAD\n0 TRLR\n")
two = write("two.ged", b"0 HEAD\n0 TRLR\n")
executable = write("program.elf", elf(1, 2))
windows_program = write("program.exe", pe(0x0022))
text_named_so = write("text.so", b"0 HEAD\n")
fifo = os.path.join(work, "fifo")
os.mkfifo(fifo)
missing_library = os.path.join(work, "missing.so")
several = "the viewer shows one FILE, check checks several"
usage_cases = [
    ("kintrellis-view", "two files", [one, two], f'got 2 files, and "{one}" is not a shared library; {several}'),
    ("kintrellis-view", "three files", [one, two, one], f"got 3 files; {several}"),
    ("kintrellis-view", "two files and --library", ["--library", missing_library, one, two],
     f"got 2 files; {several}"),
    ("kintrellis-view", "standard input and a file", ["-", one], f"got 2 files; {several}"),
    ("kintrellis-view", "old form, missing library", [missing_library, one],
     f'got 2 files, and "{missing_library}" is not a shared library; {several}'),
    ("kintrellis-view", "old form, an ELF executable", [executable, one],
     f'got 2 files, and "{executable}" is not a shared library; {several}'),
    ("kintrellis-view", "old form, a Windows program", [windows_program, one],
     f'got 2 files, and "{windows_program}" is not a shared library; {several}'),
    ("kintrellis-view", "old form, a text named .so", [text_named_so, one],
     f'got 2 files, and "{text_named_so}" is not a shared library; {several}'),
    ("kintrellis-view", "old form, a FIFO is not opened", [fifo, one],
     f'got 2 files, and "{fifo}" is not a shared library; {several}'),
    ("kintrellis-view", "mistyped mode and a file", ["chek", one], '"chek" names no mode and no file'),
    ("kintrellis-view", "mistyped mode alone", ["chek"], '"chek" names no mode and no file'),
    ("kintrellis-view", "mode after an option", ["--no-color", "check", one],
     "the mode check comes first, before the options"),
    ("kintrellis-view", "no FILE", [], "no FILE given"),
]
for tool, mode in (("kintrellis-view", []), ("kintrellis-view check", ["check"])):
    usage_cases += [
        (tool, "unknown option", mode + ["--colour-please", one], "unknown option --colour-please"),
        (tool, "unknown short option", mode + ["-x", one], "unknown option -x"),
        (tool, "option without its value", mode + ["--library"], "--library needs a value"),
        (tool, "empty --library", mode + ["--library=", one], "--library needs a path"),
    ]
for tool, name, arguments, reason in usage_cases:
    result = run(arguments, timeout=30)
    expected = [f"{tool}: {reason}"] + usage_lines[tool] + [f"see {tool} --help", ""]
    said = result.stderr.decode(errors="replace").split("\n")
    check(f"usage error, {tool}: {name}", result.returncode == 2 and result.stdout == b"" and said == expected,
          repr((result.returncode, said)))

# The older LIBRARY FILE form is taken where the first file begins as a
# shared library does, whatever its name: then loading it is what fails.
library = os.path.join(os.path.dirname(viewer), "..", "lexer", "libkintrellis.so")
result = run(["--no-color", library, one])
check("old form with the real library", result.returncode == 0 and b"0 TRLR" in result.stdout, repr(result.stderr))
for name, data in (("ELF shared object, little-endian", elf(1, 3)), ("ELF shared object, big-endian", elf(2, 3)),
                   ("Windows DLL", pe(0x2022))):
    path = write("library.bin", data)
    result = run([path, one])
    check(f"old form taken: {name}", result.returncode == 2 and result.stderr.startswith(
        f'kintrellis-view: cannot load "{path}": '.encode()) and b"usage:" not in result.stderr, repr(result.stderr))

# Every message that names a file or library quotes it; standard input is
# called so. The findings keep the bare name (tested above).
folder_input = os.open(work, os.O_RDONLY)
quoting_cases = [
    ("empty name", [""], None, 'kintrellis-view: cannot read "": No such file or directory'),
    ("check, empty name", ["check", ""], None, 'kintrellis-view check: cannot read "": No such file or directory'),
    ("missing file", [os.path.join(work, "gone.ged")], None,
     f'kintrellis-view: cannot read "{work}/gone.ged": No such file'),
    ("a quote in the name", [os.path.join(work, 'say "hi".ged')], None,
     f'cannot read "{work}/say \\"hi\\".ged": No such file'),
    ("folder", [work], None, f'kintrellis-view: cannot read "{work}": Is a directory'),
    ("check, folder", ["check", work], None, f'kintrellis-view check: cannot read "{work}": Is a directory'),
    ("standard input", ["-"], folder_input, "kintrellis-view: cannot read standard input: Is a directory"),
    ("check, standard input", ["check", "-"], folder_input,
     "kintrellis-view check: cannot read standard input: Is a directory"),
    ("library", ["--library", missing_library, one], None, f'kintrellis-view: cannot load "{missing_library}": '),
    ("check, library", ["check", "--library", missing_library, one], None,
     f'kintrellis-view check: cannot load "{missing_library}": '),
]
for name, arguments, stdin_fd, expected in quoting_cases:
    result = subprocess.run([viewer] + arguments, stdin=stdin_fd if stdin_fd is not None else subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=environment, timeout=30)
    check(f"quoted name: {name}", result.returncode == 2 and expected.encode() in result.stderr,
          repr(result.stderr))
os.close(folder_input)

# check counts and names every file, also one it could not read.
result = run(["check", "--no-structure", "-", work, os.path.join(work, "gone.ged")], stdin=b"0 HEAD\n0 TRLR\n")
check("check counts the files it could not read", result.returncode == 2 and result.stdout ==
      f'3 files, 2 lines checked, 0 lines invalid, 2 files not read\n"{work}": not read (Is a directory)\n'
      f'"{work}/gone.ged": not read (No such file or directory)\n'.encode(), repr(result.stdout))

# check on a terminal with no FILE says that it reads standard input.
pid, terminal = pty.fork()
if pid == 0:
    os.execve(viewer, [viewer, "check"], environment)
said = b""
deadline = time.time() + 30
while b"standard input" not in said and time.time() < deadline:
    ready, _, _ = select.select([terminal], [], [], 1)
    if ready:
        try:
            said += os.read(terminal, 1000)
        except OSError:
            break
os.write(terminal, b"0 HEAD\n\x04")
os.waitpid(pid, 0)
check("check on a terminal says it reads standard input", b"reading GEDCOM from standard input" in said, repr(said))

# Input read once: the summary says from which line it was read as 8-bit.
piped = b"0 HEAD\n" + b"1 NOTE \xc3\xa9\n" * 30000 + b"1 NOTE \xe9\n"
result = run(["check", "-"], stdin=piped)
check("a pipe that stops being UTF-8 is said", b"standard input: read as UTF-8 up to line 30001 and as 8-bit text "
      b"from line 30002 on" in result.stdout, repr(result.stdout[-300:]))

# Memory stays bounded and the output is complete: 64 MB of NUL bytes (one
# line) and 64 MB of short lines; reading either whole took 4 times its size.
for name, data in (("nul.ged", b"\0" * (64 << 20)), ("lines.ged", b"0 HEAD\n1 NOTE x\n" * (4 << 20))):
    path = write(name, data)
    before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    with open(os.devnull, "wb") as sink:
        result = run(["--no-color", path], stdout=sink, timeout=600)
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    check(f"viewer memory on {name}", result.returncode == 0 and peak < 160 * 1024,
          f"status {result.returncode}, peak {peak} KiB (before {before} KiB)")
    os.remove(path)

# Output starts before the input ends: the second half of the input is only
# written once the first row has come out.
process = subprocess.Popen([viewer, "--no-color", "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, env=environment)
process.stdin.write(b"0 HEAD\n1 SOUR X\n1 NOTE first\n")
process.stdin.flush()
seen = b""
deadline = time.time() + 30
while b"1 SOUR X" not in seen and time.time() < deadline:
    ready, _, _ = select.select([process.stdout], [], [], 1)
    if ready:
        chunk = os.read(process.stdout.fileno(), 1000)
        if not chunk:
            break
        seen += chunk
check("output starts before the input ends", b"1 SOUR X" in seen, repr(seen))
process.stdin.write(b"0 TRLR\n")
process.stdin.close()
rest = process.stdout.read()
process.wait(timeout=30)
check("the rest follows at the end", b"1 NOTE first" in seen + rest and b"0 TRLR" in rest, repr(rest))

shutil.rmtree(work)
print(f"{failures} failed")
sys.exit(1 if failures else 0)
