/*
 * Decides what a fleet plan makes of one identified radio, from its serial number. ApplyPlanRow
 * finds the radio's row and, when the row names its own configuration file, loads it into copies
 * of the model. It commits those copies only if the load succeeds, then sets the row's values on
 * the settings and records what it applied. PlanAppliedLine and PlanValuesText turn that record
 * into the Windows-1251 log line and the compact UTF-8 text. Every refusal returns before the
 * caller's channels, settings or captions are touched.
 */
#include "operations/PlanRowApply.h"

#include "files/AtomicFile.h"
#include "files/BackupStore.h"
#ifndef ZORVEX_CORE_ONLY
#include "files/ConfigFile.h"
#endif
#include "files/FileError.h"
#include "model/ChannelsContext.h"
#include "model/Cp1251.h"
#include "model/SettingsContext.h"
#include "operations/DriverText.h"

using namespace driver_detail;

namespace {

// Builds a refused verdict whose applied row stays empty (row 0), so callers that test Empty() see
// no plan applied.
PlanVerdict Refuse(std::string reason) {
    PlanVerdict verdict;
    verdict.refused = true;
    verdict.reason = std::move(reason);
    return verdict;
}

} // namespace

PlanVerdict ApplyPlanRow(const FleetPlan& plan, uint32_t serial,
                         [[maybe_unused]] ChannelsContext& channels, SettingsContext& settings,
                         [[maybe_unused]] FlagCaptions& captions, Language language) {
    // The plan's file name is converted to Windows-1251 so it can be embedded in the log-encoded
    // refusal texts below.
    const std::string planName = Utf8ToCp1251(PathText(plan.path.filename()));
    // A radio without a serial cannot be matched to any row, so it is refused before the plan is
    // searched.
    if (serial == NO_SERIAL) {
        return Refuse(Text(language,
                           "Станция не сообщает серийного номера: в плане парка %s её нет. "
                           "Запись прервана!!!",
                           planName.c_str()));
    }
    // Find returns null when no row carries this serial.
    const FleetPlanRow* row = plan.Find(serial);
    if (row == nullptr) {
        return Refuse(Text(language,
                           "Станции с серийным номером %u нет в плане парка %s. Запись прервана!!!",
                           static_cast<unsigned>(serial), planName.c_str()));
    }
    PlanVerdict verdict;
    // The plan row's number is one more than PlanApplied::row; for example, row->row 2 is stored
    // as 1, and PlanAppliedLine prints 1 + 1 = 2, the same number the refusal messages here show.
    verdict.applied.row = row->row - 1;
    verdict.applied.planFile = PathText(plan.path);
    verdict.applied.file = row->file;
    // In a ZORVEX_CORE_ONLY build a row with its own file is always refused, because the
    // configuration reader is not compiled in.
    if (!row->file.empty()) {
#ifndef ZORVEX_CORE_ONLY
        // The file is read into copies, so a read error or a file with problems leaves the
        // caller's model unchanged. rowSettings starts from defaults rather than from the
        // template, so the file's settings replace the template's completely.
        ChannelsContext rowChannels = channels;
        SettingsContext rowSettings;
        FlagCaptions rowCaptions = captions;
        const std::string shown = Utf8ToCp1251(row->file);
        try {
            const ConfigOpenResult opened =
                OpenConfigFile(plan.FileOf(*row), rowChannels, rowSettings, rowCaptions);
            // Any problem the reader reports refuses the radio, even if the file was read to the
            // end.
            if (!opened.problems.empty()) {
                return Refuse(Text(
                    language, "В файле %s (строка %d плана) найдены ошибки. Запись прервана!!!",
                    shown.c_str(), row->row));
            }
        } catch (const FileError& e) {
            return Refuse(Text(language,
                               "Файл %s (строка %d плана) не прочитан: %s. Запись прервана!!!",
                               shown.c_str(), row->row, Utf8ToCp1251(e.what()).c_str()));
        }
        // Reached only after a clean read: channels, settings and captions are replaced together,
        // so the model never mixes the template with the row's file.
        channels = rowChannels;
        // The programming count belongs to the radio, not to the file.
        rowSettings.ProgramCount = settings.ProgramCount;
        settings = rowSettings;
        captions = rowCaptions;
#else
        return Refuse(Text(language, "Файлы конфигурации в плане парка здесь не поддерживаются. "
                                     "Запись прервана!!!"));
#endif
    }
    // Values are set after any file is loaded, so a plan column overrides the same setting from
    // the row's file. Each one is recorded with its field name and its text as written in the
    // plan, in column order.
    for (const PlanSetting& value : row->values) {
        SetSettingValue(settings, *value.field, value.value);
        verdict.applied.values.push_back({value.field->name, value.text});
    }
    return verdict;
}

// Writes name=value pairs joined by ", ". The row is printed as applied.row + 1, which matches the
// plan row number used in refusals.
std::string PlanAppliedLine(const PlanApplied& applied, Language language) {
    std::string values;
    for (const PlanValue& v : applied.values) {
        values += (values.empty() ? "" : ", ") + v.field + "=" + v.value;
    }
    // A row that set no values still gets a line, with a placeholder in place of the pairs.
    if (values.empty()) {
        values = Text(language, "значений нет");
    }
    // The row's file name is stored as UTF-8 and is converted here, because the log line is
    // Windows-1251.
    if (!applied.file.empty()) {
        return Text(language, "Из плана парка (строка %d, файл %s): %s.", applied.row + 1,
                    Utf8ToCp1251(applied.file).c_str(), values.c_str());
    }
    return Text(language, "Из плана парка (строка %d): %s.", applied.row + 1, values.c_str());
}

std::string PlanValuesText(const PlanApplied& applied) {
    // The file name and the values stay UTF-8 and are separated by single spaces; for example,
    // file a.cfg with ID=5 gives "File=a.cfg ID=5".
    std::string text = applied.file.empty() ? "" : "File=" + applied.file;
    for (const PlanValue& v : applied.values) {
        text += (text.empty() ? "" : " ") + v.field + "=" + v.value;
    }
    // "-" stands for a row with neither a file nor values.
    return text.empty() ? "-" : text;
}
