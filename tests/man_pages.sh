#!/usr/bin/env bash
# The manual pages in the man macros: groff, with every warning on, reads
# each without a word on standard error.
#   man_pages.sh MAN_DIR
set -uo pipefail
failed=0
for page in "$1"/portel.1 "$1"/zqdump.1 "$1"/zqtext.1; do
  warnings=$(groff -man -ww -z "$page" 2>&1 >/dev/null)
  status=$?
  [ "$status" = 0 ] && [ -z "$warnings" ] || { echo "FAIL: $page (status $status): $warnings"; failed=1; }
done
exit $failed
