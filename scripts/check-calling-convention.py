#!/usr/bin/env python3
"""Checks from a 32-bit Kintrellis.dll itself that every function a host calls
cleans up the stack as the host expects: the lexer-library exports and the 28
methods of each lexer object's ILexer5 table are __stdcall (the function pops
its arguments: `ret $N`), the plug-in exports are __cdecl (plain `ret`).

A host built with GCC restores its stack from the frame after such a call and
survives a wrong convention; an official host does not. So the check reads
the machine code: it follows every path of each function through its direct
jumps and collects the returns that end them. The lexer objects' tables are
found through their run-time type information: every class that derives from
ILexer5 and has no class derived from it in turn.

Usage: check-calling-convention.py [--list] OBJDUMP DLL
(--list prints every function with the returns found.)
"""
import re
import struct
import subprocess
import sys

# Bytes of arguments that each function takes off the stack; every argument
# is 4 bytes on 32 bits, and a method's first one is the object itself.
LEXER_EXPORTS = {
    "GetLexerCount": 0,
    "GetLexerName": 12,  # index, name, buflength
    "GetLexerStatusText": 12,  # index, desc, buflength
    "GetLexerFactory": 4,  # index
    "CreateLexer": 4,  # name
}
PLUGIN_EXPORTS = ["setInfo", "getName", "getFuncsArray", "beNotified", "messageProc", "isUnicode"]
# The host's table order, with the arguments after the object.
LEXER_METHODS = [
    ("Version", 0), ("Release", 0), ("PropertyNames", 0), ("PropertyType", 1),
    ("DescribeProperty", 1), ("PropertySet", 2), ("DescribeWordListSets", 0),
    ("WordListSet", 2), ("Lex", 4), ("Fold", 4), ("PrivateCall", 2),
    ("LineEndTypesSupported", 0), ("AllocateSubStyles", 2), ("SubStylesStart", 1),
    ("SubStylesLength", 1), ("StyleFromSubStyle", 1), ("PrimaryStyleFromStyle", 1),
    ("FreeSubStyles", 0), ("SetIdentifiers", 2), ("DistanceToSecondaryStyles", 0),
    ("GetSubStyleBases", 0), ("NamedStyles", 0), ("NameOfStyle", 1), ("TagsOfStyle", 1),
    ("DescriptionOfStyle", 1), ("GetName", 0), ("GetIdentifier", 0), ("PropertyGet", 1),
]
INTERFACE_TYPE_NAME = b"7ILexer5"

# A function whose paths run longer than this is not followed further.
MAX_INSTRUCTIONS = 20000


class Image:
    """The sections, the exports and the bytes of a PE file, by virtual address."""

    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        pe = struct.unpack_from("<I", self.data, 0x3C)[0]
        if self.data[pe:pe + 4] != b"PE\0\0":
            raise SystemExit(f"{path}: not a PE file")
        machine, sections, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", self.data, pe + 4)
        if machine != 0x14C:
            raise SystemExit(f"{path}: machine 0x{machine:x}, not i386")
        optional = pe + 24
        self.base = struct.unpack_from("<I", self.data, optional + 28)[0]
        export_rva, _ = struct.unpack_from("<II", self.data, optional + 96)
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            name, virtual_size, rva, raw_size, raw = struct.unpack_from("<8sIIII", self.data, table + 40 * i)
            self.sections.append((name.rstrip(b"\0").decode(), rva, max(virtual_size, raw_size), raw, raw_size))
        self.exports = self._exports(export_rva)

    def section_of(self, va):
        rva = va - self.base
        for name, start, size, _, _ in self.sections:
            if start <= rva < start + size:
                return name
        return None

    def read(self, va, size):
        rva = va - self.base
        for _, start, length, raw, raw_size in self.sections:
            if start <= rva and rva + size <= start + length:
                offset = rva - start
                if offset + size > raw_size:
                    return b"\0" * size
                return self.data[raw + offset:raw + offset + size]
        return None

    def dword(self, va):
        raw = self.read(va, 4)
        return struct.unpack("<I", raw)[0] if raw else None

    def string(self, va):
        out = b""
        while len(out) < 256:
            ch = self.read(va + len(out), 1)
            if not ch or ch == b"\0":
                return out
            out += ch
        return out

    def _exports(self, export_rva):
        va = self.base + export_rva
        functions_count, names_count, functions, names, ordinals = struct.unpack(
            "<IIIII", self.read(va + 20, 20))
        exports = {}
        for i in range(names_count):
            name = self.string(self.base + self.dword(self.base + names + 4 * i)).decode()
            ordinal = struct.unpack("<H", self.read(self.base + ordinals + 2 * i, 2))[0]
            exports[name] = self.base + self.dword(self.base + functions + 4 * ordinal)
        return exports

    def data_dwords(self):
        """(address, value) of every aligned dword of the data sections."""
        for name, start, size, raw, raw_size in self.sections:
            if name in (".rdata", ".data"):
                for offset in range(0, min(size, raw_size) - 3, 4):
                    yield self.base + start + offset, struct.unpack_from("<I", self.data, raw + offset)[0]


class Code:
    """The disassembly of .text, instruction by instruction."""

    line = re.compile(r"^\s*([0-9a-f]+):\t(\S+)\s*(.*)$")

    def __init__(self, objdump, path):
        listing = subprocess.run([objdump, "-d", "-j", ".text", "--no-show-raw-insn", path],
                                 check=True, capture_output=True, text=True).stdout
        self.instructions = {}
        self.following = {}
        previous = None
        for text in listing.splitlines():
            match = self.line.match(text)
            if not match:
                continue
            address = int(match[1], 16)
            self.instructions[address] = (match[2], match[3])
            if previous is not None:
                self.following[previous] = address
            previous = address

    def returns(self, start):
        """The stack bytes popped by each return reachable from start, and
        where a path could not be followed."""
        popped = {}
        unfollowed = []
        seen = set()
        pending = [start]
        while pending and len(seen) < MAX_INSTRUCTIONS:
            address = pending.pop()
            if address in seen:
                continue
            seen.add(address)
            if address not in self.instructions:
                unfollowed.append(f"no instruction at 0x{address:x}")
                continue
            mnemonic, operands = self.instructions[address]
            instruction = f"{mnemonic} {operands}"
            if re.match(r"^((repz|rep|bnd) )?retl? ", instruction):
                value = re.search(r"\$0x([0-9a-f]+)", operands)
                popped.setdefault(int(value[1], 16) if value else 0, address)
                continue
            target = re.match(r"^(?:0x)?([0-9a-f]+)\b", operands)
            if mnemonic.startswith("j"):
                if target:
                    pending.append(int(target[1], 16))
                elif mnemonic == "jmp":
                    unfollowed.append(f"indirect jump at 0x{address:x}")
                if mnemonic == "jmp":
                    continue
            if address in self.following:
                pending.append(self.following[address])
        if pending:
            unfollowed.append(f"more than {MAX_INSTRUCTIONS} instructions")
        return popped, unfollowed


def lexer_tables(image):
    """{class name: address of its first ILexer5 slot} for every class that
    derives from ILexer5 and has no class derived from it."""
    dwords = list(image.data_dwords())
    value_at = dict(dwords)
    strings = {}
    # Type information: [table of its kind][name][base] for a class with one base.
    names = {}
    for address, value in dwords:
        if image.section_of(value) == ".rdata":
            if value not in strings:
                strings[value] = image.string(value)
            text = strings[value]
            if re.fullmatch(rb"[0-9]+[A-Za-z_][A-Za-z0-9_]*", text or b""):
                names[address - 4] = text
    interface = [info for info, text in names.items() if text == INTERFACE_TYPE_NAME]
    if len(interface) != 1:
        raise SystemExit(f"FAIL no single type information for {INTERFACE_TYPE_NAME.decode()} "
                         f"(found {len(interface)}); is run-time type information on?")
    derived = {interface[0]}
    bases = set()
    grew = True
    while grew:
        grew = False
        for info in names:
            base = value_at.get(info + 8)
            if info not in derived and base in derived:
                derived.add(info)
                bases.add(base)
                grew = True
    tables = {}
    for info in derived - bases - set(interface):
        # A virtual table: [offset to top, 0][type information][slots].
        places = [address + 4 for address, value in dwords
                  if value == info and value_at.get(address - 4) == 0]
        name = re.sub(rb"^[0-9]+", b"", names[info]).decode()
        if len(places) != 1:
            raise SystemExit(f"FAIL {len(places)} virtual tables found for {name}")
        tables[name] = places[0]
    if not tables:
        raise SystemExit("FAIL no lexer class found")
    return tables


def describe(popped):
    return ", ".join(f"ret ${bytes_:#x}" if bytes_ else "ret" for bytes_ in sorted(popped)) or "no return"


def main():
    arguments = sys.argv[1:]
    listing = arguments[:1] == ["--list"]
    if listing:
        arguments = arguments[1:]
    if len(arguments) != 2:
        raise SystemExit(__doc__)
    objdump, path = arguments
    image = Image(path)
    code = Code(objdump, path)
    faults = []
    checked = []

    def check(label, start, expected):
        popped, unfollowed = code.returns(start)
        if set(popped) != {expected} or unfollowed:
            want = f"ret ${expected:#x}" if expected else "ret"
            faults.append(f"{label} at 0x{start:x}: {describe(popped)}, expected {want}"
                          + (f" ({'; '.join(unfollowed)})" if unfollowed else ""))
        elif listing:
            print(f"{label} at 0x{start:x}: {describe(popped)}")
        checked.append(label)

    for name, expected in LEXER_EXPORTS.items():
        if name not in image.exports:
            faults.append(f"{name}: not exported")
            continue
        check(name, image.exports[name], expected)
    for name in PLUGIN_EXPORTS:
        if name not in image.exports:
            faults.append(f"{name}: not exported")
            continue
        check(name, image.exports[name], 0)
    tables = lexer_tables(image)
    for class_name, table in sorted(tables.items()):
        for slot, (method, arguments) in enumerate(LEXER_METHODS):
            target = image.dword(table + 4 * slot)
            label = f"{class_name}::{method} (slot {slot})"
            if image.section_of(target or 0) != ".text":
                faults.append(f"{label}: slot holds 0x{target or 0:x}, outside the code")
                continue
            check(label, target, 4 * (1 + arguments))

    for fault in faults:
        print(f"FAIL {fault}")
    if faults:
        print(f"calling convention: {len(faults)} of {len(checked)} functions wrong")
        return 1
    print(f"calling convention: {len(LEXER_EXPORTS)} lexer exports and the {len(LEXER_METHODS)} ILexer5 methods of "
          f"{', '.join(sorted(tables))} pop their arguments (__stdcall); "
          f"{len(PLUGIN_EXPORTS)} plug-in exports leave them (__cdecl)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
