/*
 * Decides whether a used channel matches a typed search text. The text is normalised first: blanks
 * are dropped, a comma becomes a point, and a leading D/d is removed and remembered. It is then
 * tried as a subtone on both sides, as a frequency in hertz or MHz on both sides, and, when whole,
 * as the channel number or a call tone. Subtones are compared through the tone and code tables,
 * with CTCSS tones read as numbers and DCS codes compared as exact text.
 */
#include "model/ChannelSearch.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "model/Channel.h"

namespace {

// The text without blanks, the decimal comma made a point, a leading D/d dropped (DCS).
std::string Normalise(std::string_view text, bool* dcs) {
    std::string out;
    for (char c : text) {
        if (c == ' ' || c == '\t')
            continue;
        // Turning the comma into a point lets "146,5" parse like "146.5".
        out += c == ',' ? '.' : c;
    }
    *dcs = !out.empty() && (out[0] == 'D' || out[0] == 'd');
    // Dropping the letter makes "D023" compare as "023", and the flag keeps it from being read as
    // a frequency or number.
    if (*dcs)
        out.erase(0, 1);
    return out;
}

// A decimal number of digits and at most one point; false for anything else.
bool ParseDecimal(const std::string& text, double* value, bool* whole) {
    // Empty texts and texts over 15 characters are refused before any character is examined.
    if (text.empty() || text.size() > 15)
        return false;
    int points = 0;
    for (char c : text) {
        if (c == '.')
            ++points;
        else if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    // A lone point has no digit, so it is refused along with texts holding two points.
    if (points > 1 || text == ".")
        return false;
    // from_chars reads the point whatever the process's locale says (a desktop program runs
    // with the user's, where the decimal mark may be a comma).
    const std::string padded = text.front() == '.' ? "0" + text : text;
    // A leading point gets a zero in front, so ".5" parses as "0.5". The end-pointer check refuses
    // anything from_chars left unread.
    const auto result = std::from_chars(padded.data(), padded.data() + padded.size(), *value);
    if (result.ec != std::errc() || result.ptr != padded.data() + padded.size())
        return false;
    *whole = points == 0;
    return true;
}

bool SubtoneMatches(int32_t code, const std::string& text, bool dcs) {
    // Codes 1..50 index CTCSS_TONES directly. The table's text is normalised and parsed the same
    // way, and values within 0.05 match, so "67" finds a tone written "67.0". A D-prefixed text
    // never matches a CTCSS tone.
    if (code >= 1 && code <= 50 && !dcs) {
        double wanted = 0, tone = 0;
        bool whole = false, letter = false;
        const std::string toneText =
            Normalise(CTCSS_TONES[static_cast<std::size_t>(code)], &letter);
        return ParseDecimal(text, &wanted, &whole) && ParseDecimal(toneText, &tone, &whole) &&
               std::fabs(wanted - tone) < 0.05;
    }
    // Codes 51..133 map to DCS_CODES entry code − 50. The comparison is exact text, so the query's
    // leading zeros must match the table's.
    if (code >= 51 && code <= 133) {
        const std::string_view dcsText = DCS_CODES[static_cast<std::size_t>(code - 50)];
        return !text.empty() && text == dcsText;
    }
    return false;
}

} // namespace

bool ChannelMatches(const Channel& channel, std::string_view query) {
    if (!channel.IsUsed())
        return false;
    bool dcs = false;
    const std::string text = Normalise(query, &dcs);
    if (text.empty())
        return false;
    if (SubtoneMatches(channel.subtone_rx, text, dcs) ||
        SubtoneMatches(channel.subtone_tx, text, dcs))
        return true;
    double value = 0;
    bool whole = false;
    // A D-prefixed text that matched no subtone matches nothing else.
    if (dcs || !ParseDecimal(text, &value, &whole))
        return false;
    const auto isFrequency = [&](int32_t f) {
        if (f <= 0)
            return false;
        // A whole number equal to the stored frequency counts as hertz. Otherwise the value is
        // taken as MHz and rounded to hertz: "146.5" gives 146500000, and "146" also gives
        // 146000000.
        if (whole && value == static_cast<double>(f))
            return true;                       // hertz
        return std::llround(value * 1e6) == f; // MHz
    };
    if (isFrequency(channel.freq_rx) || isFrequency(channel.freq_tx))
        return true;
    // Channel numbers and call tones are whole, so a fractional value can match neither.
    if (!whole)
        return false;
    // The value has no fractional part here, so the cast loses nothing. Call tones of zero or
    // below are skipped so that "0" does not match an unset tone.
    const int64_t n = static_cast<int64_t>(value);
    return n == channel.number || (channel.tone_rx > 0 && n == channel.tone_rx) ||
           (channel.tone_tx > 0 && n == channel.tone_tx);
}
