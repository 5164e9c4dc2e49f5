#!/usr/bin/env bash
# The manual page of zorvex-cli as man shows it: every command has a section of its own that
# describes each of its options, the overview's list gives every command a paragraph of its
# own, and the page says where the backups are kept.
# Usage: man_page_test.sh ZORVEX_CLI PAGE.1.gz   (exit 77: no man here to show it)
set -uo pipefail
cli=$1
page=$2
command -v man >/dev/null || exit 77
shown=$(MANWIDTH=200 man -l "$page" 2>/dev/null | col -bx) || { echo "man -l failed"; exit 1; }
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}
# The text of a section: from its heading to the next heading (a line at the left margin).
section() {
    awk -v heading="$1" '$0 == heading { inside = 1; next } inside && /^[^ ]/ { exit } inside' \
        <<<"$shown"
}
for command in ports info read write restore backups diff export import image check; do
    text=$(section "ZORVEX-CLI ${command^^}")
    if [ -z "$text" ]; then
        fail "no section for $command"
        continue
    fi
    # Every option its --help describes (an indented line starting with a dash).
    while read -r option; do
        grep -qe "^ *$option\b" <<<"$text" || fail "$command: $option is not described"
    done < <("$cli" "$command" --help | grep -oE '^  -[-a-z0-9]+( [^ ]+)?' | awk '{ print $1 }')
done
# The overview: each command in its own paragraph, not run together with the next.
for entry in 'backups [--backup-dir DIR] [--serial N]' 'diff A B' 'check FILE.xml'; do
    grep -qxF "       $entry" <<<"$shown" || fail "overview: \"$entry\" is not a paragraph of its own"
done
grep -q 'Zorvex_Prog/backups/SERIAL/' <<<"$(section FILES)" || fail "FILES: no word of the backups"
exit $failed
