#!/usr/bin/env bash
# The example configuration opens, builds the radio's table images, writes to the
# simulated radio and reads back unchanged: it stays in the program's own form. Its README
# describes what the file holds (channel count, subtones of the slots it names).
# Usage: example_config_test.sh ZORVEX_CLI EXAMPLE.xml
set -uo pipefail
cli=$1
example=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME=$scratch/config
export ZORVEX_RANGE_LIST=$scratch/ranges.xml
passed=0
failed=0
step() {
    local name=$1
    shift
    if "$@" >"$scratch/out" 2>&1; then
        ((passed++))
    else
        ((failed++))
        echo "FAIL: $name"
        cat "$scratch/out"
    fi
}
images_complete() {
    local f
    for f in channels-0-99.bin channels-100-199.bin settings.bin; do
        [ "$(stat -c %s "$scratch/images/$f" 2>/dev/null)" = 2048 ] || return 1
    done
}
no_channel_removed() {
    ! grep -q 'удалены каналы' "$scratch/write.log"
}

step "image build" "$cli" image build "$example" "$scratch/images"
step "three 2048-byte images" images_complete
step "image parse" "$cli" image parse "$scratch/images" "$scratch/parsed.xml"
step "parsed images give the example back" cmp "$scratch/parsed.xml" "$example"
step "write to the simulated radio" \
    sh -c '"$0" write --simulate --sim-state "$1/radio.bin" "$2" >"$1/write.log" 2>&1' \
    "$cli" "$scratch" "$example"
step "no channel outside the range set" no_channel_removed
step "read back" "$cli" read --simulate --sim-state "$scratch/radio.bin" -o "$scratch/back.xml"
step "the radio holds the example" cmp "$scratch/back.xml" "$example"

# What the README says of the file, against the file's channel list.
readme=$(dirname "$example")/README.md
"$cli" export "$example" "$scratch/list.csv" >/dev/null 2>&1
# Column N (1-based) of the channel list's rows for slots FIRST..LAST, space-separated.
column_of_slots() {
    tr -d '\r' <"$scratch/list.csv" | sed '1s/^\xEF\xBB\xBF//' |
        awk -F, -v col="$1" -v first="$2" -v last="$3" \
            'NR > 1 && $1 >= first && $1 <= last { printf "%s%s", sep, $col; sep = " " }'
}
readme_channel_count() {
    local said rows
    said=$(grep -o '[0-9]* channels:' "$readme" | head -1 | grep -o '[0-9]*')
    rows=$(($(wc -l <"$scratch/list.csv") - 1))
    [ -n "$said" ] && [ "$said" = "$rows" ] || { echo "README: $said channels, file: $rows"; return 1; }
}
readme_dcs_codes() {
    local said actual
    said=$(grep '^| 18–25 |' "$readme" | sed 's/.*DCS codes //; s/ *|.*//; s/, / /g' |
        awk '{ for (i = 1; i <= NF; i++) printf "%sD%s", (i > 1 ? " " : ""), $i }')
    actual=$(column_of_slots 7 18 25)
    [ -n "$said" ] && [ "$said" = "$actual" ] || { echo "README: $said; file: $actual"; return 1; }
    [ "$(column_of_slots 8 18 25)" = "$actual" ] || { echo "transmit subtones differ"; return 1; }
}
readme_repeater_subtone() {
    local said actual
    said=$(grep '^| 10–17 |' "$readme" | grep -o 'CTCSS [0-9]*,[0-9]' | sed 's/CTCSS //; s/,/./')
    actual=$(column_of_slots 7 10 17 | tr ' ' '\n' | sort -u)
    [ -n "$said" ] && [ "$said" = "$actual" ] || { echo "README: $said; file: $actual"; return 1; }
}
readme_repeater_pairs() {
    local said actual
    said=$(grep '^| 10–17 |' "$readme" | grep -o 'receive [0-9.]*–[0-9.]* MHz, transmit [0-9]* MHz lower')
    actual=$(tr -d '\r' <"$scratch/list.csv" | awk -F, '$1 >= 10 && $1 <= 17 {
            if (first == "") first = $3; last = $3; shift = $3 - $4 }
        END { printf "receive %.3f–%.3f MHz, transmit %d MHz lower", first, last, shift }')
    [ -n "$said" ] && [ "$said" = "$actual" ] || { echo "README: $said; file: $actual"; return 1; }
}
readme_receive_only_and_emergency() {
    grep -q '^| 26–31 | receive-only' "$readme" || { echo "README: no receive-only 26-31"; return 1; }
    [ "$(column_of_slots 1 26 31)" = "26 27 28 29 30 31" ] &&
        [ -z "$(column_of_slots 4 26 31 | tr -d ' ')" ] || { echo "slots 26-31 transmit"; return 1; }
    grep -q '^| 32 | emergency channel 41.500 MHz' "$readme" || { echo "README: no slot 32"; return 1; }
    [ "$(column_of_slots 3 32 32)" = "41.5" ] || { echo "slot 32 is not 41.5 MHz"; return 1; }
}
readme_second_table() {
    grep -q '^| 100–111 |' "$readme" || { echo "README: no slots 100-111"; return 1; }
    [ "$(column_of_slots 1 100 199)" = "$(seq -s ' ' 100 111)" ] || {
        echo "file: slots $(column_of_slots 1 100 199)"
        return 1
    }
}
step "README: channel count" readme_channel_count
step "README: DCS codes of slots 18-25" readme_dcs_codes
step "README: subtone of the repeater pairs" readme_repeater_subtone
step "README: repeater pairs" readme_repeater_pairs
step "README: receive-only and emergency channels" readme_receive_only_and_emergency
step "README: the second channel table" readme_second_table

echo "$passed passed, $failed failed"
((failed == 0))
