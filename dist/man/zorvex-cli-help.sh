#!/bin/sh
# What help2man reads for the manual page of zorvex-cli (ZORVEX_MANUAL_PROGRAM names the
# built tool): the overview ('zorvex-cli --help'), then every command's own text
# ('zorvex-cli COMMAND --help') as a section of its own. help2man starts a section at a line
# "*Section name*"; a command's usage lines become one paragraph per form.
set -eu
cli=${ZORVEX_MANUAL_PROGRAM:?the tool to describe}
if [ "${1:-}" != --help ]; then
    exec "$cli" "$@"
fi
"$cli" --help
for command in ports info read write restore backups diff export import image check; do
    printf '\n*zorvex-cli %s*\n\n' "$command"
    "$cli" "$command" --help | awk '
        # The usage block: "Usage: zorvex-cli ..." and its continued and further forms, up
        # to the first blank line; each form joined into one line.
        usage && /^$/ { if (form != "") print form; print ""; usage = 0; next }
        usage && /^ +zorvex-cli / { print form; print ""; sub(/^ +/, ""); form = $0; next }
        usage { sub(/^ +/, ""); form = form " " $0; next }
        NR == 1 && /^Usage: / { usage = 1; form = substr($0, 8); next }
        { print }
        END { if (usage && form != "") print form }
    '
done
