#!/bin/sh

# SPDX-FileCopyrightText: 2026 Tikmar developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package with CPack into a directory of its own and checks
# what it holds: the file list, the control fields, the desktop files agreeing
# with each other, the copyright file and changelog, that lintian finds
# nothing to complain about, and that the packaged program starts.
#
#   check-deb.sh <cpack> <CPackConfig.cmake> <work directory> <version> <app id>
#                <1 if the package carries lintian overrides, else 0>
set -eu

cpack=$1
config=$2
work=$3
version=$4
app_id=$5
lintian_overrides=$6

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$work"
"$cpack" -G DEB --config "$config" -B "$work" </dev/null >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack could not build the package" >&2
    exit 1
}

set -- "$work"/*.deb
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
    echo "FAIL: expected one .deb in $work, found: $*" >&2
    exit 1
fi
deb=$1
echo "package: $deb"

# The files, without directories, as paths below the root.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sed 's|^\./|/|' | sort >"$work/files"
sort >"$work/expected" <<EOF
/usr/games/tikmar_prj
/usr/share/applications/$app_id.desktop
/usr/share/metainfo/$app_id.metainfo.xml
/usr/share/icons/hicolor/32x32/apps/$app_id.png
/usr/share/icons/hicolor/64x64/apps/$app_id.png
/usr/share/icons/hicolor/128x128/apps/$app_id.png
/usr/share/icons/hicolor/256x256/apps/$app_id.png
/usr/share/man/man6/tikmar_prj.6.gz
/usr/share/doc/tikmar/copyright
/usr/share/doc/tikmar/changelog.gz
EOF
if [ "$lintian_overrides" = 1 ]; then
    echo /usr/share/lintian/overrides/tikmar >>"$work/expected"
    sort -o "$work/expected" "$work/expected"
fi
if ! diff -u "$work/expected" "$work/files" >"$work/files.diff"; then
    fail "the package's file list differs from the expected one:"
    cat "$work/files.diff" >&2
fi
if ! dpkg-deb -c "$deb" | grep '^-rwxr-xr-x .* \./usr/games/tikmar_prj$' >/dev/null; then
    fail "/usr/games/tikmar_prj is not an executable with mode 755"
fi

root=$work/root
dpkg-deb -x "$deb" "$root"

field() {
    dpkg-deb -f "$deb" "$1"
}
expect_field() {
    actual=$(field "$1")
    if [ "$actual" != "$2" ]; then
        fail "control field $1 is '$actual', expected '$2'"
    fi
}
expect_field Package tikmar
expect_field Version "$version"
expect_field Architecture "$(dpkg --print-architecture)"
expect_field Section games
if [ -z "$(field Maintainer)" ]; then
    fail "control field Maintainer is empty"
fi
if [ -z "$(field Description)" ]; then
    fail "control field Description is empty"
fi
# The libraries are computed from the program (dpkg-shlibdeps, whose names
# and versions differ between releases); the platform plugins are named by
# hand. Every dependency computed for the packaged program, versions
# included, must be in the package's.
depends=$(field Depends)
mkdir -p "$work/shlibdeps/debian"
printf 'Source: tikmar\n\nPackage: tikmar\nArchitecture: any\n' >"$work/shlibdeps/debian/control"
computed=$(cd "$work/shlibdeps" && dpkg-shlibdeps -O "$root/usr/games/tikmar_prj" 2>/dev/null \
    | sed -n 's/^shlibs:Depends=//p')
if [ -z "$computed" ]; then
    fail "dpkg-shlibdeps computed no dependencies for the packaged program"
fi
echo "$computed" | tr ',' '\n' | sed 's/^ *//; /^$/d' | while IFS= read -r dependency; do
    case ", $depends," in
        *", $dependency,"*) ;;
        *) echo "$dependency" ;;
    esac
done >"$work/depends.missing"
if [ -s "$work/depends.missing" ]; then
    fail "Depends lacks what the program needs: $(tr '\n' ';' <"$work/depends.missing") in: $depends"
fi
case ", $depends," in
    *", qt6-qpa-plugins,"*) ;;
    *) fail "Depends lacks the X11 platform plugin, qt6-qpa-plugins: $depends" ;;
esac
# Wayland sessions can fall back to XWayland, so its plugin is only recommended.
expect_field Recommends qt6-wayland

# The desktop entry, its icon, the metainfo and the program name each other.
desktop=$root/usr/share/applications/$app_id.desktop
if ! grep -qx "Icon=$app_id" "$desktop"; then
    fail "the desktop entry does not name the theme icon $app_id"
fi
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
if [ "$exec_line" != /usr/games/tikmar_prj ] || [ ! -x "$root$exec_line" ]; then
    fail "the desktop entry starts '$exec_line' instead of the packaged /usr/games/tikmar_prj"
fi
if ! desktop-file-validate "$desktop" >&2; then
    fail "the installed desktop entry does not validate"
fi
if ! grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
    "$root/usr/share/metainfo/$app_id.metainfo.xml"; then
    fail "the metainfo does not launch $app_id.desktop"
fi
if ! grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$app_id.metainfo.xml"; then
    fail "the metainfo has no release entry for version $version"
fi

# The changelog's latest entry is this version.
gzip -dc "$root/usr/share/doc/tikmar/changelog.gz" >"$work/changelog"
changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
if [ "$changelog_version" != "$version" ]; then
    fail "the changelog's latest entry is version '$changelog_version', expected '$version'"
fi

# The copyright file is machine-readable, and every licence it names is given.
if ! /usr/bin/python3 - "$root/usr/share/doc/tikmar/copyright" >&2 <<'PYTHON'; then
import sys
from debian.copyright import Copyright, LicenseParagraph

with open(sys.argv[1], encoding="utf-8") as stream:
    copyright = Copyright(stream, strict=True)
if not copyright.header.known_format():
    sys.exit(f"not the machine-readable format: {copyright.header.format}")
given = {p.license.synopsis for p in copyright.all_paragraphs()
         if isinstance(p, LicenseParagraph)}
missing = {p.license.synopsis for p in copyright.all_files_paragraphs()
           if not p.license.text and p.license.synopsis not in given}
if missing:
    sys.exit(f"licences named but not given: {', '.join(sorted(missing))}")
PYTHON
    fail "the copyright file is not a complete machine-readable one"
fi

# lintian with Debian's profile, as a distribution's packager runs it: no
# configuration file or environment can switch tags off.
lintian_status=0
lintian --no-cfg --ignore-lintian-env --fail-on error,warning "$deb" \
    >"$work/lintian.log" 2>&1 || lintian_status=$?
cat "$work/lintian.log"
if [ "$lintian_status" -ne 0 ] || grep -q '^[EW]: ' "$work/lintian.log"; then
    fail "lintian reports errors or warnings (status $lintian_status)"
fi

# The packaged program starts and keeps running until it is stopped: it
# finds its libraries and its embedded pictures.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/games/tikmar_prj" </dev/null >"$work/run.log" 2>&1 || status=$?
if [ "$status" -ne 124 ]; then
    fail "the packaged tikmar_prj ended with status $status instead of running:"
    cat "$work/run.log" >&2
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "package checks passed"
