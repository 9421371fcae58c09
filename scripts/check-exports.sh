#!/usr/bin/env bash
# Checks that a Linux lexer library exports exactly the five functions of the
# lexer-library protocol and nothing else: a stray export can clash with a
# host's own symbols. Usage: check-exports.sh path/to/libkintrellis.so
set -euo pipefail
library=${1:?usage: check-exports.sh LIBRARY}
expected="CreateLexer GetLexerCount GetLexerFactory GetLexerName GetLexerStatusText"
# Defined dynamic symbols, functions or otherwise, without version nodes.
actual=$(nm -D --defined-only "$library" | awk '$2 != "A" { print $3 }' | sed 's/@.*//' | sort | tr '\n' ' ' | sed 's/ $//')
if [ "$actual" != "$expected" ]; then
	echo "$library exports: $actual"
	echo "expected exactly: $expected"
	exit 1
fi
types=$(nm -D --defined-only "$library" | awk '$2 != "A" { print $2 }' | sort -u | tr -d '\n')
if [ "$types" != "T" ]; then
	echo "$library: the exports are not all functions (symbol types: $types)"
	exit 1
fi
echo "$library exports exactly: $expected"
