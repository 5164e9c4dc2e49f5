/*
 * Describes each editable SettingsContext field: its name in the configuration file, its kind, the
 * values it accepts and the first table version that carries it. It also checks text a user typed
 * against that description, and reads or writes the field through member pointers. The table is
 * built once, on the first call to SettingFields, and every lookup goes through it. A value is
 * judged in two steps: blanks at both ends are trimmed and PlainInteger accepts only the plain
 * decimal form, then the kind of the field decides the range or choice check.
 */
#include "model/SettingsFields.h"

#include <algorithm>

namespace {

using S = SettingsContext;

// A Number field sets only the int32 member pointer and leaves the flag pointer null.
// GetSettingValue and SetSettingValue depend on that split.
SettingField Number(const char* name, int32_t S::*field, int32_t minimum, int32_t maximum,
                    uint16_t from = SETTINGS_V1_0) {
    return {name, SettingKind::Number, minimum, maximum, {}, field, nullptr, from};
}

// A yes/no field has range 0..1 and points at a bool member.
SettingField YesNo(const char* name, bool S::*field, uint16_t from = SETTINGS_V1_0) {
    return {name, SettingKind::YesNo, 0, 1, {}, nullptr, field, from};
}

// minimum and maximum hold the bounds of the list: {0, 0x80, 0x84} gives 0 and 132. Acceptance
// itself goes by the list.
SettingField Choice(const char* name, int32_t S::*field, std::vector<int32_t> choices,
                    uint16_t from = SETTINGS_V1_0) {
    const int32_t low = *std::min_element(choices.begin(), choices.end());
    const int32_t high = *std::max_element(choices.begin(), choices.end());
    return {name, SettingKind::Choice, low, high, std::move(choices), field, nullptr, from};
}

// The fields are listed in the order of the configuration file. The last argument is the first
// version that carries a field, and it is 1.0 when left out.
std::vector<SettingField> BuildFields() {
    // The password travels in 16 bits: a larger one is never built, so never accepted here.
    return {
        Number("Intensity", &S::Intensity, 0, 9),
        Number("IntensityKeys", &S::IntensityKeys, 0, 9),
        Number("Volume", &S::Volume, 0, 16),
        Number("MinVolume", &S::MinVolume, 0, 9),
        Number("BeepMin", &S::BeepMin, 1, 16),
        Number("BeepMax", &S::BeepMax, 1, 16),
        Number("TxLimit", &S::TxLimit, 0, 900),
        Number("TxPause", &S::TxPause, 0, 900),
        Number("StartChannel", &S::StartChannel, 0, 199),
        Number("SpecChannel", &S::SpecChannel, 0, 199),
        YesNo("TxPower", &S::TxPower),
        YesNo("Squelch_On", &S::Squelch_On),
        YesNo("SquelchAutoVol_On", &S::SquelchAutoVol_On),
        YesNo("ExtSpeaker_On", &S::ExtSpeaker_On),
        YesNo("SpecChannelLock", &S::SpecChannelLock),
        YesNo("StartChannelLock", &S::StartChannelLock),
        Number("ScanPause", &S::ScanPause, 0, 60),
        Number("MicAmp", &S::MicAmp, 0, 3),
        Number("TxPowerPassword", &S::TxPowerPassword, 0, 65535, SETTINGS_V1_1),
        Number("MaxTxPower", &S::MaxTxPower, 1, 4, SETTINGS_V1_1),
        Number("Squelch", &S::Squelch, 1, 8, SETTINGS_V1_1),
        YesNo("Tamp", &S::Tamp, SETTINGS_V1_1),
        YesNo("TxPowerCommon", &S::TxPowerCommon, SETTINGS_V1_1),
        YesNo("SqlCommon", &S::SqlCommon, SETTINGS_V1_1),
        Number("ID", &S::ID, 0, 254, SETTINGS_V1_2),
        YesNo("KeyLock", &S::KeyLock, SETTINGS_V1_2),
        YesNo("KeyBeep", &S::KeyBeep, SETTINGS_V1_2),
        YesNo("DigitalDelay", &S::DigitalDelay, SETTINGS_V1_2),
        YesNo("MultiplexedChannel", &S::MultiplexedChannel, SETTINGS_V1_2),
        YesNo("SqwMonitorPolarity", &S::SqwMonitorPolarity, SETTINGS_V1_2),
        YesNo("TxVoiceMonitor", &S::TxVoiceMonitor, SETTINGS_V1_2),
        YesNo("DeemphasisOff", &S::DeemphasisOff, SETTINGS_V1_2),
        Number("Output1Function", &S::Output1Function, 0, 8, SETTINGS_V1_2),
        Number("Output2Function", &S::Output2Function, 0, 8, SETTINGS_V1_2),
        Number("Output3Function", &S::Output3Function, 0, 8, SETTINGS_V1_2),
        Choice("StartupMode", &S::StartupMode, {0, 0x80, 0x84}, SETTINGS_V1_2),
        Number("RepeaterDelay", &S::RepeaterDelay, 0, 60, SETTINGS_V1_2),
        Number("SpecChannel_1", &S::SpecChannel_1, 0, 199, SETTINGS_V1_3),
        Number("SpecChannel_2", &S::SpecChannel_2, 0, 199, SETTINGS_V1_3),
    };
}

// Only blanks and tabs are trimmed, not '\r'.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The plain decimal form of a whole number: an optional '-', no leading zeros.
bool PlainInteger(std::string_view text, int64_t& value) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 10 || (text.size() > 1 && text.front() == '0') ||
        (negative && text == "0"))
        return false;
    int64_t v = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            return false;
        v = v * 10 + (ch - '0');
    }
    value = negative ? -v : v;
    return true;
}

} // namespace

const std::vector<SettingField>& SettingFields() {
    // The table is built once; since C++11 the first use of a function-local static is also safe
    // when several threads call this at once.
    static const std::vector<SettingField> fields = BuildFields();
    return fields;
}

// The search is linear and the comparison exact and case-sensitive. The pointer stays valid for
// the life of the program.
const SettingField* FindSettingField(std::string_view name) {
    for (const SettingField& field : SettingFields()) {
        if (name == field.name)
            return &field;
    }
    return nullptr;
}

bool ParseSettingNumber(std::string_view text, int32_t minimum, int32_t maximum, int32_t& value) {
    int64_t v = 0;
    // The range is checked on the 64-bit value before narrowing, so "9999999999" is refused
    // instead of wrapping.
    if (!PlainInteger(Trimmed(text), v) || v < minimum || v > maximum)
        return false;
    value = static_cast<int32_t>(v);
    return true;
}

SettingValueFault ParseSettingValue(const SettingField& field, std::string_view text,
                                    int32_t& value) {
    int64_t v = 0;
    // Text that is not a plain integer is reported as NotYesNo for a yes/no field and as
    // NotANumber otherwise. For example, "abc" in KeyBeep gives NotYesNo.
    if (!PlainInteger(Trimmed(text), v))
        return field.kind == SettingKind::YesNo ? SettingValueFault::NotYesNo
                                                : SettingValueFault::NotANumber;
    switch (field.kind) {
    case SettingKind::YesNo:
        if (v != 0 && v != 1)
            return SettingValueFault::NotYesNo;
        break;
    case SettingKind::Choice:
        // A Choice field is judged only by its list: for StartupMode, 1 is refused even though it
        // lies between minimum and maximum.
        if (std::find(field.choices.begin(), field.choices.end(), v) == field.choices.end())
            return SettingValueFault::NotAChoice;
        break;
    case SettingKind::Number:
        if (v < field.minimum || v > field.maximum)
            return SettingValueFault::OutOfRange;
        break;
    }
    value = static_cast<int32_t>(v);
    return SettingValueFault::None;
}

// Examples: a Choice field lists its values as "0, 128 or 132", a two-value list reads "a or b",
// and a Number field reads "0 to 254".
std::string SettingValuesText(const SettingField& field) {
    switch (field.kind) {
    case SettingKind::YesNo:
        return "1 or 0";
    case SettingKind::Choice: {
        std::string text;
        for (size_t i = 0; i < field.choices.size(); ++i) {
            if (i > 0)
                text += i + 1 == field.choices.size() ? " or " : ", ";
            text += std::to_string(field.choices[i]);
        }
        return text;
    }
    case SettingKind::Number:
        break;
    }
    return std::to_string(field.minimum) + " to " + std::to_string(field.maximum);
}

// The field must come from SettingFields, so that the pointer its kind uses is the one that is
// set.
int32_t GetSettingValue(const SettingsContext& settings, const SettingField& field) {
    if (field.kind == SettingKind::YesNo)
        return settings.*field.flag ? 1 : 0;
    return settings.*field.number;
}

void SetSettingValue(SettingsContext& settings, const SettingField& field, int32_t value) {
    // Any nonzero value sets the flag to true.
    if (field.kind == SettingKind::YesNo)
        settings.*field.flag = value != 0;
    else
        settings.*field.number = value;
}
