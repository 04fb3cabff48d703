#!/usr/bin/env bash
# Runs velmor with a 200 MB line where it reads: on standard input, in
# SRIM_Path.txt, in the deck SR.IN and in the stopping table, and checks that
# its peak memory stays under 16 MB (ru_maxrss of velmor and of every program
# it ran, through run_measured) while each run ends as it should: a line
# longer than any the tool can use is read through, not held.
#   bounded_memory.sh VELMOR SRMODULE RUN_MEASURED
# Not a timed test: a run may take a few seconds to pass over 200 MB.
set -euo pipefail
velmor=$(realpath "$1") srmodule=$(realpath "$2") run_measured=$(realpath "$3")
base=$(mktemp -d)
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$base"' EXIT
limit_kb=16384
line_bytes=200000000
failures=0

# 200 MB of the letter x, without a line end.
long_line() { head -c "$line_bytes" /dev/zero | tr '\0' x; }

. "$(dirname "$0")/fake_installation.sh"
silicon_deck > "$base/SR.IN"

# install FOLDER: a working folder and a SRIM folder with the stand-in module.
install() { install_fake_srim "$1/work" "$1/SRIM" "$base/SR.IN" "$srmodule"; }

# run NAME EXPECTED_STATUS EXPECTED_LOG_RECORDS: velmor in $base/NAME/work
# with standard input from the file $base/NAME/input. A status of "-" is not
# checked.
run() {
  local name=$1 want_status=$2 want_records=$3 folder=$base/$1
  local status=0
  (cd "$folder/work" && "$run_measured" "$velmor" < "$folder/input" > stdout.txt 2> stderr.txt) || status=$?
  local peak records=0
  peak=$(tail -n 1 "$folder/work/stderr.txt" | awk '{ print $6 }')
  [ -f "$folder/work/OUT_Velmor/Out_Velmor.txt" ] && records=$(wc -l < "$folder/work/OUT_Velmor/Out_Velmor.txt")
  echo "$name: exit status $status, $records log records, peak memory $peak kB"
  if { [ "$want_status" != - ] && [ "$status" != "$want_status" ]; } || [ "$records" != "$want_records" ] ||
     ! [ "$peak" -lt "$limit_kb" ]; then
    echo "  FAILED: wanted exit status $want_status, $want_records log records, under $limit_kb kB"
    sed 's/^/  stderr: /' "$folder/work/stderr.txt" | cut -c1-200 | tail -n 5
    failures=$((failures + 1))
  fi
}

# Standard input: the projectile energy, then 200 MB on the same line; the
# read takes 5000 and passes over the rest of the line.
install "$base/console"
{ printf '5000 '; long_line; printf '\n4990\ngo\n'; } > "$base/console/input"
run console 0 11

# SRIM_Path.txt: the folder in quotes, then 200 MB on its line.
install "$base/path"
{ printf '"%s" ' "$base/path/SRIM"; long_line; printf '\r\n'; } > "$base/path/work/SRIM_Path.txt"
printf '5000\n4990\ngo\n' > "$base/path/input"
run path 0 11

# SRIM_Path.txt: a quoted folder name of 200 MB. Its first 255 bytes name no
# folder: the run ends at the first open that fails, before any batch (how
# it reports that is the driver's matter; no status is checked here).
install "$base/long_path"
{ printf '"'; long_line; printf '"\r\n'; } > "$base/long_path/work/SRIM_Path.txt"
printf '5000\n4990\ngo\n' > "$base/long_path/input"
run long_path - 0

# SR.IN: a first header record of 200 MB. The free-form reads take its first
# character, the copy its first 255; the rewritten deck holds those.
install "$base/deck"
{ long_line; printf '\r\n'; silicon_deck | tail -n +2; } > "$base/deck/SRIM/SR.IN"
printf '5000\n4990\ngo\n' > "$base/deck/input"
run deck 0 11
first_record=$(head -n 1 "$base/deck/SRIM/SR Module/SR.IN")
if [ "$first_record" != "$(head -c 255 /dev/zero | tr '\0' x)"$'\r' ]; then
  echo "deck: the rewritten deck does not start with the first 255 bytes of the long record"
  failures=$((failures + 1))
fi

# The stopping table: a module that writes a first header record of 200 MB,
# then the rows of 5000 down to 4990 keV, the first row followed by 200 MB
# on its record.
install "$base/table"
cat > "$base/table/SRIM/SR Module/SRModule.exe" <<EOF
#!/bin/sh
{
  head -c $line_bytes /dev/zero | tr '\\0' x
  printf '\\r\\nheader 2\\r\\nheader 3\\r\\nheader 4\\r\\n5000 99.5 0.5 '
  head -c $line_bytes /dev/zero | tr '\\0' x
  printf '\\r\\n'
  for e in 4999 4998 4997 4996 4995 4994 4993 4992 4991 4990; do printf '%s 99.5 0.5\\r\\n' "\$e"; done
} > "Hydrogen in Silicon"
EOF
chmod +x "$base/table/SRIM/SR Module/SRModule.exe"
printf '5000\n4990\ngo\n' > "$base/table/input"
run table 0 11

# A number item of 200 MB digits cannot be read: the error stop names it.
install "$base/number"
{ long_line | tr x 7; printf '\n4990\ngo\n'; } > "$base/number/input"
run number 2 0
if ! grep -q "Bad real number in item 1 of list input" "$base/number/work/stderr.txt"; then
  echo "number: no \"Bad real number\" error stop"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
echo "every run stayed under $limit_kb kB"
