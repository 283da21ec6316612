#!/usr/bin/env bash
# msgfmt --check on every po/LANG.po, and po/scala40.pot as xgettext extracts it from the sources now
# (a text added to the code and not extracted fails here: run tools/i18n/update-po.sh).
set -uo pipefail
src=$1
for t in msgfmt xgettext msgmerge; do
  command -v $t >/dev/null || { echo "SKIP: $t is not installed (package gettext; bash tools/deps.sh installs it)"; exit 77; }
done
fail=0
for po in "$src"/po/*.po; do
  msgfmt --check --check-accelerators=_ -o /dev/null "$po" || { echo "FAIL: msgfmt --check $po"; fail=1; }
done
bash "$src/tools/i18n/update-po.sh" --check || fail=1
[ $fail -eq 0 ] && echo "catalogs check, po/scala40.pot is current"
exit $fail
