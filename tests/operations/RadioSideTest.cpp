// A read into objects of the host's choosing, and the radio's side of a comparison.
#include <gtest/gtest.h>

#include <memory>

#include "files/ConfigFile.h"
#include "model/FlagCaptions.h"
#include "operations/ConfigDiff.h"
#include "operations/DriverHarness.h"
#include "operations/RadioSide.h"

namespace {

struct Side {
    ChannelsContext channels;
    SettingsContext settings;
    TInfoContext info;
    FlagCaptions captions;
};

} // namespace

// A read pointed at other objects fills those and leaves the host's own as they were; the
// driver points at the host's objects again afterwards, and the side it read compares equal
// to a plain read of the same radio.
TEST(RadioSide, ReadIntoOtherObjectsLeavesTheHostsAlone) {
    DriverHarness h;
    h.channels.channels[7].freq_rx = h.channels.channels[7].freq_tx = 41012500;
    h.settings.ProgramCount = 77;
    const auto hostChannels = std::make_unique<ChannelsContext>(h.channels);
    const SettingsContext hostSettings = h.settings;
    const FlagCaptions hostCaptions = DefaultFlagCaptions();

    auto radio = std::make_unique<Side>();
    radio->captions = NewConfig(radio->channels, radio->settings);
    {
        const DriverTargets apart(*h.driver, radio->channels, radio->settings, radio->info);
        EXPECT_EQ(h.Run(MODE_READ), OperationOutcome::Succeeded);
    }
    EXPECT_EQ(h.driver->channels, &h.channels);
    EXPECT_EQ(h.driver->settings, &h.settings);
    EXPECT_EQ(h.driver->info, &h.info);
    EXPECT_FALSE(h.info.has_block0);
    EXPECT_TRUE(radio->info.has_block0);
    const ConfigView hostBefore{hostChannels.get(), &hostSettings, &hostCaptions};
    const ConfigView hostNow{&h.channels, &h.settings, &hostCaptions};
    EXPECT_TRUE(CompareConfigs(hostBefore, hostNow).Empty());
    EXPECT_EQ(h.channels.ranges.Count(), hostChannels->ranges.Count());

    radio->captions = AdoptRadioIdentity(radio->info, radio->channels);
    ASSERT_NE(radio->channels.ranges.current(), nullptr);
    EXPECT_TRUE(radio->channels.ranges.current()->Equals(radio->info.ranges));
    EXPECT_EQ(radio->captions, FlagCaptionsForOptions(radio->info.options));

    // The host's own read of the same radio.
    EXPECT_EQ(h.Run(MODE_READ), OperationOutcome::Succeeded);
    const FlagCaptions read = AdoptRadioIdentity(h.info, h.channels);
    const ConfigView radioView{&radio->channels, &radio->settings, &radio->captions};
    const ConfigView plainView{&h.channels, &h.settings, &read};
    const ConfigDiff same = CompareConfigs(radioView, plainView, WholeScope(radioView, plainView));
    EXPECT_TRUE(same.Empty()) << DifferenceLine(same.items.front());
}

// The whole scope compares the range set only when both sides have one chosen, and the flag
// captions only when both carry them.
TEST(RadioSide, WholeScopeTakesWhatBothSidesHave) {
    ChannelsContext withSet, withoutSet;
    FreqRange set;
    set.SetDefault();
    withSet.ranges.Select(withSet.ranges.Add(set));
    const FlagCaptions captions = DefaultFlagCaptions();
    struct Case {
        const ChannelsContext* a;
        const ChannelsContext* b;
        const FlagCaptions* captionsB;
        bool rangeSet;
        bool flagCaptions;
    };
    for (const Case& c : {Case{&withSet, &withSet, &captions, true, true},
                          Case{&withSet, &withoutSet, &captions, false, true},
                          Case{&withSet, &withSet, nullptr, true, false}}) {
        const DiffScope scope =
            WholeScope(ConfigView{c.a, nullptr, &captions}, ConfigView{c.b, nullptr, c.captionsB});
        EXPECT_EQ(scope.rangeSet, c.rangeSet);
        EXPECT_EQ(scope.flagCaptions, c.flagCaptions);
        EXPECT_EQ(scope.channelSlots, CHANNEL_COUNT);
    }
}
