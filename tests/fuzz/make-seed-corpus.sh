#!/usr/bin/env bash
# Writes the seed corpus of every fuzz target into tests/fuzz/corpus/ from the
# delivered data and the tests' own files, and the dictionaries of the
# compiler and the assembler from the keyword table and the instruction table.
#   tests/fuzz/make-seed-corpus.sh [BIN-FOLDER]
# BIN-FOLDER holds a build's programs and data files (default build/bin).
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=${1:-build/bin}
corpus=tests/fuzz/corpus
for file in "$bin/tarnc" "$bin/lib.cod" "$bin/ROM.cod" "$bin/commands.txt"; do
  [ -e "$file" ] || { echo "$file not found: build first (make)" >&2; exit 1; }
done
rm -rf "$corpus"
mkdir -p "$corpus"/{compiler,code_file,monitor,assembler,machine,tarnc_options,help_file,examples_file}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The examples, one file each, split at the separator lines.
awk -v out="$scratch/example" '
  BEGIN { n = 1 }
  $0 == ".\f" || $0 == ".\f\r" { n++; next }
  { printf "%s\n", $0 > sprintf("%s-%02d.pas", out, n) }' data/examples.txt

# compiler: a byte of compiler options, then the program text. Each example
# as it is with no options, and with CRLF line ends and every option.
for example in "$scratch"/example-*.pas; do
  name=$(basename "$example" .pas)
  { printf '\x00'; cat "$example"; } > "$corpus/compiler/$name-plain"
  { printf '\x1f'; sed 's/$/\r/' "$example"; } > "$corpus/compiler/$name-all-options"
done

# machine: records of a word, a register number and a register's value; the
# words of each compiled example, the ROM's first address in $70 as the
# monitor sets it.
hex_bytes() { sed 's/../\\x&/g'; }
for example in "$scratch"/example-*.pas; do
  name=$(basename "$example" .pas)
  "$bin/tarnc" --data "$bin" --cod "$scratch/$name.cod" "$example" > /dev/null
  k=0
  while IFS= read -r line && [ $k -lt 78 ]; do
    word=$(printf '%s' "$line" | tr -d ' \r')
    if [ $k -eq 0 ]; then register=70EE00000000000000; else register=000000000000000000; fi
    printf "$(printf '%s%s' "$word" "$register" | hex_bytes)"
    k=$((k + 1))
  done < "$scratch/$name.cod" > "$corpus/machine/$name"
done

# code_file: the delivered code files and those of the monitor's sessions.
cp "$bin/ROM.cod" "$corpus/code_file/ROM.cod"
cp "$bin/lib.cod" "$corpus/code_file/lib.cod"
for file in tests/monitor/sessions/*/files/*; do
  session=$(basename "$(dirname "$(dirname "$file")")")
  cp "$file" "$corpus/code_file/$session-$(basename "$file")"
done

# monitor: the keys of every session of the monitor's transcripts.
for input in tests/monitor/sessions/*/input.txt; do
  cp "$input" "$corpus/monitor/$(basename "$(dirname "$input")")"
done

# assembler: the sources of the library and the ROM.
cp data/lib.mms data/WrenROM.mms "$corpus/assembler/"

# tarnc_options: the command lines of tarnc's cases, arguments ended by NUL.
for args in tests/tarnc/cases/*.args; do
  { tr ' \n' '\0\0' < "$args"; printf 'prog.pas'; } > "$corpus/tarnc_options/$(basename "$args" .args)"
done
printf -- '--table\0--asm\0out.asm\0--cod\0out.cod\0--data\0bin\0-' > "$corpus/tarnc_options/files"
printf -- '--help' > "$corpus/tarnc_options/help"

# help_file and examples_file: the delivered files.
cp data/tarn.hlp "$corpus/help_file/"
cp data/examples.txt "$corpus/examples_file/"

# Dictionaries: the keywords without their end mark, the mnemonics.
{
  echo '# The keywords of the compiler'"'"'s table, and the symbols between them.'
  sed -n 's/^ *"\([^"]*\)#", *\/\/.*/"\1"/p' compiler/keywords.cpp | sort -u
  for s in "'" '{' '}' '(*' '*)' '[' ']' ',' ':' '.' 'E' '1.5E-3' '$'; do echo "\"$s\""; done
} > tests/fuzz/compiler.dict
{
  echo '# The mnemonics of the instruction table, the directives and the operand forms.'
  awk '{ print "\"" $1 "\"" }' "$bin/commands.txt" | sort -u
  for s in IS LOC BYTE WYDE TETRA OCTA TEXT ALIGN '$' '#' ':' ';' ',' '"'; do
    printf '"%s"\n' "${s//\"/\\\"}"
  done
} > tests/fuzz/assembler.dict
echo "seed corpus written to $corpus"
