#!/usr/bin/env python3
"""Checks a release package's entry for Notepad++'s plug-in list against the
package that it describes, and the package's editing help against its sources.

    check-package-entry.py BUILD_DIR/Kintrellis-VERSION-ARCH.zip

The entry is the .json beside the zip; the build settings that it must carry
are read from the CMakeCache.txt of the build folder that holds the zip. The
version is compared with the version resource of the DLL inside the zip.
extras/ must hold the auto-completion file that the generator writes from the
GEDCOM 7 standard's files of the build (KINTRELLIS_GEDCOM7_DIR), the standard's
notice and licence, and the Function List parser and its association as the
checkout has them; every XML file there must be well-formed.
Prints one line per failed check and exits non-zero when any failed.
"""
import hashlib
import json
import pathlib
import re
import struct
import subprocess
import sys
import tempfile
import xml.dom.minidom
import zipfile

FIELDS = {"folder-name", "display-name", "version", "id", "repository", "description", "author", "homepage",
          "npp-compatible-versions"}
# The first Notepad++ that loads a lexer plug-in through CreateLexer, and every
# later one, in the plug-in list's interval notation.
COMPATIBLE_VERSIONS = "[8.4,]"
# The fixed part of a version resource begins with this signature, then the
# structure version, then the file and product versions as two 32-bit halves
# each (major << 16 | minor, patch << 16 | build).
FIXED_INFO_SIGNATURE = struct.pack("<I", 0xFEEF04BD)


EDITING_HELP = pathlib.Path(__file__).resolve().parents[2] / "resources" / "editing-help"


def cache_settings(build):
    settings = {}
    for line in (build / "CMakeCache.txt").read_text().splitlines():
        found = re.match(r"^([A-Za-z_][A-Za-z0-9_]*):[A-Z]+=(.*)$", line)
        if found:
            settings[found.group(1)] = found.group(2)
    return settings


def resource_versions(dll):
    at = dll.find(FIXED_INFO_SIGNATURE)
    if at < 0 or at % 4:
        return None
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<4I", dll, at + 8)

    def text(ms, ls):
        return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"

    return text(file_ms, file_ls), text(product_ms, product_ls)


def expected_extras(standard):
    """extras/'s files as the sources give them: name -> bytes."""
    with tempfile.TemporaryDirectory() as scratch:
        generated = pathlib.Path(scratch) / "GEDCOM.xml"
        subprocess.run([sys.executable, str(EDITING_HELP / "make-auto-completion.py"), str(standard), str(generated)],
                       check=True)
        return {
            "extras/autoCompletion/GEDCOM.xml": generated.read_bytes(),
            "extras/functionList/gedcom.xml": (EDITING_HELP / "functionList" / "gedcom.xml").read_bytes(),
            "extras/functionList/overrideMap-association.xml":
                (EDITING_HELP / "functionList" / "overrideMap-association.xml").read_bytes(),
            "extras/GEDCOM7-NOTICE.txt": (standard / "NOTICE").read_bytes(),
            "extras/GEDCOM7-LICENSE.txt": (standard / "LICENSE").read_bytes(),
        }


def check_extras(archive, standard, check):
    expected = expected_extras(standard)
    files = {name for name in archive.namelist() if name.startswith("extras/") and not name.endswith("/")}
    check(files == set(expected), f"extras/ holds {sorted(expected)}, not {sorted(files)}")
    for name in sorted(files & set(expected)):
        content = archive.read(name)
        check(content == expected[name], f"{name} is the file of its source")
        if name.endswith(".xml"):
            try:
                xml.dom.minidom.parseString(content)
            except Exception as error:  # the parser raises several kinds
                check(False, f"{name} is well-formed XML ({error})")


def check_notices(archive, standard, tables551, check):
    """Beside the checker, whose tables come from both folders: their notices and licences."""
    expected = {
        "GEDCOM7-NOTICE.txt": (standard / "NOTICE").read_bytes(),
        "GEDCOM7-LICENSE.txt": (standard / "LICENSE").read_bytes(),
        "GEDCOM551-LICENSE.txt": (tables551 / "LICENSE").read_bytes(),
    }
    names = set(archive.namelist())
    for name, content in sorted(expected.items()):
        if check(name in names, f"the zip holds {name} beside kintrellis-view.exe"):
            check(archive.read(name) == content, f"{name} is the file of its source")


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    package = pathlib.Path(sys.argv[1])
    entry_path = package.with_suffix(".json")
    settings = cache_settings(package.parent)
    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)
        return ok

    try:
        entry = json.loads(entry_path.read_text(encoding="utf-8"))
    except (OSError, ValueError) as error:
        print(f"FAIL {entry_path}: not a readable JSON file ({error})")
        return 1
    if not check(isinstance(entry, dict), "the entry is a JSON object"):
        print(f"FAIL {entry_path}: " + "; ".join(failures))
        return 1
    check(set(entry) == FIELDS, f"the entry has exactly the fields {sorted(FIELDS)}, not {sorted(entry)}")
    for field in FIELDS & set(entry):
        check(isinstance(entry[field], str) and entry[field] != "", f"{field} is a text that is not empty")

    zip_bytes = package.read_bytes()
    with zipfile.ZipFile(package) as archive:
        names = archive.namelist()
        dll = archive.read("Kintrellis.dll") if "Kintrellis.dll" in names else b""
        if check("KINTRELLIS_GEDCOM7_DIR" in settings, "the build names the GEDCOM 7 standard's folder"):
            check_extras(archive, pathlib.Path(settings["KINTRELLIS_GEDCOM7_DIR"]), check)
        if check("KINTRELLIS_GEDCOM551_DIR" in settings, "the build names the GEDCOM 5.5.1 tables' folder"):
            check_notices(archive, pathlib.Path(settings["KINTRELLIS_GEDCOM7_DIR"]),
                          pathlib.Path(settings["KINTRELLIS_GEDCOM551_DIR"]), check)
    folder = entry.get("folder-name")
    check(folder == "Kintrellis", f"folder-name is \"Kintrellis\", not {folder!r}")
    check(f"{folder}.dll" in names, f"the zip holds {folder}.dll at its root, the DLL that the host loads from that folder")

    version = entry.get("version", "")
    check(re.fullmatch(r"\d+(\.\d+){0,3}", str(version)) is not None, f"version {version!r} is one to four numbers")
    check(version == settings.get("CMAKE_PROJECT_VERSION"), f"version {version!r} is the project's version {settings.get('CMAKE_PROJECT_VERSION')!r}")
    versions = resource_versions(dll)
    if check(versions is not None, "the DLL in the zip has a version resource"):
        check(versions == (version, version), f"the DLL's file and product versions {versions} are the entry's version {version!r}")

    digest = hashlib.sha256(zip_bytes).hexdigest()
    check(re.fullmatch(r"[0-9a-f]{64}", str(entry.get("id"))) is not None, "id is 64 hexadecimal digits")
    check(entry.get("id") == digest, f"id {entry.get('id')!r} is the zip's SHA-256 {digest}")
    published = package.with_name(package.name + ".sha256").read_text().split()
    check(published[:1] == [digest], "the .sha256 file beside the zip carries the same checksum")

    download = settings.get("KINTRELLIS_DOWNLOAD_URL", "") + package.name
    check(entry.get("repository") == download, f"repository {entry.get('repository')!r} is the download folder's {download!r}")
    check(str(entry.get("repository")).startswith("https://"), "repository is an https address")
    check(entry.get("author") == settings.get("KINTRELLIS_AUTHOR_NAME"), f"author {entry.get('author')!r} is the build's author")
    check(entry.get("homepage") == settings.get("KINTRELLIS_PROJECT_URL"), f"homepage {entry.get('homepage')!r} is the build's project page")
    versions_field = entry.get("npp-compatible-versions")
    check(versions_field == COMPATIBLE_VERSIONS, f"npp-compatible-versions {versions_field!r} is {COMPATIBLE_VERSIONS!r}")

    for failure in failures:
        print(f"FAIL {entry_path.name}: {failure}")
    if failures:
        return 1
    print(f"{entry_path.name}: every field matches {package.name} (version {version}, id {digest}); extras/ and the notices are as their sources")
    return 0


if __name__ == "__main__":
    sys.exit(main())
