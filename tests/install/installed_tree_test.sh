#!/usr/bin/env bash
# Installs the build into a scratch folder, with `cmake --install` (install)
# or as the Debian package unpacked by dpkg -x (package), and runs the
# installed programs from another, empty working folder: they must find
# their data in share/tarn of that tree.
#
#   installed_tree_test.sh install|package BUILD VERSION SOURCE PROGRAM...
set -euo pipefail
mode=$1 build=$2 version=$3 source=$4
shift 4
programs=("$@")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
has() {
  local word=$1
  shift
  [[ " $* " == *" $word "* ]]
}

case $mode in
  install)
    "${CMAKE:-cmake}" --install "$build" --prefix "$scratch/prefix" > "$scratch/install.log"
    root=$scratch/prefix
    ;;
  package)
    "${CPACK:-cpack}" --config "$build/CPackConfig.cmake" -B "$scratch/package" > "$scratch/cpack.log"
    debs=("$scratch"/package/*.deb)
    if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
      echo "FAIL: cpack wrote no single package: $(cat "$scratch/cpack.log")" >&2
      exit 1
    fi
    deb=${debs[0]}
    [ "$(dpkg-deb -f "$deb" Package)" = tarn ] || fail "package name $(dpkg-deb -f "$deb" Package)"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
    [ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no description"
    depends=$(dpkg-deb -f "$deb" Depends)
    required=(libc6 libstdc++6)
    has tarn "${programs[@]}" && required+=(libqt6core6 libqt6gui6 libqt6widgets6)
    for package in "${required[@]}"; do
      [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] ||
        fail "$package missing from Depends: $depends"
    done
    dpkg -x "$deb" "$scratch/root"
    [ -f "$scratch/root/usr/share/doc/tarn/copyright" ] || fail "no copyright file"
    root=$scratch/root/usr
    ;;
  *)
    echo "usage: installed_tree_test.sh install|package BUILD VERSION SOURCE PROGRAM..." >&2
    exit 2
    ;;
esac

# The programs with their versions and man pages.
for program in "${programs[@]}"; do
  [ -x "$root/bin/$program" ] || fail "bin/$program not installed"
  [ "$("$root/bin/$program" --version)" = "$program $version" ] || fail "$program --version"
  [ -f "$root/share/man/man1/$program.1.gz" ] || fail "man page $program(1) not installed"
done

# Every data file the build puts beside the programs, unchanged.
while IFS= read -r -d '' file; do
  name=$(basename "$file")
  cmp -s "$file" "$root/share/tarn/$name" || fail "share/tarn/$name differs or is missing"
done < <(find "$build/bin" -maxdepth 1 -type f ! -perm -u+x -print0)

# The first example, taken from the installed collection, run by the
# installed tarnc from an empty folder, and saved for the monitor.
work=$scratch/work
mkdir "$work"
cd "$work"
awk '/^\./ { exit } { print }' "$root/share/tarn/examples.txt" > hello.trn
"$root/bin/tarnc" --run hello.trn < /dev/null > tarnc.out 2> tarnc.err || fail "tarnc --run: $(cat tarnc.err)"
cmp -s tarnc.out "$source/tests/examples/golden/ex01.out" || fail "tarnc --run printed: $(cat tarnc.out)"
"$root/bin/tarnc" --cod hello.cod hello.trn || fail "tarnc --cod"

# The monitor loads it, runs it and quits; it ends at once without its
# instruction table and names a missing ROM.
printf 'R\nhello\nG\nq\n' | NO_COLOR=1 "$root/bin/quern" > quern.out || fail "quern ended with $?"
for line in "successful load: " "Hello world!" "Normal ending"; do
  grep -q "$line" quern.out || fail "quern did not show \"$line\""
done
! grep -q "not found" quern.out || fail "quern: $(grep "not found" quern.out)"

if has tarn "${programs[@]}"; then
  # The workbench's usage needs no display.
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/bin/tarn" --help > tarn.out ||
    fail "tarn --help ended with $?"
  grep -q "^usage: tarn" tarn.out || fail "tarn --help printed: $(cat tarn.out)"

  # The desktop entry, the MIME type of *.trn files and the icon.
  desktop-file-validate "$root/share/applications/tarn.desktop" || fail "tarn.desktop is not valid"
  grep -qx "Exec=tarn %f" "$root/share/applications/tarn.desktop" || fail "tarn.desktop: Exec"
  mkdir -p "$scratch/mime/packages"
  cp "$root/share/mime/packages/tarn.xml" "$scratch/mime/packages/"
  update-mime-database "$scratch/mime" > /dev/null 2>&1 || fail "update-mime-database refused tarn.xml"
  grep -q ":text/x-tarn-program:\*\.trn$" "$scratch/mime/globs2" 2> /dev/null ||
    fail "tarn.xml does not give *.trn the type text/x-tarn-program"
  grep -q "^MimeType=text/x-tarn-program;$" "$root/share/applications/tarn.desktop" ||
    fail "tarn.desktop does not open text/x-tarn-program"
  xmllint --noout "$root/share/icons/hicolor/scalable/apps/tarn.svg" || fail "tarn.svg is not well-formed"
fi

[ "$failures" -eq 0 ] || exit 1
echo "The installed tree ($mode) runs from $work."
