#!/usr/bin/env python3
"""kintrellis-view and its check mode as a user meets them on the command line:
exit status, messages, what reaches the terminal, failing input and output,
memory and when output starts. One line per case and a count at the end.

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
    check(f"{mode} read error", result.returncode == 2 and b"cannot read /proc/self/mem: Input/output error"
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
check("the name is escaped in errors", b"cannot read " + work.encode() + b"/gone\\x1B.ged: No such file"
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
check("a pipe that stops being UTF-8 is said", b"<stdin>: read as UTF-8 up to line 30001 and as 8-bit text "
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
