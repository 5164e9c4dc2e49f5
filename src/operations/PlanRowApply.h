#pragma once

#include <cstdint>
#include <string>

#include "files/FleetPlan.h"
#include "model/FlagCaptions.h"
#include "model/Language.h"
#include "operations/PlanApplied.h"

class ChannelsContext;
class SettingsContext;

// Applies a fleet plan's row to the configuration about to be written to an identified
// radio: the row's File, when it has one, replaces the template (channels, range set,
// settings, captions), then the row's values are set. A radio without a serial number, or
// one the plan does not list, is refused; so is a row whose File cannot be read or has
// problems (the reason in the language given). The model is changed only when the radio is
// not refused.
PlanVerdict ApplyPlanRow(const FleetPlan& plan, uint32_t serial, ChannelsContext& channels,
                         SettingsContext& settings, FlagCaptions& captions,
                         Language language = Language::Russian);

// The log's line (Windows-1251, in the language given) saying which values a write took from the
// plan.
std::string PlanAppliedLine(const PlanApplied& applied, Language language = Language::Russian);

// "ID=5 Volume=12" (UTF-8), "-" for a row without values; with the File first when given.
std::string PlanValuesText(const PlanApplied& applied);
