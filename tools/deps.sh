#!/bin/sh
# Installs the Debian packages named on the command line that are missing.
# As root it runs apt-get; otherwise it prints the one line to run.
# With --optional first, packages that cannot be had are only reported;
# with --check first, nothing is installed even as root: the missing ones
# are told with the line to run, and it fails.
optional=0
check=0
[ "$1" = "--optional" ] && { optional=1; shift; }
[ "$1" = "--check" ] && { check=1; shift; }
missing=""
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ $check = 0 ] && [ "$(id -u)" = 0 ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  if ! { apt-get update -qq && apt-get install -y -qq $missing </dev/null; }; then
    [ $optional = 1 ] && { echo "Could not install:$missing (optional, going on)"; exit 0; }
    exit 1
  fi
elif [ $optional = 1 ]; then
  echo "Optional Debian packages missing:$missing (sudo apt-get install$missing)"
else
  echo "Missing Debian packages:$missing"
  echo "Install them with:  sudo apt-get install$missing"
  exit 1
fi
