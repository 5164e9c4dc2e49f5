#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/SettingsContext.h"

// The settings fields one by one, under the names the configuration file gives them, with
// the values the settings pages accept for each. One table for every place that takes a
// setting from text a user typed: the settings pages and the fleet plan.

enum class SettingKind {
    Number, // a whole number in [minimum, maximum]
    YesNo,  // 1 or 0
    Choice, // one of the listed values
};

struct SettingField {
    const char* name;
    SettingKind kind;
    int32_t minimum;
    int32_t maximum;
    std::vector<int32_t> choices;     // Choice only
    int32_t SettingsContext::*number; // Number and Choice fields
    bool SettingsContext::*flag;      // YesNo fields
    uint16_t fromVersion;             // the first table version that carries the field
};

// Every field the configuration file stores, in its order.
const std::vector<SettingField>& SettingFields();

// The field of that name (exact spelling), or nullptr.
const SettingField* FindSettingField(std::string_view name);

// Why a text is not a value of a field.
enum class SettingValueFault {
    None,
    NotANumber, // not the plain decimal form of a whole number ("007", "+5", "12a", "")
    OutOfRange, // a number outside [minimum, maximum]
    NotYesNo,   // a yes/no field given something else than 1 or 0
    NotAChoice, // not one of the field's values
};

// The number a text stands for when it is the plain decimal form of an integer within
// [minimum, maximum], after blanks at both ends are removed: no sign on positive values, no
// leading zeros, nothing else. The settings pages judge their edits with it.
bool ParseSettingNumber(std::string_view text, int32_t minimum, int32_t maximum, int32_t& value);

// The value of a field a text stands for; None when it is one the settings pages accept.
SettingValueFault ParseSettingValue(const SettingField& field, std::string_view text,
                                    int32_t& value);

// "0 to 254", "1 or 0", "0, 128 or 132": the values accepted, for a message.
std::string SettingValuesText(const SettingField& field);

int32_t GetSettingValue(const SettingsContext& settings, const SettingField& field);
void SetSettingValue(SettingsContext& settings, const SettingField& field, int32_t value);
