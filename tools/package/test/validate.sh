#!/usr/bin/env bash
# Validates the desktop files of the package with the desktop's own tools:
#   validate.sh desktop FILE.desktop | metainfo FILE.metainfo.xml | man PAGE... SCALA40
# Exit 77 (skipped) with a message when the tool is not installed (tools/deps.sh installs them).
set -uo pipefail
need() {
  if ! command -v "$1" >/dev/null 2>&1; then
    echo "SKIP: $1 is not installed (package $2; bash tools/deps.sh installs it)"
    exit 77
  fi
}
mode=$1; shift
case $mode in
  desktop)
    need desktop-file-validate desktop-file-utils
    out=$(desktop-file-validate "$1" 2>&1); rc=$?
    # it prints hints too; any line at all is a finding
    if [ $rc -ne 0 ] || [ -n "$out" ]; then echo "$out"; echo "FAIL: desktop-file-validate $1"; exit 1; fi
    echo "desktop-file-validate: $1 passes"
    ;;
  metainfo)
    need appstreamcli appstream
    # --no-net: the screenshots' addresses are not fetched; warnings fail as errors do
    if ! appstreamcli validate --no-net --pedantic "$1"; then echo "FAIL: appstreamcli validate $1"; exit 1; fi
    ;;
  man)
    need groff groff-base
    bin=${*: -1}
    pages=("${@:1:$#-1}")
    help=$("$bin" --help) || { echo "FAIL: $bin --help"; exit 1; }
    options=$(grep -oE '^  --[a-z-]+' <<<"$help" | tr -d ' ' | sort -u)
    [ -n "$options" ] || { echo "FAIL: no option read from --help"; exit 1; }
    fail=0
    for page in "${pages[@]}"; do
      # -ww: every warning; a page that man cannot render cleanly says so here
      warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
      if [ -n "$warnings" ]; then echo "$warnings"; echo "FAIL: groff warns on $page"; fail=1; fi
      text=$(groff -man -Tutf8 "$page" 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g; s/.\x08//g')
      for o in $options; do
        grep -qF -- "$o" <<<"$text" || { echo "FAIL: $page does not document $o"; fail=1; }
      done
    done
    [ $fail -eq 0 ] || exit 1
    echo "manual pages render and document every option of --help: ${pages[*]}"
    ;;
  *) echo "uso: validate.sh desktop|metainfo|man ..."; exit 2 ;;
esac
