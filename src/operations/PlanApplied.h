#pragma once

#include <string>
#include <vector>

// One settings value a fleet plan gave a radio: the field as the configuration file names
// it (`ID`, `Volume`, ...) and the value as the plan wrote it (ASCII).
struct PlanValue {
    std::string field;
    std::string value;
};

// The row of a fleet plan that a write applied to its radio. Empty (row 0) when the write
// used no plan.
struct PlanApplied {
    int row = 0;                   // the plan's data row (1 = first radio), 0: no plan
    std::string planFile;          // the plan's file name (UTF-8), empty without a plan
    std::string file;              // the row's own configuration file, empty: the template
    std::vector<PlanValue> values; // the settings the row set, in the plan's column order
    bool Empty() const { return row == 0; }
};

// What a fleet plan made of one identified radio: the row applied, or why the radio is
// refused (nothing is then sent to it).
struct PlanVerdict {
    bool refused = false;
    std::string reason;  // the log's line (Windows-1251) when refused
    PlanApplied applied; // the row applied, when not refused
};
