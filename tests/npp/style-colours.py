#!/usr/bin/env python3
"""Prints "STYLE FORE BACK" (RRGGBB, upper case) for the nine GEDCOM styles of a
style definition file, in the form of the probe's `colours` command.

    style-colours.py Kintrellis.xml
"""
import sys
import xml.etree.ElementTree as ElementTree

if len(sys.argv) != 2:
    sys.exit(__doc__)
lexer = ElementTree.parse(sys.argv[1]).getroot().find("./LexerStyles/LexerType[@name='GEDCOM']")
if lexer is None:
    sys.exit(f"{sys.argv[1]}: no LexerType GEDCOM")
styles = {int(style.get("styleID")): style for style in lexer.findall("WordsStyle")}
for number in range(9):
    style = styles.get(number)
    if style is None:
        sys.exit(f"{sys.argv[1]}: no style {number}")
    print(number, style.get("fgColor", "").upper(), style.get("bgColor", "").upper())
