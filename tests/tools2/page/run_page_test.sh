#!/usr/bin/env bash
# Runs a page's test script in headless Chromium: the script is appended to the page (converted
# to the charset the page declares), Chromium runs both with virtual time, and the report the
# script leaves in <pre id="report"> decides.
#   run_page_test.sh <page> <test script> <charset of the page>
set -euo pipefail
page=$1 script=$2 charset=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
  cat "$page"
  printf '\n<script>\n'
  iconv -f UTF-8 -t "$charset" "$script"
  printf '\n</script>\n'
} > "$work/test.html"

browser=$(command -v chromium || command -v chromium-browser)
timeout 300 "$browser" --headless --no-sandbox --disable-gpu --disable-dev-shm-usage \
  --user-data-dir="$work/profile" --virtual-time-budget=600000 \
  --dump-dom "file://$work/test.html" > "$work/dom.html" 2> "$work/browser.log" || {
  cat "$work/browser.log" >&2
  echo "Chromium failed" >&2
  exit 1
}

report=$(sed -n '/<pre id="report">/,/<\/pre>/p' "$work/dom.html" | sed -e 's/<pre id="report">//' -e 's/<\/pre>.*//')
if [ -z "$report" ]; then
  echo "The page's test script left no report" >&2
  exit 1
fi
echo "$report"
grep -q '^# done, 0 failed$' <<< "$report"
