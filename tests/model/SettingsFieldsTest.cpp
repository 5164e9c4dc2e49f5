/*
 * Tests the table of stored settings and the text parser the settings pages use. `SettingFields`
 * lists one `SettingField` for each child of the Settings element. `FindSettingField` finds a
 * field by its exact name, and `GetSettingValue` and `SetSettingValue` reach the `SettingsContext`
 * member a field stands for. `ParseSettingValue` checks text against the field's kind and range,
 * and `SettingValuesText` describes what the field accepts.
 */
#include "model/SettingsFields.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Every field the configuration file stores, once, each reaching its own member.
TEST(SettingsFields, CoverEveryStoredFieldOnceAndReachTheirMembers) {
    const std::vector<SettingField>& fields = SettingFields();
    ASSERT_EQ(fields.size(), 39u); // the children of the Settings element
    std::set<std::string> names;
    for (const SettingField& f : fields) {
        // `insert().second` is false for a name already seen, so a duplicate field name fails
        // here.
        EXPECT_TRUE(names.insert(f.name).second) << f.name;
        // Lookup must return the table's own entry, compared by address.
        EXPECT_EQ(FindSettingField(f.name), &f);
        // Setting the highest value accepted changes this field and no other.
        SettingsContext s;
        const SettingsContext before = s;
        // A yes/no field is flipped (0 to 1 or 1 to 0), so its value surely changes. Every other
        // field gets its maximum, which may equal the default, and the count below allows for
        // that.
        const int32_t value = f.kind == SettingKind::YesNo ? 1 - GetSettingValue(s, f) : f.maximum;
        SetSettingValue(s, f, value);
        EXPECT_EQ(GetSettingValue(s, f), value) << f.name;
        int changed = 0;
        for (const SettingField& other : fields)
            changed += GetSettingValue(s, other) != GetSettingValue(before, other) ? 1 : 0;
        // At most one field may differ from a fresh context. Two fields sharing a member would
        // count 2, and a setter reaching the wrong member would count 1 on another field.
        EXPECT_EQ(changed, GetSettingValue(before, f) == value ? 0 : 1) << f.name;
    }
    // "ID" is found and "id" is not, so names match case-sensitively.
    EXPECT_EQ(FindSettingField("id"), nullptr);
}

TEST(SettingsFields, AcceptWhatTheSettingsPagesAccept) {
    const SettingField& id = *FindSettingField("ID");
    const SettingField& lock = *FindSettingField("KeyLock");
    const SettingField& startup = *FindSettingField("StartupMode");
    struct Case {
        const SettingField* field;
        const char* text;
        SettingValueFault fault;
        int32_t value;
    };
    // For ID, only plain decimal digits are accepted, with spaces around them allowed. Leading
    // zeros, a sign, "-0", trailing letters, empty text and a number too large for int32 are
    // NotANumber. "-1" and "255" do parse but fall outside 0 to 254. StartupMode accepts only 0,
    // 128 and 132, so 129 is NotAChoice.
    const Case cases[] = {
        {&id, "254", SettingValueFault::None, 254},
        {&id, " 0 ", SettingValueFault::None, 0},
        {&id, "255", SettingValueFault::OutOfRange, 0},
        {&id, "-1", SettingValueFault::OutOfRange, 0},
        {&id, "007", SettingValueFault::NotANumber, 0},
        {&id, "+5", SettingValueFault::NotANumber, 0},
        {&id, "12a", SettingValueFault::NotANumber, 0},
        {&id, "", SettingValueFault::NotANumber, 0},
        {&id, "-0", SettingValueFault::NotANumber, 0},
        {&id, "99999999999", SettingValueFault::NotANumber, 0},
        {&lock, "1", SettingValueFault::None, 1},
        {&lock, "2", SettingValueFault::NotYesNo, 0},
        {&lock, "yes", SettingValueFault::NotYesNo, 0},
        {&startup, "132", SettingValueFault::None, 132},
        {&startup, "129", SettingValueFault::NotAChoice, 0},
    };
    for (const Case& c : cases) {
        // The -7 sentinel shows that a failed parse leaves the output untouched.
        int32_t value = -7;
        EXPECT_EQ(ParseSettingValue(*c.field, c.text, value), c.fault) << c.text;
        if (c.fault == SettingValueFault::None)
            EXPECT_EQ(value, c.value) << c.text;
        else
            EXPECT_EQ(value, -7) << c.text;
    }
    // A range reads "a to b", yes/no reads "1 or 0", and a list of choices is joined with commas
    // and a final "or".
    EXPECT_EQ(SettingValuesText(id), "0 to 254");
    EXPECT_EQ(SettingValuesText(lock), "1 or 0");
    EXPECT_EQ(SettingValuesText(startup), "0, 128 or 132");
}

} // namespace
