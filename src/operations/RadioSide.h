#pragma once

#include "model/FlagCaptions.h"

class ChannelsContext;
class SettingsContext;
class TInfoContext;
class OperationDriver;

// The radio's side of a comparison. After a read of the radio's tables into channels, with
// the radio's identity in info: chooses the radio's range set in channels (added to its list
// when new) and returns the flag captions the radio's options give.
FlagCaptions AdoptRadioIdentity(const TInfoContext& info, ChannelsContext& channels);

// Points a driver at other model objects for as long as it lives, and back at the ones it
// had before: an operation then reads into those objects and leaves the host's own alone.
// Made before Start, ended after the operation has finished.
class DriverTargets {
public:
    DriverTargets(OperationDriver& driver, ChannelsContext& channels, SettingsContext& settings,
                  TInfoContext& info);
    ~DriverTargets();
    DriverTargets(const DriverTargets&) = delete;
    DriverTargets& operator=(const DriverTargets&) = delete;

private:
    OperationDriver& driver_;
    ChannelsContext* channels_;
    SettingsContext* settings_;
    TInfoContext* info_;
};
