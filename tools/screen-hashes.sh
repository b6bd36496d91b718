#!/bin/sh
# The rows of platform/screenhistory.cpp: the hash of every screen file any
# version of the game in this repository wrote. Each commit that changed the
# screens' sources (the art, the generator, the code page table it reads)
# is taken out whole into WORK, its own zorp_screengen built as its own
# data/CMakeLists.txt names the sources, and the four files it makes hashed
# (64-bit FNV-1a, as ScreenFileHash computes it). One row per distinct file,
# named by the first commit that made it, oldest first.
#
#   sh tools/screen-hashes.sh WORK > rows    (WORK: a folder in the build)
set -eu
work=${1:?usage: screen-hashes.sh WORK}
mkdir -p "$work"
work=$(cd "$work" && pwd)
sources='data base/cp437.cpp base/utf8.cpp screen/cp437.cpp'

# The generator's sources as a commit's data/CMakeLists.txt lists them.
generator_sources() {
  sed -n '/add_executable(zorp_screengen/,/)/p' data/CMakeLists.txt |
    tr ' ()' '\n\n\n' | sed -n 's|^\${CMAKE_SOURCE_DIR}/||p; s|^screengen.cpp$|data/screengen.cpp|p'
}

fnv1a() {
  python3 -c 'import sys
h = 0xcbf29ce484222325
for b in open(sys.argv[1], "rb").read():
    h = ((h ^ b) * 0x100000001b3) & 0xffffffffffffffff
print("0x%016x" % h)' "$1"
}

rows="$work/rows"
: > "$rows"
for commit in $(git log --all --reverse --format=%h -- $sources); do
  tree="$work/$commit"
  rm -rf "$tree" && mkdir -p "$tree/out"
  git archive "$commit" | tar -x -C "$tree"
  [ -f "$tree/data/screengen.cpp" ] || { rm -rf "$tree"; continue; }
  (cd "$tree" && g++ -std=c++20 -O1 -I. $(generator_sources) -o gen &&
     ./gen out data/promo.art data/overview.art data/play.art data/help.art) >/dev/null
  for name in PROMO OVERVIEW PLAY HELP; do
    lower=$(echo "$name" | tr A-Z a-z)
    row="    {\"$lower.scr\", $(fnv1a "$tree/out/$name.SCR"),"
    grep -qF "$row" "$rows" || echo "$row \"$commit\"}," >> "$rows"
  done
  rm -rf "$tree"
done
cat "$rows"
rm -f "$rows"
