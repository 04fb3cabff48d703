#!/usr/bin/env bash
# Runs velmor and the minimal program on the same input, each in its own fake
# SRIM installation with the stand-in module as "SR Module/SRModule.exe", and
# compares what they leave byte for byte: standard output, standard error,
# the exit status, the run log and the last deck of the module folder.
#   minimal_velmor_same_bytes.sh VELMOR MINIMAL_VELMOR SRMODULE
set -euo pipefail
velmor=$(realpath "$1") minimal=$(realpath "$2") srmodule=$(realpath "$3")
base=$(mktemp -d)
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$base"' EXIT
failures=0
. "$(dirname "$0")/fake_installation.sh"

# install FOLDER DECK_NAME: a working folder and a SRIM folder beside it.
install() {
  local folder=$1 deck=$2
  install_fake_srim "$folder/work" "$folder/SRIM 2013" "$base/$deck" "$srmodule"
  printf 'stale deck\r\n' > "$folder/SRIM 2013/SR Module/SR.IN"
}

silicon_deck > "$base/silicon.in"
# Two elements, another stopping unit (rewritten to keV per micrometre),
# trailing blanks on records and LF ends.
printf '%s\n' \
  '---Stopping/Range Input Data (Number-format: Period = Decimal Point)   ' \
  '---Output File Name' \
  '"Helium in Water"' \
  '---Ion(Z), Ion Mass(u)' \
  '2   4.003' \
  '---Target Data: (Solid=0,Gas=1), Density(g/cm3), Compound Corr.' \
  '0    1.0    1' \
  '---Number of Target Elements' \
  ' 2 ' \
  '---Target Elements: (Z), Target name, Stoich, Target Mass(u)' \
  '1   "Hydrogen"   2   1.008   ' \
  '8   "Oxygen"   1   15.999' \
  '---Output Stopping Units (1-8)' \
  ' 1' \
  '---Ion Energy : E-Min(keV), E-Max(keV)' \
  ' 10    10000' > "$base/water.in"

# case NAME DECK ENTRY EXIT [ANSWER]
check() {
  local name=$1 deck=$2 entry=$3 exit_energy=$4 answer=${5:-stop}
  local program status
  for program in velmor minimal; do
    install "$base/$name/$program" "$deck"
    local binary=$velmor
    [ "$program" = minimal ] && binary=$minimal
    status=0
    (cd "$base/$name/$program/work" &&
      printf '%s\n%s\n%s\n' "$entry" "$exit_energy" "$answer" | "$binary" >../stdout 2>../stderr) || status=$?
    echo "$status" > "$base/$name/$program/status"
  done
  local what
  for what in stdout stderr status work/OUT_Velmor/Out_Velmor.txt "SRIM 2013/SR Module/SR.IN"; do
    if ! cmp -s "$base/$name/velmor/$what" "$base/$name/minimal/$what"; then
      echo "FAIL $name: $what differs"
      cmp "$base/$name/velmor/$what" "$base/$name/minimal/$what" || true
      failures=$((failures + 1))
    fi
  done
  if [ "$(wc -l < "$base/$name/velmor/work/OUT_Velmor/Out_Velmor.txt")" -eq 0 ]; then
    echo "FAIL $name: empty run log"
    failures=$((failures + 1))
  fi
  echo "checked $name"
}

check three_batches silicon.in 5000 2500
check fractional_exit silicon.in 5000 3998.5 go
check exit_passed_in_first_batch silicon.in 5000 4000.5
check millimetres water.in 60000 10
check other_unit_two_elements water.in 3000.5 1200.25 go

if [ "$failures" -ne 0 ]; then
  echo "$failures differences"
  exit 1
fi
echo "velmor and the minimal program left the same bytes"
