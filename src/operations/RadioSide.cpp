/*
 * Lets an operation work on model objects that the host does not own. AdoptRadioIdentity makes a
 * freshly read radio's range set current and derives its flag captions. DriverTargets swaps the
 * driver's model pointers for its lifetime.
 */
#include "operations/RadioSide.h"

#include "model/ChannelsContext.h"
#include "model/InfoContext.h"
#include "operations/OperationDriver.h"

FlagCaptions AdoptRadioIdentity(const TInfoContext& info, ChannelsContext& channels) {
    if (info.ranges.IsValid()) {
        const int index = channels.ranges.Add(info.ranges);
        // A negative index means the range set was not added, and the current selection is then
        // kept.
        if (index >= 0) {
            channels.ranges.Select(index);
        }
    }
    return FlagCaptionsForOptions(info.options);
}

DriverTargets::DriverTargets(OperationDriver& driver, ChannelsContext& channels,
                             SettingsContext& settings, TInfoContext& info)
    : driver_(driver), channels_(driver.channels), settings_(driver.settings), info_(driver.info) {
    driver_.channels = &channels;
    driver_.settings = &settings;
    driver_.info = &info;
}

DriverTargets::~DriverTargets() {
    driver_.channels = channels_;
    driver_.settings = settings_;
    driver_.info = info_;
}
