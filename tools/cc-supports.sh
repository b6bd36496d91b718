#!/bin/sh
# Exit 0 when the compiler ($1) builds and links a program with the flags
# that follow.
cc="$1"; shift
command -v "$cc" >/dev/null 2>&1 || exit 1
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
case "$*" in
  *fuzzer*) printf '#include <cstdint>\n#include <cstddef>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n' ;;
  *) printf 'int main() { return 0; }\n' ;;
esac > "$dir/t.cpp"
"$cc" "$@" "$dir/t.cpp" -o "$dir/t" >/dev/null 2>&1
