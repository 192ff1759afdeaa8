#!/usr/bin/env bash
# Builds the Debian package from this build tree with cpack and checks it as dpkg sees it: the control
# fields, the files it installs, that every library the programs load is provided by a declared dependency,
# and that the packed programs run, installed, without writing desktop files into the user's folder.
#   deb_package_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack did not build the package"; }
deb=$(ls "$work"/out/vantrel_*.deb)
version=$(dpkg-deb -f "$deb" Version)
[[ $(dpkg-deb -f "$deb" Package) == vantrel ]] || fail "package name"
[[ $(dpkg-deb -f "$deb" Architecture) == "$(dpkg --print-architecture)" ]] || fail "architecture"
[[ $(basename "$deb") == "vantrel_${version}_$(dpkg --print-architecture).deb" ]] || fail "file name $deb"
[[ -n $(dpkg-deb -f "$deb" Maintainer) && -n $(dpkg-deb -f "$deb" Description) ]] || fail "maintainer/description"
[[ $(dpkg-deb -f "$deb" Section) == sound ]] || fail "section"
depends=$(dpkg-deb -f "$deb" Depends)

# Every file an installation needs, at the paths the desktop looks in.
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/files"
expected=(/usr/bin/vantrel /usr/bin/vantrel-cli /usr/bin/products
  /usr/share/applications/vantrel.desktop /usr/share/mime/packages/vantrel.xml
  /usr/share/man/man1/vantrel.1.gz /usr/share/man/man1/vantrel-cli.1.gz
  /usr/share/doc/vantrel/copyright /usr/share/doc/vantrel/LICENSE-DejaVu.txt /usr/share/doc/vantrel/guide.md)
for size in 16 24 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/vantrel.png"
    "/usr/share/icons/hicolor/${size}x${size}/mimetypes/application-x-vtproject.png"
    "/usr/share/icons/hicolor/${size}x${size}/mimetypes/application-x-vtbundle.png")
done
for file in "${expected[@]}"; do grep -qx "$file" "$work/files" || fail "the package lacks $file"; done
# Nothing of the build or the tests rides along.
! grep -E '_bench$|_tests$|/lib/|\.a$|/include/' "$work/files" || fail "the package carries build files"

dpkg-deb -x "$deb" "$work/root"
root=$work/root
entry=$root/usr/share/applications/vantrel.desktop
grep -qx 'Exec=vantrel %f' "$entry" || fail "the desktop entry's Exec"
grep -qx 'Icon=vantrel' "$entry" || fail "the desktop entry's Icon"
grep -qx 'MimeType=application/x-vtproject;application/x-vtbundle;' "$entry" || fail "the entry's types"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry" || fail "desktop entry"; fi
grep -q '<glob pattern="\*.vtproj"/>' "$root/usr/share/mime/packages/vantrel.xml" || fail "MIME package"
# The manual page of the companion names every command the program has.
# (Readers here read their input to the end: a writer cut short fails the pipeline under pipefail.)
help=$("$build/vantrel-cli" --help)
commands=$(awk '/^commands:/ {on = 1; next} /^$/ {on = 0} on && /^  [a-z]/ {print $1}' <<<"$help")
[[ -n $commands ]] || fail "no commands listed by vantrel-cli --help"
# (each command is the tag of a paragraph: the line after a .TP)
zcat "$root/usr/share/man/man1/vantrel-cli.1.gz" | awk '/^\.TP/ {getline; print}' |
  sed -E 's/^\.(BI|BR|B) //; s/^\\fB//; s/\\fP.*//; s/[ "].*//' >"$work/tags"
for command in $commands; do grep -qx "$command" "$work/tags" || fail "the manual page lacks $command"; done

# Each library a program loads belongs to a package the control file names (the sanitizers' runtimes,
# which only a test build loads, aside).
declared=$(tr ',' '\n' <<<"$depends" | sed 's/(.*//; s/ //g')
for program in vantrel vantrel-cli products; do
  for library in $(readelf -d "$root/usr/bin/$program" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'); do
    case $library in libasan* | libubsan* | libtsan*) continue ;; esac
    path=$(ldconfig -p | awk -v l="$library" '$1 == l && !path {path = $NF} END {print path}')
    [[ -n $path ]] || fail "$program loads $library, which this machine lacks"
    owner=""
    for candidate in "$path" "$(readlink -f "$path")" "/usr$path" "${path#/usr}"; do
      owner=$(dpkg -S "$candidate" 2>/dev/null | awk -F: 'NR == 1 {print $1}') || owner=""
      [[ -n $owner ]] && break
    done
    [[ -n $owner ]] || fail "no package provides $library"
    grep -qx "$owner" <<<"$declared" || fail "$program loads $library from $owner, which Depends lacks: $depends"
  done
done

# Installed, the programs run from the package's tree, and the program leaves the user's desktop files to
# the system's.
export ASAN_OPTIONS=detect_leaks=0
[[ $("$root/usr/bin/vantrel-cli" --version) == "vantrel-cli $version" ]] || fail "vantrel-cli --version"
[[ $("$root/usr/bin/vantrel" --version) == "vantrel $version" ]] || fail "vantrel --version"
mkdir "$work/home" "$work/data"
VANTREL_HOME=$work/home XDG_DATA_HOME=$work/data VANTREL_DISPLAY=headless VANTREL_AUDIO=null \
  "$root/usr/bin/vantrel" & pid=$!
# The desktop files would be written just after the program takes its instance lock, before its window.
for _ in $(seq 100); do [[ -e $work/home/.vantrel.lock ]] && break; sleep 0.1; done
sleep 1
kill -TERM $pid
wait $pid || fail "the installed vantrel did not end cleanly"
[[ -s $work/home/PREFS.XML ]] || fail "the installed vantrel did not run"
[[ -z $(ls -A "$work/data") ]] || fail "the installed vantrel wrote into the user's data folder: $(ls -R "$work/data")"
echo "package $(basename "$deb") passed: $(wc -l <"$work/files") entries"
