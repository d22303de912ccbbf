#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks the tree as a Linux
# desktop and a packager see it. Usage: check_install.sh BUILD_DIR [GUI=ON|OFF]
set -u
build="$1"
gui="${2:-ON}"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
prefix=/usr
if ! DESTDIR="$root" cmake --install "$build" --prefix "$prefix" >"$root.log" 2>&1; then
  cat "$root.log"; rm -f "$root.log"
  echo "FAILED: cmake --install"; exit 1
fi
rm -f "$root.log"
usr="$root$prefix"
prog="$usr/lib/Aldermoor/Velmora"
shared="$usr/lib/Aldermoor/Common Files"
failed=0
check() {  # check DESCRIPTION COMMAND...
  local what="$1"; shift
  if "$@" >/dev/null 2>&1; then echo "ok: $what"; else echo "FAILED: $what"; failed=$((failed + 1)); fi
}
skip() { echo "skipped: $*"; }

check "velmora-cli in the program folder" test -x "$prog/velmora-cli"
for f in RefLib8.rdf SteelPipe.ini Regions.idx "+All.wdb"; do
  check "shared file $f" test -s "$shared/$f"
done
check "velmora-cli on the path" test -x "$usr/bin/velmora-cli"
check "velmora-cli --version from the path" bash -c "'$usr/bin/velmora-cli' --version | grep -qx 'Velmora [0-9.]*'"
# Through the link the program still finds its shared files.
check "velmora-cli finds Common Files through the link" "$usr/bin/velmora-cli" pipe 3.5
check "manual page" grep -q '^\.TH VELMORA-CLI 1' "$usr/share/man/man1/velmora-cli.1"
check "manual page carries the --help text" grep -q 'velmora-cli report FILE.vmi' "$usr/share/man/man1/velmora-cli.1"
check "manual page carries each command's --help" bash -c "grep -q '^\.SS psy' '$usr/share/man/man1/velmora-cli.1' && grep -q '^\.SS location' '$usr/share/man/man1/velmora-cli.1'"
if command -v groff >/dev/null; then
  check "manual page renders without warnings" bash -c "[ -z \"\$(groff -man -Tutf8 -ww -z '$usr/share/man/man1/velmora-cli.1' 2>&1)\" ]"
else
  skip "groff not installed: manual page not rendered"
fi

if [ "$gui" = "ON" ]; then
  for p in velmora velmora-report-pdf velmora-refrigerant; do
    check "$p in the program folder" test -x "$prog/$p"
  done
  check "velmora on the path" test -x "$usr/bin/velmora"
  check "help page" test -s "$prog/Help/Velmora.htm"
  desktop="$usr/share/applications/velmora.desktop"
  check "desktop entry" test -s "$desktop"
  check "desktop entry opens one file" grep -qx 'Exec=velmora %f' "$desktop"
  mime="$usr/share/mime/packages/velmora-vmi.xml"
  check "MIME type of .vmi files" grep -q 'glob pattern="\*.vmi"' "$mime"
  type="$(sed -n 's/.*mime-type type="\([^"]*\)".*/\1/p' "$mime")"
  check "desktop entry takes the .vmi type ($type)" grep -qx "MimeType=$type;" "$desktop"
  for s in 16 22 24 32 48 64 128 256; do
    check "icon ${s}x${s}" test -s "$usr/share/icons/hicolor/${s}x${s}/apps/velmora.png"
  done
  check "scalable icon" test -s "$usr/share/icons/hicolor/scalable/apps/velmora.svg"
  check "file type icon" test -s "$usr/share/icons/hicolor/scalable/mimetypes/${type//\//-}.svg"
  if command -v desktop-file-validate >/dev/null; then
    check "desktop-file-validate" desktop-file-validate "$desktop"
  else
    skip "desktop-file-validate not installed (package desktop-file-utils)"
  fi
  metainfo="$usr/share/metainfo/com.aldermoor.velmora.metainfo.xml"
  check "AppStream metadata" test -s "$metainfo"
  if command -v appstreamcli >/dev/null; then
    check "appstreamcli validate" appstreamcli validate --no-net "$metainfo"
  else
    skip "appstreamcli not installed (package appstream)"
  fi
  # The installed command line and its PDF helper, without a display.
  work="$root/work"
  mkdir -p "$work"
  check "velmora-cli new" "$usr/bin/velmora-cli" new "$work/job.vmi"
  check "velmora-cli report --pdf" "$usr/bin/velmora-cli" report "$work/job.vmi" --pdf "$work/job.pdf"
  check "the PDF is a PDF" bash -c "head -c 5 '$work/job.pdf' | grep -qx '%PDF-'"
fi

echo "install tree: $failed failed"
[ "$failed" -eq 0 ]
