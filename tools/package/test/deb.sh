#!/usr/bin/env bash
# The .deb, made from a build folder by cpack and checked as a user's machine would take it:
#   deb.sh build BUILD WORK     cpack -G DEB into WORK
#   deb.sh lintian BUILD WORK   lintian on it: no error (the warnings kept are in lintian-overrides.txt)
#   deb.sh install BUILD WORK   the package unpacked in a throwaway root (dpkg -x), its program run
# Exit 77 (skipped) with a message when a tool is missing.
set -uo pipefail
mode=$1 build=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
need() {
  if ! command -v "$1" >/dev/null 2>&1; then
    echo "SKIP: $1 is not installed (package $2; bash tools/deps.sh installs it)"
    exit 77
  fi
}
deb() { ls "$work"/scala40_*.deb 2>/dev/null | head -n 1; }

case $mode in
  build)
    need cpack cmake
    need dpkg-shlibdeps dpkg-dev
    need dpkg-deb dpkg
    rm -rf "$work"; mkdir -p "$work"
    if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
      cat "$work/cpack.log"; echo "FAIL: cpack -G DEB"; exit 1
    fi
    pkg=$(deb); [ -n "$pkg" ] || { cat "$work/cpack.log"; echo "FAIL: no .deb in $work"; exit 1; }
    echo "made $pkg"
    dpkg-deb -I "$pkg"
    ;;
  lintian)
    need lintian lintian
    pkg=$(deb); [ -n "$pkg" ] || { echo "FAIL: no .deb in $work (package_deb_build)"; exit 1; }
    # the tags kept on purpose, each with its reason in the file
    suppress=$(grep -vE '^\s*(#|$)' "$here/lintian-kept.txt" | awk '{print $1}' | paste -sd, -)
    out=$(lintian --allow-root --no-tag-display-limit ${suppress:+--suppress-tags "$suppress"} "$pkg" 2>&1); rc=$?
    echo "$out"
    if grep -qE '^E: ' <<<"$out"; then echo "FAIL: lintian reports errors"; exit 1; fi
    if grep -qE '^W: ' <<<"$out"; then echo "FAIL: lintian warns of something not in lintian-kept.txt"; exit 1; fi
    [ $rc -eq 0 ] || [ $rc -eq 2 ] || { echo "FAIL: lintian exit status $rc"; exit 1; }
    echo "lintian: no error and no warning beyond lintian-kept.txt"
    ;;
  install)
    need dpkg-deb dpkg
    pkg=$(deb); [ -n "$pkg" ] || { echo "FAIL: no .deb in $work (package_deb_build)"; exit 1; }
    root=$(mktemp -d); data=$(mktemp -d)
    trap 'rm -rf "$root" "$data"' EXIT
    dpkg -x "$pkg" "$root"
    fail=0
    for f in usr/games/scala40 usr/share/applications/org.example.scala40.desktop \
             usr/share/metainfo/org.example.scala40.metainfo.xml usr/share/man/man6/scala40.6.gz \
             usr/share/man/it/man6/scala40.6.gz usr/share/doc/scala40/copyright \
             usr/share/locale/en/LC_MESSAGES/scala40.mo \
             usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/scala40.png; do
      [ -e "$root/$f" ] || { echo "FAIL: the package lacks /$f"; fail=1; }
    done
    # Depends: exactly the packages of the libraries the program links (ldd's view of NEEDED)
    depends=$(dpkg-deb -f "$pkg" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | sort -u)
    # (dpkg knows a library by one of its paths: /lib or /usr/lib, the link or the file)
    owner() {
      local p
      for p in "$1" "$(readlink -f "$1")" "${1#/usr}" "/usr$1" "$(dirname "$1")/$(basename "$(readlink -f "$1")")"; do
        dpkg -S "$p" 2>/dev/null | head -n 1 | cut -d: -f1 | grep . && return
      done
      echo "unowned:$1"
    }
    linked=$(objdump -p "$root/usr/games/scala40" | awk '/NEEDED/ {print $2}' | while read -r so; do
      owner "$(ldconfig -p | awk -v s="$so" '$1 == s {print $NF; exit}')"
    done | sort -u)
    if [ "$depends" != "$linked" ]; then
      echo "FAIL: Depends names $(echo $depends), the program links $(echo $linked)"; fail=1
    fi
    dpkg-deb -f "$pkg" Recommends | grep -q speech-dispatcher || { echo "FAIL: speech-dispatcher not recommended"; fail=1; }
    bin="$root/usr/games/scala40"
    v=$("$bin" --version) && [ "$v" = "scala40 $(dpkg-deb -f "$pkg" Version)" ] || { echo "FAIL: --version says '$v'"; fail=1; }
    # a whole game through the scene, headless, and its last frame drawn
    out=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
          "$bin" --headless --autoplay --animate --players 4 --games 1 --seed 3 --data-dir "$data" \
          --screenshot "$data/end.png" 2>&1)
    if ! grep -q '"winner"' <<<"$out" || [ ! -s "$data/end.png" ]; then
      echo "$out"; echo "FAIL: no headless game from the unpacked package"; fail=1
    fi
    # the English catalog found where the package put it (beside the program, not the build tree)
    printf 'wait turn\ntap table\nwait 0.3\ndump\n' >"$data/refused.s40"
    said=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 SCALA40_LOCALEDIR= \
           "$bin" --headless --lang en --scene Game --players 2 --seed 1 --script "$data/refused.s40" --data-dir "$data" 2>&1)
    grep -q '"message":"Draw a card first"' <<<"$said" || { echo "$said" | tail -n 3; echo "FAIL: no English from the package"; fail=1; }
    [ $fail -eq 0 ] || exit 1
    echo "unpacked $(basename "$pkg") in a clean root: files in place, Depends: $(echo $depends | tr ' ' ','), $v, a headless game played"
    ;;
  *) echo "uso: deb.sh build|lintian|install BUILD WORK"; exit 2 ;;
esac
