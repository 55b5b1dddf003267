#!/usr/bin/env bash
# Installs the build into a temporary prefix and reads a workbook through the
# installed reader, from a program placed beside it, with nothing of the
# build tree on its way: the programs are installed stripped, the reader
# beside wsdist, and a program without a reader beside it says that the
# reader is missing.
#
#   install_test.sh <build folder> <read_workbook program> <workbook> <sheet>
set -euo pipefail
build=$1 probe=$2 workbook=$3 sheet=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || { cat "$work/install.log"; fail "install"; }
bin=$work/prefix/bin
for program in wsdist wssheetread; do
  [ -x "$bin/$program" ] || fail "$program is not installed in $bin"
  sections=$(readelf -S "$bin/$program")
  [[ $sections != *.debug_info* ]] || fail "$program is installed with its debug information"
done
[ -f "$work/prefix/share/applications/wsdist.desktop" ] || fail "no desktop entry"

# The probe beside the installed reader, run from elsewhere with a bare
# environment: it reads the workbook as the installed program would.
cp "$probe" "$bin/read_workbook"
cp "$workbook" "$work/book.xls"
mkdir "$work/elsewhere"
cd "$work/elsewhere"
out=$(env -i PATH=/usr/bin:/bin "$bin/read_workbook" "$work/book.xls" "$sheet") || fail "read through the installed reader: $out"
[ "$(printf '%s\n' "$out" | wc -l)" -ge 2 ] || fail "too few rows read: $out"
# The first row taken from the text itself: a pipe through head would end
# the printf early on a long sheet, which pipefail counts as a failure.
first=${out%%$'\n'*}
[[ $first == UPC\|* ]] || fail "unexpected first row: $first"

# Without a reader beside it the program says that its reader is missing,
# not that the workbook is wrong.
mkdir "$work/alone"
cp "$probe" "$work/alone/read_workbook"
set +e
out=$(env -i PATH=/usr/bin:/bin "$work/alone/read_workbook" "$work/book.xls" "$sheet")
status=$?
set -e
[ $status -eq 1 ] || fail "a missing reader read the workbook: $out"
case $out in
  "error 3170: The program's workbook reader is missing: $work/alone/wssheetread could not be started."*) ;;
  *) fail "unexpected message for a missing reader: $out" ;;
esac
echo "installed program reads workbooks"
