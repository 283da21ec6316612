#!/usr/bin/env bash
# Extracts every text of the game (tr, trf, N_) from the sources into po/scala40.pot and merges it
# into each po/LANG.po: a new text comes in untranslated, a text gone from the code is kept commented
# out (#~) at the end. Then `ctest -R i18n` (or the check below) says which texts lack a translation.
#   bash tools/i18n/update-po.sh [--check]   --check: change nothing, exit 1 when the .pot is stale
set -euo pipefail
cd "$(dirname "$0")/../.."
version=$(sed -n 's/^project(scala40 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
pot=$(mktemp); trap 'rm -f "$pot" "$pot.new"' EXIT
find src -name '*.cpp' -o -name '*.hpp' -o -name '*.inl' | LC_ALL=C sort >"$pot.files"
xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=tr --keyword=trf --keyword=N_ \
  --add-comments=TRANSLATORS: --sort-by-file --add-location=file --package-name=scala40 \
  --package-version="$version" --msgid-bugs-address=scala40@example.org \
  --files-from="$pot.files" -o "$pot"
rm -f "$pot.files"
# the header's date changes at every run: compare and keep the file without it
strip() { grep -v '^"POT-Creation-Date:' "$1"; }
if [ "${1:-}" = "--check" ]; then
  if ! diff <(strip po/scala40.pot) <(strip "$pot") >/dev/null; then
    echo "po/scala40.pot is not what the sources hold: run bash tools/i18n/update-po.sh" >&2
    diff <(strip po/scala40.pot | grep '^msgid') <(strip "$pot" | grep '^msgid') >&2 || true
    exit 1
  fi
  exit 0
fi
if [ -f po/scala40.pot ] && diff <(strip po/scala40.pot) <(strip "$pot") >/dev/null; then
  echo "po/scala40.pot: unchanged"
else
  cp "$pot" po/scala40.pot
  echo "po/scala40.pot: $(grep -c '^msgid ' po/scala40.pot) messages (the header's included)"
fi
for po in po/*.po; do
  [ -e "$po" ] || continue
  msgmerge --quiet --update --backup=none --no-fuzzy-matching --sort-by-file "$po" po/scala40.pot
  echo "$po: $(msgfmt --statistics -o /dev/null "$po" 2>&1)"
done
