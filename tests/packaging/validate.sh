#!/usr/bin/env bash
# validate.sh man|desktop|metainfo FILE: the format's own validator passes
# the file without a warning. Whatever a validator says is printed.
set -uo pipefail
kind=$1 file=$2
[[ -f $file ]] || { echo "validate.sh: no file $file"; exit 1; }
case $kind in
man)
  said="$(groff -man -ww -z "$file" 2>&1)"
  said+="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null)"
  ;;
desktop)
  said="$(desktop-file-validate "$file" 2>&1)" || said+=" (failed)"
  ;;
metainfo)
  # Infos are advice; a warning or an error fails.
  out="$(appstreamcli validate --no-net "$file" 2>&1)" || said="$out"
  echo "$out"
  said+="$(grep -E '^[WE]:' <<<"$out")"
  ;;
*)
  echo "validate.sh: unknown kind $kind"; exit 2 ;;
esac
if [[ -n $said ]]; then
  echo "$said"
  exit 1
fi
echo "validate.sh: $kind $file: clean"
