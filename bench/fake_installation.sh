# A fake SRIM installation for the scripts that run the built tool; sourced,
# not run.
#
#   . "$root/bench/fake_installation.sh"
#   silicon_deck > "$base/SR.IN"
#   install_fake_srim "$base/work" "$base/SRIM 2013" "$base/SR.IN" build/srmodule
#   (cd "$base/work" && velmor)

# SR.IN for protons in silicon, in keV per micrometre, CR LF records. Its
# E-min/E-max record is the one the tool replaces by its energy list.
silicon_deck() {
  printf '%s\r\n' \
    '---Stopping/Range Input Data (Number-format: Period = Decimal Point)' \
    '---Output File Name' \
    '"Hydrogen in Silicon"' \
    '---Ion(Z), Ion Mass(u)' \
    '1   1.008' \
    '---Target Data: (Solid=0,Gas=1), Density(g/cm3), Compound Corr.' \
    '0    2.3212    1' \
    '---Number of Target Elements' \
    ' 1 ' \
    '---Target Elements: (Z), Target name, Stoich, Target Mass(u)' \
    '14   "Silicon"   1   28.086' \
    '---Output Stopping Units (1-8)' \
    ' 2' \
    '---Ion Energy : E-Min(keV), E-Max(keV)' \
    ' 10    10000'
}

# install_fake_srim WORK SRIM DECK MODULE: the working folder WORK (with
# OUT_Velmor/ and SRIM_Path.txt naming SRIM in quotes) and the SRIM folder
# SRIM (the deck file DECK as SR.IN, the program MODULE as
# "SR Module/SRModule.exe").
install_fake_srim() {
  local work=$1 srim=$2 deck=$3 module=$4
  mkdir -p "$work/OUT_Velmor" "$srim/SR Module"
  printf '"%s"\r\n' "$srim" > "$work/SRIM_Path.txt"
  cp "$deck" "$srim/SR.IN"
  cp "$module" "$srim/SR Module/SRModule.exe"
}
