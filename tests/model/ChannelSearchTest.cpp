#include "model/ChannelSearch.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "model/Channel.h"

// What a find text matches, on a channel receiving 146.5 MHz and sending 146.5125 MHz,
// number 12, CTCSS 67.0 Hz receive, DCS 023 transmit, call tone 1750 Hz.
TEST(ChannelSearch, MatchesWhatTheGridShows) {
    Channel c;
    c.freq_rx = 146500000;
    c.freq_tx = 146512500;
    c.number = 12;
    c.subtone_rx = 1;  // 67.0
    c.subtone_tx = 51; // D023
    c.tone_rx = c.tone_tx = 1750;
    const struct {
        const char* text;
        bool match;
    } cases[] = {
        {"146 500 000", true}, {"146500000", true}, {"146.5", true}, {"146,5125", true},
        {"146.5126", false},   {"146", false},      {"12", true},    {"13", false},
        {"67.0", true},        {"67,0", true},      {"67", true},    {"D023", true},
        {"023", true},         {"d023", true},      {"025", false},  {"1750", true},
        {"", false},           {"  ", false},       {"abc", false},  {"1.2.3", false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(ChannelMatches(c, test.text), test.match) << test.text;
    Channel empty;
    empty.number = 12;
    EXPECT_FALSE(ChannelMatches(empty, "12")); // an empty slot matches nothing
    // The same in a locale whose decimal mark is a comma (as the desktop program runs).
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = before ? before : "C";
    if (std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_TRUE(ChannelMatches(c, "146.5"));
        EXPECT_TRUE(ChannelMatches(c, "67,0"));
        std::setlocale(LC_NUMERIC, saved.c_str());
    }
    Channel mhz;
    mhz.freq_rx = mhz.freq_tx = 40000000;
    EXPECT_TRUE(ChannelMatches(mhz, "40"));
}
