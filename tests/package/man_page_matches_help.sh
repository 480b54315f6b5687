#!/usr/bin/env bash
# Keeps a man page true to its program's --help: every option --help lists is described in the
# man page's OPTIONS, and every option described there is one --help lists.
# Usage: man_page_matches_help.sh PROGRAM MAN_PAGE [AHEAD...]
# AHEAD: options the man page describes before the program has them; each must still be missing
# from --help, so that the list is emptied when the option lands.
set -euo pipefail
program=$1 page=$2
shift 2
ahead=" $* "

# Option lines of --help start with two spaces and a dash; the names end where the meaning
# starts, at two spaces.
from_help=$("$program" --help | sed -n 's/^  \(-[^ ].*\)/\1/p' | sed 's/  .*//' |
  grep -oE -- '--[a-z][a-z0-9-]*' | sort -u)
# The man page's options are the terms (the line after .TP) of its OPTIONS section.
from_page=$(awk '/^\.SH /{inside = ($2 == "OPTIONS")} inside && term {print; term = 0} /^\.TP/{term = 1}' "$page" |
  sed 's/\\//g' | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u)

status=0
for option in $from_help; do
  if ! grep -qx -- "$option" <<<"$from_page"; then
    echo "$page: $option is in $(basename "$program") --help but not described" >&2
    status=1
  fi
done
for option in $from_page; do
  grep -qx -- "$option" <<<"$from_help" && continue
  [[ "$ahead" == *" $option "* ]] && continue
  echo "$page: $option is described but $(basename "$program") --help does not list it" >&2
  status=1
done
for option in $ahead; do
  if grep -qx -- "$option" <<<"$from_help"; then
    echo "$option is in --help now: take it off the list of options described ahead" >&2
    status=1
  fi
done
[ -n "$from_help" ] || { echo "no options found in $(basename "$program") --help" >&2; status=1; }
[ "$status" -eq 0 ] && echo "$(basename "$page"): $(wc -w <<<"$from_help") options, as --help lists them"
exit "$status"
