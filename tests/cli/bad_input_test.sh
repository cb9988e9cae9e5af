#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

# Bad input to tessavar-calc: each case must end with its exit code (2 for a usage error, 1 for a
# refused design, 130 for an interrupted run), a message naming the fault on stderr (one line
# for a usage error) and no file left behind. The hostile design files are made here, in a
# scratch folder, in well under a second.
# Usage: bad_input_test.sh <tessavar-calc> options|files
# ("options": the command line; "files": design files, output files, Ctrl+C, help and version)
set -uo pipefail
calc=$1 group=$2
case $group in options | files) ;; *)
  echo "usage: bad_input_test.sh <tessavar-calc> options|files" >&2
  exit 2
  ;;
esac
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# expect <name> <exit code> <regex of stderr> -- <arguments...>
expect() {
  local name=$1 code=$2 pattern=$3
  shift 4
  local err actual
  err=$("$calc" "$@" 2>&1 >/dev/null)
  actual=$?
  if [ "$actual" != "$code" ]; then
    echo "FAIL $name: exit $actual, expected $code; stderr: $err"
    failures=$((failures + 1))
  elif ! grep -qE -- "$pattern" <<<"$err"; then
    echo "FAIL $name: stderr '$err' does not match '$pattern'"
    failures=$((failures + 1))
  elif [ "$code" = 2 ] && [ "$(wc -l <<<"$err")" != 1 ]; then
    echo "FAIL $name: a usage error takes one line, not: $err"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

out=$scratch/out
mkdir "$out"
# shellcheck disable=SC2054 # the commas are within the points
line=(--from 0,0,0 --to 0,0,0.1 --steps 5)

if [ "$group" = options ]; then

expect unknown_field 2 "unknown field 'eFoo'.*--help" -- calculate eFoo=1
expect result_field_is_no_input 2 "unknown field 'eB0'" -- calculate eB0=1
expect no_assignment 2 "'ea1LOW' is no FIELD=TEXT assignment" -- calculate ea1LOW
expect name_twice_on_the_line 2 "'ea1LOW' is given twice" -- calculate ea1LOW=1 ea1LOW=2
expect unknown_option 2 "--bogus.*see 'tessavar-calc calculate --help'" -- calculate --bogus
expect no_subcommand 2 "subcommand.*--help" --
expect bad_separator 2 "separator must be one character" -- calculate --separator ab
expect digit_separator 2 "separator must be one character" -- calculate --separator 5

expect point_with_two_coordinates 2 "--from '0,0' is not of the form X,Y,Z" -- \
  field --from 0,0 --to 0,0,1 --steps 5
expect point_not_a_number 2 "--to: '1e' is not a number|--to: 'x' is not a number" -- \
  field --from 0,0,0 --to 0,0,x --steps 5
expect line_and_grid 2 "either --from, --to and --steps, or --grid" -- \
  field "${line[@]}" --grid 0:1:2,0:1:2,0:1:2
expect line_incomplete 2 "needs all of --from, --to and --steps" -- field --from 0,0,0 --steps 3
expect zero_steps 2 "--steps '0' is not a whole number of 1 or more" -- \
  field --from 0,0,0 --to 0,0,1 --steps 0
expect negative_steps 2 "--steps '-3' is not a whole number of 1 or more" -- \
  field --from 0,0,0 --to 0,0,1 --steps=-3
expect fractional_steps 2 "--steps '2.5' is not a whole number" -- \
  field --from 0,0,0 --to 0,0,1 --steps 2.5
expect grid_of_two_axes 2 "--grid '0:1:5,0:1:5' is not of the form" -- field --grid 0:1:5,0:1:5
expect grid_axis_malformed 2 "the y range '0:1' is not of the form FROM:TO:COUNT" -- \
  field --grid 0:1:5,0:1,0:1:5
expect grid_zero_count 2 "the x range: the count '0' is not a whole number of 1 or more" -- \
  field --grid 0:1:0,0:1:2,0:1:2
expect grid_negative_count 2 "the z range: the count '-2' is not a whole number" -- \
  field --grid 0:1:2,0:1:2,0:1:-2
expect grid_one_point_two_ends 2 "has one point but two different ends" -- \
  field --grid 0:1:1,0:1:2,0:1:2
expect grid_too_large 2 "has more than 100000000 points" -- \
  field --grid 0:1:100000,0:1:100000,0:1:100000 --output "$out/big.csv"
expect grid_count_overflow 2 "more than 100000000 points" -- \
  field --grid 0:1:99999999999999999999999,0:1:2,0:1:2
expect steps_too_many 2 "more than 100000000 points" -- \
  field --from 0,0,0 --to 0,0,1 --steps 10000000000

fi

if [ "$group" = files ]; then
expect output_folder_missing 2 "cannot write '$out/missing/f.csv': No such file or directory" -- \
  field "${line[@]}" --output "$out/missing/f.csv"
mkdir "$out/folder"
expect output_is_a_folder 2 "cannot write '$out/folder': Is a directory" -- \
  field "${line[@]}" --output "$out/folder"
expect output_ends_in_slash 2 "cannot write '$out/': Is a directory" -- \
  field "${line[@]}" --output "$out/"

expect nan_text 1 "^'nan' is not a valid floating point value\.$" -- calculate ea1LOW=nan
expect infinite_text 1 "^'inf' is not a valid floating point value\.$" -- calculate eSource1=inf
expect infinity_text 1 "^'-Infinity' is not a valid floating point value\.$" -- \
  calculate ex=-Infinity
expect nan_text_in_field 1 "^'NaN' is not a valid floating point value\.$" -- \
  field "${line[@]}" --output "$out/nan.csv" eHLOW=NaN
expect rule_in_field 1 "^Введите Lambda\[HIGH\] < 1$" -- \
  field "${line[@]}" --output "$out/rule.csv" eLambdaHIGH=1
expect rule_in_uniformity 1 "^Введите Lambda\[HIGH\] < 1$" -- uniformity eLambdaHIGH=1
expect rule_in_map 1 "^Введите Lambda\[HIGH\] < 1$" -- \
  map --plane xz --output "$out/map.png" eLambdaHIGH=1
expect merritt_conversion 1 "^'0,9' is not a valid floating point value\.$" -- \
  calculate --merritt ea1CENTER=0,9

expect uniformity_without_current 1 "no field at the centre" -- uniformity eSource1=0
expect tolerance_zero 2 "--tolerance '0' is not a fraction between 0 and 1" -- \
  uniformity --tolerance 0
expect tolerance_one 2 "--tolerance '1' is not a fraction between 0 and 1" -- \
  uniformity --tolerance 1
expect tolerance_text 2 "--tolerance: 'x' is not a number" -- uniformity --tolerance x
expect tolerance_in_the_noise 2 "--tolerance '1e-4000' is finer than 1E-17" -- \
  uniformity --json --tolerance 1e-4000
expect misspelt_subcommand 2 "no subcommand is called 'calculat'" -- calculat
expect no_subcommand 2 "give a subcommand: calculate, field, .*tolerance, layout, budget, fit;" --
expect map_plane 2 "--plane 'ab' is none of xz, yz, xy" -- map --plane ab --output "$out/m.png"
expect map_picture_kind 2 "names no .png or .svg picture" -- map --plane xz --output "$out/m.gif"
expect map_extent 2 "--extent '1:0' is not a rising range" -- \
  map --plane xz --extent 1:0,0:1 --output "$out/m.png"

design() { printf '%s' "$2" >"$scratch/$1.json"; }
design empty ""
design blank "  "
design array '["ea1LOW", "1"]'
design text '"ea1LOW"'
design number '{"ea1LOW": 0.5}'
design nested '{"ea1LOW": {"value": "0.5"}}'
design null '{"ea1LOW": null}'
design twice '{"ea1LOW": "1", "ea1LOW": "2"}'
design unknown '{"eBogus": "1"}'
design broken '{"ea1LOW": "1",}'
design trailing '{"ea1LOW": "1"} x'
head -c 100000 /dev/zero | tr '\0' '[' >"$scratch/deep.json"
truncate -s 100M "$scratch/huge.json"
expect json_empty 2 "design file '.*empty.json' is empty" -- calculate --design "$scratch/empty.json"
expect json_blank 2 "design file '.*blank.json' is empty" -- calculate --design "$scratch/blank.json"
expect json_array 2 "is not a JSON object of field names and texts" -- \
  calculate --design "$scratch/array.json"
expect json_text 2 "is not a JSON object of field names and texts" -- \
  calculate --design "$scratch/text.json"
expect json_number_value 2 "the value of 'ea1LOW' is a number, not a text" -- \
  calculate --design "$scratch/number.json"
expect json_object_value 2 "the value of 'ea1LOW' is an object, not a text" -- \
  calculate --design "$scratch/nested.json"
expect json_null_value 2 "the value of 'ea1LOW' is null, not a text" -- \
  calculate --design "$scratch/null.json"
expect json_name_twice 2 "'ea1LOW' is given twice" -- calculate --design "$scratch/twice.json"
expect json_unknown_name 2 "unknown field 'eBogus' in the design file" -- \
  calculate --design "$scratch/unknown.json"
expect json_broken 2 "is not valid JSON" -- calculate --design "$scratch/broken.json"
expect json_trailing 2 "is not valid JSON" -- calculate --design "$scratch/trailing.json"
expect json_deep 2 "nested deeper than 64 levels" -- calculate --design "$scratch/deep.json"
expect json_huge 2 "larger than 1 MiB" -- field "${line[@]}" --design "$scratch/huge.json"
expect json_missing 2 "cannot read the design file '.*none.json': No such file" -- \
  calculate --design "$scratch/none.json"
expect json_folder 2 "is not a regular file" -- calculate --design "$scratch"

# Ctrl+C in the middle of a long table: exit 130 and no file, not even the temporary one.
"$calc" field --grid -0.1:0.1:401,-0.1:0.1:401,-0.1:0.1:401 --output "$out/stopped.csv" \
  2>"$scratch/int.err" &
pid=$!
sleep 0.5
kill -INT "$pid"
wait "$pid"
code=$?
if [ "$code" = 130 ] && grep -q "interrupted; no file written" "$scratch/int.err"; then
  echo "ok   interrupted"
else
  echo "FAIL interrupted: exit $code, stderr: $(cat "$scratch/int.err")"
  failures=$((failures + 1))
fi

# Help and version at every level.
for level in "" calculate field uniformity map; do
  # shellcheck disable=SC2086 # the empty level is no argument
  if ! "$calc" $level --help | grep -q "Usage:" || ! "$calc" $level --version |
    grep -qx "tessavar-calc [0-9.]*"; then
    echo "FAIL help or version of '$level'"
    failures=$((failures + 1))
  fi
done

fi

left=$(cd "$out" && find . -mindepth 1 ! -name folder -printf '%P\n')
if [ -n "$left" ]; then
  echo "FAIL files left behind: $left"
  failures=$((failures + 1))
fi
echo "bad input: $failures failures"
[ "$failures" = 0 ]
