/*
 * Checks how frequency range sets are built, compared, printed and validated. MakeSet and Same
 * build every fixture through AddRx and AddTx, so each set also checks that its adds succeed. The
 * tests then cover MhzText output, the joint or Rx/Tx form of Text, Equals over all sixteen stored
 * values, and IsValid over structural cases. Text returns Windows-1251 text, so the Russian
 * expectations are compared after Cp1251ToUtf8, while the English form is compared as it comes.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "model/Cp1251.h"
#include "model/FreqRange.h"

namespace {

using Ranges = std::initializer_list<std::pair<uint32_t, uint32_t>>;

// Each pair becomes one entry and is checked with EXPECT_TRUE, so a list longer than the four
// entries a direction holds fails the test here instead of quietly losing a range.
FreqRange MakeSet(Ranges rx, Ranges tx) {
    FreqRange set;
    for (auto [b, e] : rx)
        EXPECT_TRUE(set.AddRx(b, e));
    for (auto [b, e] : tx)
        EXPECT_TRUE(set.AddTx(b, e));
    return set;
}

// Gives receive and transmit lists that are identical, which Text prints in the joint form without
// the Rx: and Tx: prefixes.
FreqRange Same(Ranges both) {
    return MakeSet(both, both);
}

// Whole megahertz values are right-aligned to three characters (33 MHz gives " 33", 0 Hz gives "
// 0"). Fractions keep up to six digits with trailing zeros dropped, so 1 Hz still shows as
// 0.000001. The 4000000000 Hz case shows that a wider integer part is not cut.
TEST(MhzText, DropsTrailingZerosAndPadsToThreeIntegerDigits) {
    const struct {
        uint32_t hz;
        const char* text;
    } cases[] = {
        {33000000, " 33"},         {48500000, "48.5"},     {41912500, "41.9125"},
        {146000000, "146"},        {151825000, "151.825"}, {40000000, " 40"},
        {12500, " 0.0125"},        {1, " 0.000001"},       {0, "  0"},
        {999999999, "999.999999"}, {4000000000u, "4000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MhzText(c.hz), c.text) << c.hz;
}

TEST(FreqRangeText, JointAndSeparateForms) {
    const struct {
        const char* name;
        FreqRange set;
        const char* text;
    } cases[] = {
        {"single range", Same({{33000000, 48500000}}), "( 33-48.5 МГц)"},
        {"two ranges", Same({{33000000, 40000000}, {45000000, 48500000}}),
         "( 33- 40, 45-48.5 МГц)"},
        {"different ranges", MakeSet({{33000000, 48500000}}, {{33000000, 40000000}}),
         "Rx:( 33-48.5 МГц) Tx:( 33- 40 МГц)"},
        {"single frequency", Same({{41912500, 41912500}}), "(41.9125 МГц)"},
        {"high band", Same({{151825000, 156000000}}), "(151.825-156 МГц)"},
        {"four ranges",
         Same({{30000000, 31000000},
               {32000000, 33000000},
               {34000000, 35000000},
               {36000000, 37000000}}),
         "( 30- 31, 32- 33, 34- 35, 36- 37 МГц)"},
        // the transmit direction has a range more: both lists must show
        {"more transmit ranges",
         MakeSet({{33000000, 40000000}}, {{33000000, 40000000}, {45000000, 48500000}}),
         "Rx:( 33- 40 МГц) Tx:( 33- 40, 45-48.5 МГц)"},
        {"empty set", FreqRange{}, "( МГц)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1251ToUtf8(c.set.Text()), c.text) << c.name;
        // On an English screen only the unit changes.
        std::string english = c.text;
        // Every unit is replaced because the separate Rx/Tx form holds two of them. Restarting the
        // search from the beginning still ends, since the replacement never contains the searched
        // text.
        for (size_t at = english.find("МГц"); at != std::string::npos; at = english.find("МГц"))
            english.replace(at, std::string("МГц").size(), "MHz");
        // Text(Language::English) is compared without any conversion, so its output here is plain
        // ASCII.
        EXPECT_EQ(c.set.Text(Language::English), english) << c.name;
    }
}

TEST(FreqRange, DefaultClearAndAdd) {
    FreqRange set;
    set.SetDefault();
    EXPECT_TRUE(set.Equals(Same({{33000000, 48500000}})));
    set.Clear();
    EXPECT_TRUE(set.Equals(FreqRange{}));

    // Entries 10-20 to 13-23 and 30-40 to 33-43 fill all four slots in each direction. The failing
    // fifth adds must leave entry 3 as it was, which rx_begin[3] == 13 and tx_end[3] == 43
    // confirm.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(set.AddRx(10 + i, 20 + i));
        EXPECT_TRUE(set.AddTx(30 + i, 40 + i));
    }
    EXPECT_FALSE(set.AddRx(1, 2)) << "all four receive entries in use";
    EXPECT_FALSE(set.AddTx(1, 2));
    EXPECT_EQ(set.rx_begin[3], 13u);
    EXPECT_EQ(set.tx_end[3], 43u);

    // a free entry in the middle is reused first
    FreqRange holed = Same({{1, 2}, {3, 4}, {5, 6}});
    // An entry whose begin and end are both zero counts as free. AddRx fills the lowest free
    // entry, so here it takes index 1 rather than the unused index 3.
    holed.rx_begin[1] = holed.rx_end[1] = 0;
    EXPECT_TRUE(holed.AddRx(7, 8));
    EXPECT_EQ(holed.rx_begin[1], 7u);
}

TEST(FreqRange, EqualsComparesAllSixteenValues) {
    const FreqRange base = Same({{1, 2}, {3, 4}, {5, 6}, {7, 8}});
    EXPECT_TRUE(base.Equals(base));
    for (int field = 0; field < 16; ++field) {
        FreqRange other = base;
        uint32_t* arrays[] = {other.rx_begin, other.tx_begin, other.rx_end, other.tx_end};
        // field / 4 picks the array and field % 4 picks the entry, so field 9 changes rx_end[1].
        // Both call orders are checked so that Equals cannot be one-sided.
        arrays[field / 4][field % 4] += 100;
        EXPECT_FALSE(base.Equals(other)) << field;
        EXPECT_FALSE(other.Equals(base)) << field;
    }
}

// The cases show the rules IsValid keeps. Each direction needs a range. No used entry may follow a
// free one, and an entry is either fully set or fully zero. Begin may equal end but not exceed it,
// and each range must start above the previous end. Every end stays below 1000000000 Hz. The
// transmit list may hold more ranges than the receive list, but not fewer.
TEST(FreqRangeValidity, StructuralRules) {
    FreqRange rxHole = Same({{33000000, 40000000}, {45000000, 48500000}});
    // Freeing entry 0 while entry 1 stays in use leaves a hole at the front of the receive list.
    rxHole.rx_begin[0] = rxHole.rx_end[0] = 0;
    FreqRange halfFree = Same({{33000000, 40000000}});
    halfFree.rx_end[1] = 45000000; // begin 0, end set: neither a range nor free
    FreqRange txHalfFree = Same({{33000000, 40000000}});
    txHalfFree.tx_begin[1] = 45000000; // end 0

    const struct {
        const char* name;
        FreqRange set;
        bool valid;
    } cases[] = {
        {"default", Same({{33000000, 48500000}}), true},
        {"single frequency", Same({{41912500, 41912500}}), true},
        {"three ranges", Same({{1, 2}, {3, 4}, {5, 6}}), true},
        {"four ranges each way", Same({{1, 2}, {3, 4}, {5, 6}, {7, 8}}), true},
        {"one receive, four transmit", MakeSet({{1, 8}}, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}), true},
        {"one receive, two transmit", MakeSet({{1, 8}}, {{1, 2}, {3, 4}}), true},
        {"two receive, one transmit", MakeSet({{1, 2}, {3, 4}}, {{1, 8}}), false},
        {"four receive, three transmit",
         MakeSet({{1, 2}, {3, 4}, {5, 6}, {7, 8}}, {{1, 2}, {3, 4}, {5, 6}}), false},
        {"empty", FreqRange{}, false},
        {"receive only", MakeSet({{1, 8}}, {}), false},
        {"transmit only", MakeSet({}, {{1, 8}}), false},
        {"receive entry 0 free, entry 1 used", rxHole, false},
        {"second range starts at the first end", Same({{10, 20}, {20, 30}}), false},
        {"second range below the first", Same({{10, 20}, {5, 8}}), false},
        {"fourth range overlaps", Same({{1, 2}, {3, 4}, {5, 6}, {6, 8}}), false},
        {"begin above end", Same({{20, 10}}), false},
        {"transmit begin above end", MakeSet({{10, 20}}, {{20, 10}}), false},
        {"end just below 1 GHz", Same({{900000000, 999999999}}), true},
        {"end at 1 GHz", Same({{900000000, 1000000000}}), false},
        {"transmit end at 1 GHz", MakeSet({{900000000, 950000000}}, {{900000000, 1000000000}}),
         false},
        {"begin 0, end set after a range", halfFree, false},
        {"transmit begin set, end 0", txHalfFree, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.set.IsValid(), c.valid) << c.name;
}

} // namespace
