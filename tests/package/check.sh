#!/bin/bash
# Checks the two binary packages that `make deb` left in BUILD_DIR (default
# build-deb): ravonelctl (command-line tool, emulated adapter) and
# ravonel-setup (desktop program). Their contents, Depends and Recommends,
# lintian without errors or warnings, one version everywhere (packages,
# --version, changelog, metainfo, manual pages), the menu entry, the
# metainfo, the manual pages, the completion scripts and the programs'
# command line without a display. Prints the packages' sizes and lintian's
# output.
set -u
build_dir=${1:-build-deb}
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

only_deb() { # the one package NAME_*.deb in build_dir
    local debs=("$build_dir/$1"_*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "no single $1_*.deb in $build_dir"; exit 1; }
    echo "${debs[0]}"
}
cli_deb=$(only_deb ravonelctl) || exit 1
desktop_deb=$(only_deb ravonel-setup) || exit 1
deb_version=$(dpkg-deb -f "$desktop_deb" Version)
version=${deb_version%-*}

for deb in "$cli_deb" "$desktop_deb"; do
    echo "== $deb: $(stat -c %s "$deb") bytes, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
    dpkg-deb -f "$deb" Package Version Architecture Section Priority Maintainer Depends Recommends
    [ "$(dpkg-deb -f "$deb" Version)" = "$deb_version" ] || fail "$deb: version $(dpkg-deb -f "$deb" Version)"
done

echo "== contents"
files_of() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ {print $1, $NF}' | sort; }
expect_files() { # DEB and its files, exactly
    local deb=$1; shift
    local expected
    expected=$(printf '%s\n' "$@" | sort)
    local actual
    actual=$(files_of "$deb")
    [ "$actual" = "$expected" ] || fail "$(basename "$deb") holds other files than expected:
$(diff <(echo "$expected") <(echo "$actual"))"
    dpkg-deb -c "$deb" | awk '$2 != "root/root" {print}' | grep . && fail "$(basename "$deb"): files not owned by root"
}
expect_files "$cli_deb" \
    "-rwxr-xr-x ./usr/bin/ravonelctl" \
    "-rwxr-xr-x ./usr/bin/ravonel-sim" \
    "-rw-r--r-- ./usr/share/man/man1/ravonelctl.1.gz" \
    "-rw-r--r-- ./usr/share/man/man1/ravonel-sim.1.gz" \
    "-rw-r--r-- ./usr/share/bash-completion/completions/ravonelctl" \
    "-rw-r--r-- ./usr/share/bash-completion/completions/ravonel-sim" \
    "-rw-r--r-- ./usr/share/zsh/vendor-completions/_ravonelctl" \
    "-rw-r--r-- ./usr/share/zsh/vendor-completions/_ravonel-sim" \
    "-rw-r--r-- ./usr/share/fish/vendor_completions.d/ravonelctl.fish" \
    "-rw-r--r-- ./usr/share/fish/vendor_completions.d/ravonel-sim.fish" \
    "-rw-r--r-- ./usr/share/doc/ravonelctl/copyright" \
    "-rw-r--r-- ./usr/share/doc/ravonelctl/changelog.Debian.gz" \
    "-rw-r--r-- ./usr/share/doc/ravonelctl/examples/99-ravonel.rules" \
    "-rw-r--r-- ./usr/share/doc/ravonelctl/examples/ansible-playbook.yml" \
    "-rw-r--r-- ./usr/share/ansible/plugins/modules/ravonel_settings.py" \
    "-rw-r--r-- ./usr/share/lintian/overrides/ravonelctl"
expect_files "$desktop_deb" \
    "-rwxr-xr-x ./usr/bin/ravonel-setup" \
    "-rw-r--r-- ./usr/share/applications/ravonel-setup.desktop" \
    "-rw-r--r-- ./usr/share/metainfo/io.github.ravonel.setup.metainfo.xml" \
    "-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/ravonel-setup.svg" \
    "-rw-r--r-- ./usr/share/icons/hicolor/48x48/apps/ravonel-setup.png" \
    "-rw-r--r-- ./usr/share/icons/hicolor/128x128/apps/ravonel-setup.png" \
    "-rw-r--r-- ./usr/share/man/man1/ravonel-setup.1.gz" \
    "-rw-r--r-- ./usr/share/bash-completion/completions/ravonel-setup" \
    "-rw-r--r-- ./usr/share/doc/ravonel-setup/copyright" \
    "-rw-r--r-- ./usr/share/doc/ravonel-setup/changelog.Debian.gz" \
    "-rw-r--r-- ./usr/share/lintian/overrides/ravonel-setup"

echo "== Depends, Recommends"
# The command-line package: what its programs link (Qt Core, Qt SerialPort,
# Qt D-Bus for the login manager's sleep lock),
# nothing of the desktop.
cli_depends=$(dpkg-deb -f "$cli_deb" Depends)
for package in libqt6core6 libqt6serialport6 libqt6dbus6; do
    grep -qE "(^|, )$package( |,|$)" <<<"$cli_depends" || fail "ravonelctl does not depend on $package"
done
grep -qE 'libqt6gui|libqt6widgets|qt6-qpa-plugins|fonts-|qt6-translations' <<<"$cli_depends" &&
    fail "ravonelctl depends on the desktop's packages: $cli_depends"
[ -z "$(dpkg-deb -f "$cli_deb" Recommends)" ] || fail "ravonelctl recommends $(dpkg-deb -f "$cli_deb" Recommends)"
desktop_depends=$(dpkg-deb -f "$desktop_deb" Depends)
for package in "ravonelctl (= $deb_version)" libqt6widgets6 qt6-qpa-plugins; do
    grep -qF -- "$package" <<<"$desktop_depends" || fail "ravonel-setup does not depend on $package"
done
grep -qE 'qt6-translations' <<<"$desktop_depends" && fail "ravonel-setup depends on what it only recommends"
# It depends on one of the Japanese fonts, the packages of the families the
# windows ask for, as alternatives in their order: without one the Japanese
# windows are empty boxes.
fonts=$(grep -oE '"fonts-[a-z0-9-]+"' "$source_dir/src/widgets/window_font.cpp" | tr -d '"' | paste -sd'|' | sed 's/|/ | /g')
grep -qF -- ", $fonts" <<<"$desktop_depends" || fail "ravonel-setup does not depend on '$fonts': $desktop_depends"
[ "$(dpkg-deb -f "$desktop_deb" Recommends)" = "qt6-translations-l10n" ] ||
    fail "ravonel-setup recommends '$(dpkg-deb -f "$desktop_deb" Recommends)', not 'qt6-translations-l10n'"

echo "== lintian"
for deb in "$cli_deb" "$desktop_deb"; do
    lintian_output=$(lintian --display-info --show-overrides --tag-display-limit 0 "$deb" 2>/dev/null)
    echo "$(basename "$deb"): ${lintian_output:-(no tags)}"
    grep -qE '^[EW]: ' <<<"$lintian_output" && fail "lintian reports errors or warnings on $(basename "$deb")"
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$cli_deb" "$root"
dpkg-deb -x "$desktop_deb" "$root"

for program in ravonelctl ravonel-sim; do
    objdump -p "$root/usr/bin/$program" | grep -E 'NEEDED.*Qt6(Gui|Widgets)' && fail "$program links the Qt GUI"
done

echo "== one version: $version"
for program in ravonel-setup ravonelctl ravonel-sim; do
    shown=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/$program" --version)
    [ "$shown" = "$program $version" ] || fail "$program --version: $shown"
done
changelog_head=$(zcat "$root/usr/share/doc/ravonelctl/changelog.Debian.gz" | head -1)
[ "$changelog_head" = "ravonel-setup ($deb_version) unstable; urgency=medium" ] || fail "changelog: $changelog_head"
cmp -s "$root/usr/share/doc/ravonelctl/changelog.Debian.gz" "$root/usr/share/doc/ravonel-setup/changelog.Debian.gz" ||
    fail "the two packages' changelogs differ"
changelog_date=$(date -u -d "$(zcat "$root/usr/share/doc/ravonelctl/changelog.Debian.gz" | sed -n 's/^ -- .*  //p' | head -1)" +%F)
metainfo=$root/usr/share/metainfo/io.github.ravonel.setup.metainfo.xml
release=$(grep -m1 -o '<release version="[^"]*" date="[^"]*"' "$metainfo")
[ "$release" = "<release version=\"$version\" date=\"$changelog_date\"" ] ||
    fail "metainfo $release, changelog $version of $changelog_date"
for page in "$root"/usr/share/man/man1/*.1.gz; do
    header=$(zcat "$page" | head -1)
    [[ $header == ".TH "*" 1 $changelog_date \"ravonel-setup $version\" \"User Commands\"" ]] ||
        fail "$(basename "$page"): $header"
done

echo "== desktop-file-validate, appstreamcli"
desktop-file-validate "$root/usr/share/applications/ravonel-setup.desktop" || fail "desktop-file-validate"
grep -qx 'Icon=ravonel-setup' "$root/usr/share/applications/ravonel-setup.desktop" || fail "menu entry without its icon"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
for binary in ravonel-setup ravonelctl ravonel-sim; do
    grep -q "<binary>$binary</binary>" "$metainfo" || fail "metainfo does not provide $binary"
done

echo "== manual pages"
"$here/check_man_pages.sh" "$root"/usr/share/man/man1/*.1.gz || fail "man --warnings"
for page in "$root"/usr/share/man/man1/*.1.gz; do
    text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES EXAMPLES "SEE ALSO"; do
        grep -qx "$section" <<<"$text" || fail "$(basename "$page") has no $section"
    done
done

echo "== completion"
completions() { # the words bash completes for the command line "$1" (the cursor at its end) by function $2 of program $3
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
    [ "$(completions 'ravonelctl ')" = "apply charges diff history log ports probe read reset store update " ] ||
        fail "commands: $(completions 'ravonelctl ')"
    [ "$(completions 'ravonelctl --port ')" = "1 2 3 4 5 6 7 8 9 " ] || fail "--port: $(completions 'ravonelctl --port ')"
    [ "$(completions 'ravonelctl apply --')" = "--atomic --changed --com --device --dry-run --help --json --port --strict --trace --verify --version " ] ||
        fail "apply options: $(completions 'ravonelctl apply --')"
    [ "$(completions 'ravonelctl ports --j')" = "--json " ] || fail "ports --json: $(completions 'ravonelctl ports --j')"
    [ "$(completions 'ravonelctl update --s')" = "--sha256 " ] || fail "update --sha256: $(completions 'ravonelctl update --s')"
    (cd "$root/usr/share/doc/ravonelctl" && [ "$(completions 'ravonelctl update c')" = "changelog.Debian.gz copyright " ]) ||
        fail "update FILE"
    [ "$(completions 'ravonel-setup --language ' _ravonel_setup ravonel-setup)" = "en ja " ] ||
        fail "ravonel-setup --language: $(completions 'ravonel-setup --language ' _ravonel_setup ravonel-setup)"
    [ "$(completions 'ravonel-sim --codes ' _ravonel_sim ravonel-sim)" = "digit word " ] ||
        fail "ravonel-sim --codes: $(completions 'ravonel-sim --codes ' _ravonel_sim ravonel-sim)"
else
    fail "bash-completion is not installed"
fi
for script in "$root"/usr/share/zsh/vendor-completions/*; do
    zsh -n "$script" || fail "zsh: $(basename "$script")"
done
fish_completions() { # what fish offers for the command line "$1" of program $2, without descriptions
    fish --no-config -c "source $root/usr/share/fish/vendor_completions.d/$2.fish; complete -C '$1'" | cut -f1 | sort | tr '\n' ' '
}
for script in "$root"/usr/share/fish/vendor_completions.d/*.fish; do
    fish --no-execute "$script" || fail "fish: $(basename "$script")"
done
[ "$(fish_completions 'ravonelctl --port ' ravonelctl)" = "1 2 3 4 5 6 7 8 9 " ] ||
    fail "fish --port: $(fish_completions 'ravonelctl --port ' ravonelctl)"
[ "$(fish_completions 'ravonelctl sto' ravonelctl)" = "store " ] || fail "fish commands: $(fish_completions 'ravonelctl sto' ravonelctl)"
[ "$(fish_completions 'ravonel-sim --download-answer ' ravonel-sim)" = "error none ok " ] ||
    fail "fish ravonel-sim: $(fish_completions 'ravonel-sim --download-answer ' ravonel-sim)"

echo "== the programs without a display"
for program in ravonel-setup ravonelctl ravonel-sim; do
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/$program" --bogus 2>&1)
    status=$?
    [ $status -eq 2 ] && [ "$err" = "$program: unknown option '--bogus'
Try '$program --help'." ] || fail "$program --bogus: exit $status, $err"
done
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/ravonel-setup" 2>&1)
status=$?
[ $status -eq 1 ] && [ "$(wc -l <<<"$err")" -eq 1 ] || fail "ravonel-setup without a display: exit $status, $err"

if [ $failures -gt 0 ]; then
    echo "package check: $failures failures"
    exit 1
fi
echo "package check: passed"
