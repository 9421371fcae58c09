#!/usr/bin/env python3
"""Checks the editing help in a release package against its sources.

    check-package-extras.py BUILD_DIR/Kintrellis-VERSION-ARCH.zip

extras/ must hold the auto-completion file that the generator writes from the
GEDCOM 7 standard's files named in the CMakeCache.txt beside the zip, the
standard's notice and licence, and the Function List parser and its
association as the checkout has them; every XML file must be well-formed.
Prints one line per failed check and exits non-zero when any failed.
"""
import pathlib
import subprocess
import sys
import tempfile
import xml.dom.minidom
import zipfile

TOP = pathlib.Path(__file__).resolve().parents[2]
EDITING_HELP = TOP / "resources" / "editing-help"


def standard_folder(build):
    for line in (build / "CMakeCache.txt").read_text().splitlines():
        if line.startswith("KINTRELLIS_GEDCOM7_DIR:"):
            return pathlib.Path(line.split("=", 1)[1])
    return None


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    package = pathlib.Path(sys.argv[1])
    standard = standard_folder(package.parent)
    if standard is None:
        print(f"FAIL {package.name}: no KINTRELLIS_GEDCOM7_DIR in {package.parent / 'CMakeCache.txt'}")
        return 1
    with tempfile.TemporaryDirectory() as scratch:
        generated = pathlib.Path(scratch) / "GEDCOM.xml"
        subprocess.run([sys.executable, str(EDITING_HELP / "make-auto-completion.py"), str(standard), str(generated)],
                       check=True)
        expected = {
            "extras/autoCompletion/GEDCOM.xml": generated.read_bytes(),
            "extras/functionList/gedcom.xml": (EDITING_HELP / "functionList" / "gedcom.xml").read_bytes(),
            "extras/functionList/overrideMap-association.xml":
                (EDITING_HELP / "functionList" / "overrideMap-association.xml").read_bytes(),
            "extras/GEDCOM7-NOTICE.txt": (standard / "NOTICE").read_bytes(),
            "extras/GEDCOM7-LICENSE.txt": (standard / "LICENSE").read_bytes(),
        }
    failures = []
    with zipfile.ZipFile(package) as archive:
        files = {name for name in archive.namelist() if name.startswith("extras/") and not name.endswith("/")}
        if files != set(expected):
            failures.append(f"extras/ holds {sorted(files)}, not {sorted(expected)}")
        for name in sorted(files & set(expected)):
            content = archive.read(name)
            if content != expected[name]:
                failures.append(f"{name} differs from its source")
            if name.endswith(".xml"):
                try:
                    xml.dom.minidom.parseString(content)
                except Exception as error:  # the parser raises several kinds
                    failures.append(f"{name} is not well-formed XML: {error}")
    for failure in failures:
        print(f"FAIL {package.name}: {failure}")
    if failures:
        return 1
    print(f"{package.name}: extras/ holds the editing help of the sources ({len(expected)} files)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
