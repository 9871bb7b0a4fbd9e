#!/usr/bin/env bash
# Usage: man_commands.sh <vaporin-calc> <output>
# Writes a help2man include file with a COMMANDS section: the --help of each
# command that the program's own help names in its examples.
set -euo pipefail
calc=$1
out=$2
commands=$("$calc" --help | sed -n 's/^ *vaporin-calc \([a-z][a-z]*\)\( .*\)\{0,1\}$/\1/p' | sort -u)
{
  echo "[COMMANDS]"
  for command in $commands; do
    echo ".SS \"vaporin-calc $command\""
    echo ".nf"
    # Roff: a backslash is written twice, a line may not start with . or '.
    "$calc" "$command" --help | sed -e 's/\\/\\\\/g' -e "s/^\([.']\)/\\\\\&\1/"
    echo ".fi"
  done
} >"$out"
