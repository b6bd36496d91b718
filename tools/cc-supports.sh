#!/bin/sh
# Exit 0 when the compiler ($1) builds and links a program with the flags
# that follow.
cc="$1"; shift
command -v "$cc" >/dev/null 2>&1 || exit 1
# $TMPDIR may name a directory that is not there: /tmp then, and the
# compiler's own temporary files go into the same directory
dir=$(mktemp -d 2>/dev/null) || dir=$(mktemp -d -p /tmp) || exit 1
trap 'rm -rf "$dir"' EXIT
case "$*" in
  *fuzzer*) printf '#include <cstdint>\n#include <cstddef>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n' ;;
  *) printf 'int main() { return 0; }\n' ;;
esac > "$dir/t.cpp"
TMPDIR="$dir" "$cc" "$@" "$dir/t.cpp" -o "$dir/t" >/dev/null 2>&1
