#!/usr/bin/env bash
# Checks a built Debian package of Orvane as a lab's machine would meet it: unpacked into a
# scratch root, its orvane-cli run on an installed example, its manual pages rendered, its desktop
# entry and software-centre metadata validated, and lintian's errors none.
#   scripts/check-package.sh orvane_VERSION_ARCH.deb
set -euo pipefail
deb=$(realpath "$1")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
fail() {
  echo "package: $*" >&2
  exit 1
}

# The installed command on an installed example, with the installed example's own program.
out=$(printf '( ) ( )' | "$root/usr/bin/orvane-cli" convert "$root/usr/share/orvane/examples/parens.txt" -)
[[ $out == *"[( ) [( )]]"* ]] || fail "the installed orvane-cli gave: $out"
"$root/usr/bin/orvane-cli" --version | grep -q '^orvane-cli ' || fail "orvane-cli --version"

for page in man1/orvane-cli.1.gz man1/orvane.1.gz ja/man1/orvane-cli.1.gz ja/man1/orvane.1.gz; do
  [ -f "$root/usr/share/man/$page" ] || fail "no manual page $page"
  warnings=$(LANG=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done
LANG=C.UTF-8 MANWIDTH=80 man -l "$root/usr/share/man/man1/orvane-cli.1.gz" | grep -q 'EXIT STATUS' ||
  fail "orvane-cli(1) does not render"

[ -f "$root/usr/share/bash-completion/completions/orvane-cli" ] || fail "no bash completion"
bash -n "$root/usr/share/bash-completion/completions/orvane-cli" || fail "the completion is not bash"

if [ -f "$root/usr/share/applications/orvane.desktop" ]; then
  "$root/usr/bin/orvane" --version | grep -q '^orvane ' || fail "orvane --version"
  desktop-file-validate "$root/usr/share/applications/orvane.desktop" || fail "desktop entry"
  for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
    [ -f "$root/usr/share/icons/hicolor/$size/apps/orvane.png" ] || fail "no $size icon"
  done
fi
appstreamcli validate --no-net --explain "$root"/usr/share/metainfo/*.metainfo.xml ||
  fail "the metadata is not valid"

# Errors fail; warnings and notes are printed for whoever reads the log.
lintian_out=$(lintian --no-tag-display-limit "$deb" 2>&1 || true)
[ -z "$lintian_out" ] || echo "$lintian_out"
if grep -q '^E: ' <<<"$lintian_out"; then fail "lintian reports errors"; fi
echo "package: $(basename "$deb") checked"
