#!/bin/bash
# Checks the binary package that `make deb` left in BUILD_DIR (default
# build-deb): its contents, lintian without errors or warnings, the menu
# entry, the metainfo, the manual pages, the bash completion and the programs'
# command line without a display. Prints the package's size and lintian's
# output.
set -u
build_dir=${1:-build-deb}
here=$(cd "$(dirname "$0")" && pwd)
debs=("$build_dir"/ravonel-setup_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "no single ravonel-setup_*.deb in $build_dir"; exit 1; }
deb=${debs[0]}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

echo "== $deb: $(stat -c %s "$deb") bytes, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
dpkg-deb -f "$deb" Package Version Architecture Section Priority Maintainer Depends

contents=$(dpkg-deb -c "$deb" | awk '{print $1, $NF}')
expected=(
    "-rwxr-xr-x ./usr/bin/ravonel-setup"
    "-rwxr-xr-x ./usr/bin/ravonelctl"
    "-rwxr-xr-x ./usr/bin/ravonel-sim"
    "-rw-r--r-- ./usr/share/applications/ravonel-setup.desktop"
    "-rw-r--r-- ./usr/share/metainfo/io.github.ravonel.setup.metainfo.xml"
    "-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/ravonel-setup.svg"
    "-rw-r--r-- ./usr/share/icons/hicolor/48x48/apps/ravonel-setup.png"
    "-rw-r--r-- ./usr/share/icons/hicolor/128x128/apps/ravonel-setup.png"
    "-rw-r--r-- ./usr/share/man/man1/ravonelctl.1.gz"
    "-rw-r--r-- ./usr/share/man/man1/ravonel-setup.1.gz"
    "-rw-r--r-- ./usr/share/man/man1/ravonel-sim.1.gz"
    "-rw-r--r-- ./usr/share/bash-completion/completions/ravonelctl"
    "-rw-r--r-- ./usr/share/bash-completion/completions/ravonel-setup"
    "-rw-r--r-- ./usr/share/doc/ravonel-setup/copyright"
    "-rw-r--r-- ./usr/share/doc/ravonel-setup/changelog.Debian.gz"
)
for entry in "${expected[@]}"; do
    grep -qxF -e "$entry" <<<"$contents" || fail "not in the package: $entry"
done
dpkg-deb -c "$deb" | awk '$2 != "root/root" {print}' | grep . && fail "files not owned by root"

echo "== lintian"
lintian_output=$(lintian --display-info --show-overrides --tag-display-limit 0 "$deb" 2>/dev/null)
echo "${lintian_output:-(no tags)}"
grep -qE '^[EW]: ' <<<"$lintian_output" && fail "lintian reports errors or warnings"
grep -q '^O: ' <<<"$lintian_output" && echo "(O: tags are overridden in /usr/share/lintian/overrides/ravonel-setup)"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

echo "== desktop-file-validate, appstreamcli"
desktop-file-validate "$root/usr/share/applications/ravonel-setup.desktop" || fail "desktop-file-validate"
grep -qx 'Icon=ravonel-setup' "$root/usr/share/applications/ravonel-setup.desktop" || fail "menu entry without its icon"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.ravonel.setup.metainfo.xml" ||
    fail "appstreamcli validate"

echo "== manual pages"
"$here/check_man_pages.sh" "$root"/usr/share/man/man1/*.1.gz || fail "man --warnings"
for page in "$root"/usr/share/man/man1/*.1.gz; do
    text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES EXAMPLES "SEE ALSO"; do
        grep -qx "$section" <<<"$text" || fail "$(basename "$page") has no $section"
    done
done

echo "== bash completion"
completions() { # the words completed for the command line "$1" (the cursor at its end) by function $2 of program $3
    local function=${2:-_ravonelctl} program=${3:-ravonelctl}
    bash -c '
        source /usr/share/bash-completion/bash_completion
        source "$1"
        COMP_LINE=$2; COMP_POINT=${#COMP_LINE}
        read -ra COMP_WORDS <<<"$COMP_LINE"
        [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        "$3" "$4"
        printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' \
        _ "$root/usr/share/bash-completion/completions/$program" "$1" "$function" "$program"
}
if [ -f /usr/share/bash-completion/bash_completion ]; then
    [ "$(completions 'ravonelctl ')" = "apply charges diff log ports probe read reset store update " ] ||
        fail "commands: $(completions 'ravonelctl ')"
    [ "$(completions 'ravonelctl --port ')" = "1 2 3 4 5 6 7 8 9 " ] || fail "--port: $(completions 'ravonelctl --port ')"
    [ "$(completions 'ravonelctl apply --')" = "--changed --com --device --dry-run --help --port --strict --trace --version " ] ||
        fail "apply options: $(completions 'ravonelctl apply --')"
    (cd "$root/usr/share/doc/ravonel-setup" && [ "$(completions 'ravonelctl update c')" = "changelog.Debian.gz copyright " ]) ||
        fail "update FILE"
    [ "$(completions 'ravonel-setup --language ' _ravonel_setup ravonel-setup)" = "en ja " ] ||
        fail "ravonel-setup --language: $(completions 'ravonel-setup --language ' _ravonel_setup ravonel-setup)"
else
    fail "bash-completion is not installed"
fi

echo "== the programs without a display"
for program in ravonel-setup ravonelctl ravonel-sim; do
    version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/$program" --version)
    [ "$version" = "$program $(dpkg-deb -f "$deb" Version | cut -d- -f1)" ] || fail "$program --version: $version"
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/$program" --bogus 2>&1)
    status=$?
    [ $status -eq 2 ] && [ "$err" = "$program: unknown option '--bogus'
Try '$program --help'." ] || fail "$program --bogus: exit $status, $err"
done

if [ $failures -gt 0 ]; then
    echo "package check: $failures failures"
    exit 1
fi
echo "package check: passed"
