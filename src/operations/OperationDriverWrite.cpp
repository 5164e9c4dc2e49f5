/*
 * Runs the write side of the operation driver as a state machine. StepStartWrite fills the three
 * table buffers, either from a restore set or by building images from the channel and settings
 * models, then lists one write step per table. StepBackupReading reads the radio's current tables,
 * counts the planned changes, drops channel tables the radio already holds, stops on a dry run and
 * saves the backup. StepWriting then sends one table per worker job, and StepVerifying reads the
 * written tables back and compares them byte by byte. Each step returns true when the operation is
 * finished and false while the worker runs; refusals and link errors set outcome_ or refusal_ and
 * move to STATE_CLOSE.
 */
#include "operations/OperationDriver.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "files/AtomicFile.h"
#include "files/BackupStore.h"
#ifndef ZORVEX_CORE_ONLY
#include "files/ConfigFile.h"
#endif
#include "files/FileError.h"
#include "link/ComThread.h"
#include "model/ChannelsContext.h"
#include "model/Cp1251.h"
#include "model/FlagCaptions.h"
#include "model/InfoContext.h"
#include "model/SettingsContext.h"
#include "operations/LinkErrorMessage.h"
#include "operations/PlanRowApply.h"

#include "operations/DriverText.h"

// The write side of the operation driver: building and sending the images, backup before
// and verify after, and restore.

using namespace driver_detail;

// Returns true only when the write ends here, on a build refusal; otherwise it starts a worker job
// list and returns false so the caller keeps polling. second_table_ is decided once, from a
// nonzero channels2_version, and every later step reads it.
bool OperationDriver::StepStartWrite() {
    bar_color = COLOR_WRITING;
    worker_->ClearJobs();
    second_table_ = info->channels2_version != 0;

    uint16_t settingsVersion = SETTINGS_V1_0;
    if (mode == MODE_RESTORE) {
        // The stored images go as they are; RestoreAccepted has matched them to the radio.
        std::copy(restore_.channels0_99.begin(), restore_.channels0_99.end(),
                  Buf(BUFFER_CHANNELS_0_99));
        std::copy(restore_.channels100_199.begin(), restore_.channels100_199.end(),
                  Buf(BUFFER_CHANNELS_100_199));
        std::copy(restore_.settings.begin(), restore_.settings.end(), Buf(BUFFER_SETTINGS));
        // In restore mode the settings version comes from the first word of the stored settings
        // image, so the settings job length chosen below matches the restored image rather than
        // the model.
        settingsVersion = GetU16(Buf(BUFFER_SETTINGS));
        log.LogLine(Text(language, "Таблицы взяты из резервной копии."));
    } else {
        // Every image is built before anything is queued: an image that cannot be built
        // refuses the whole write, so the radio never gets part of a configuration.
        bool built = true;
        // V2 is used only when block1 info exists and the radio reports V2; anything else falls
        // back to V1, so has_block1 false with channels_version V2 still builds V1.
        const uint16_t version1 = info->has_block1 && info->channels_version == CHANNEL_TABLE_V2
                                      ? CHANNEL_TABLE_V2
                                      : CHANNEL_TABLE_V1;
        if (channels->BuildImage(Buf(BUFFER_CHANNELS_0_99), version1, 0, language)) {
            log.LogLine(Text(language, "Таблица каналов   0-99 сформирована (версия %d.%d).",
                             Major(version1), Minor(version1)));
        } else {
            log.LogLine(Text(language, "Таблица каналов   0-99 не сформирована (версия %d.%d) !!!",
                             Major(version1), Minor(version1)));
            log.LogLine(channels->lastError);
            built = false;
        }
        if (second_table_) {
            const uint16_t version2 =
                info->has_block1 && info->channels2_version == CHANNEL_TABLE_V2 ? CHANNEL_TABLE_V2
                                                                                : CHANNEL_TABLE_V1;
            // The second table is built starting at model slot TABLE_CHANNELS, the channels
            // 100-199 half of the model.
            if (channels->BuildImage(Buf(BUFFER_CHANNELS_100_199), version2, TABLE_CHANNELS,
                                     language)) {
                log.LogLine(Text(language, "Таблица каналов 100-199 сформирована (версия %d.%d).",
                                 Major(version2), Minor(version2)));
            } else {
                log.LogLine(Text(language,
                                 "Таблица каналов 100-199 не сформирована (версия %d.%d) !!!",
                                 Major(version2), Minor(version2)));
                log.LogLine(channels->lastError);
                built = false;
            }
        }
        // settingsVersion stays SETTINGS_V1_0 unless block1 reports a nonzero settings version.
        if (info->has_block1 && info->settings_version != 0) {
            settingsVersion = info->settings_version;
        }
        if (settings->BuildSettingsImage(Buf(BUFFER_SETTINGS), settingsVersion, language)) {
            log.LogLine(Text(language, "Таблица настроек сформирована (версия %d.%d).",
                             Major(settingsVersion), Minor(settingsVersion)));
        } else {
            log.LogLine(Text(language, "Таблица настроек не сформирована (версия %d.%d) !!!",
                             Major(settingsVersion), Minor(settingsVersion)));
            if (!settings->lastError.empty()) {
                log.LogLine(settings->lastError);
            } else if (SettingsImageSize(settingsVersion) == 0) {
                log.LogLine(Text(language, "Версия %d.%d таблицы настроек не поддерживается!!!",
                                 Major(settingsVersion), Minor(settingsVersion)));
            }
            built = false;
        }
        // All three builds run before this test, so every failing table is logged, not just the
        // first one.
        if (!built) {
            log.LogLine(Text(language, "Запись прервана!!!"));
            if (SafetyOn()) {
                LogUnchanged();
            }
            refusal_ = WriteRefusal::Build;
            outcome_ = OperationOutcome::Refused;
            state = STATE_CLOSE;
            return true;
        }
    }
    // Only SETTINGS_V1_1 uses the longer job; every other settings version writes
    // SETTINGS_JOB_LENGTH bytes.
    const int32_t settingsJobLength =
        settingsVersion == SETTINGS_V1_1 ? SETTINGS_1_1_JOB_LENGTH : SETTINGS_JOB_LENGTH;

    // The write list, one table at a time.
    write_count_ = 0;
    // The write order is fixed: channels 0-99, channels 100-199 when present, then settings last.
    // write_total_ is the byte sum that the progress bar divides by.
    write_steps_[write_count_++] = {CHANNELS_ADDRESS, CHANNELS_JOB_LENGTH, BUFFER_CHANNELS_0_99};
    if (second_table_) {
        write_steps_[write_count_++] = {CHANNELS2_ADDRESS, CHANNELS_JOB_LENGTH,
                                        BUFFER_CHANNELS_100_199};
    }
    write_steps_[write_count_++] = {SETTINGS_ADDRESS, settingsJobLength, BUFFER_SETTINGS};
    write_total_ = 0;
    for (int i = 0; i < write_count_; ++i) {
        write_total_ += write_steps_[i].length;
    }
    write_next_ = 0;
    write_done_ = 0;
    for (int i = 0; i < write_count_; ++i) {
        // table_fates_ and the other three-slot arrays are indexed by buffer id minus
        // BUFFER_CHANNELS_0_99. This relies on the buffer ids running channels 0-99, channels
        // 100-199, settings, the same order the TABLE_INDEX values use.
        table_fates_[write_steps_[i].buffer - BUFFER_CHANNELS_0_99] = TableFate::NotWritten;
    }

    // A dry run also reads the radio, because the planned-change count and the skipping of
    // unchanged tables both compare against the tables read. That read always asks for all three
    // tables.
    if (safety.backup || safety.dryRun) {
        bar_color = COLOR_READING;
        log.LogLine(Text(language, "Чтение таблиц станции для резервной копии ..."));
        StartCheckRead(backup_, {true, true, true});
        state = STATE_BACKUP_READING;
        return false;
    }
    log.LogLine(Text(language, "Запись ..."));
    // tables_listed_ is set before StartNextWrite, which clears it again if the worker fails to
    // start.
    tables_listed_ = true;
    StartNextWrite();
    state = STATE_WRITING;
    return false;
}

// Prefills every image with 0xFF, so a table that is not read, or the part past what a job reads,
// shows as 0xFF. One job struct is reused, with its address, length and buffer changed before each
// AddJob. Channels 100-199 are queued only when the radio has that table. percent is reset and the
// bar repainted before the jobs start.
void OperationDriver::StartCheckRead(std::array<std::array<uint8_t, 2048>, 3>& into,
                                     const std::array<bool, 3>& only) {
    worker_->ClearJobs();
    for (auto& image : into) {
        image.fill(0xFF);
    }
    TransferJob job;
    job.op = OP_READ_TABLE;
    job.address = CHANNELS_ADDRESS;
    job.length = CHANNELS_JOB_LENGTH;
    job.buffer = into[TABLE_INDEX_CHANNELS_0_99].data();
    if (only[TABLE_INDEX_CHANNELS_0_99]) {
        worker_->AddJob(&job);
    }
    if (second_table_ && only[TABLE_INDEX_CHANNELS_100_199]) {
        job.address = CHANNELS2_ADDRESS;
        job.buffer = into[TABLE_INDEX_CHANNELS_100_199].data();
        worker_->AddJob(&job);
    }
    job.address = SETTINGS_ADDRESS;
    job.length = SETTINGS_JOB_LENGTH;
    job.buffer = into[TABLE_INDEX_SETTINGS].data();
    if (only[TABLE_INDEX_SETTINGS]) {
        worker_->AddJob(&job);
    }
    percent = 0;
    Repaint();
    worker_->StartJobs();
}

// Reports which tables are in the current write list, after any skipping, not which ones were
// sent. Settings is always true because its step is never dropped.
std::array<bool, 3> OperationDriver::WrittenTables() const {
    std::array<bool, 3> tables{};
    for (int i = 0; i < write_count_; ++i) {
        tables[write_steps_[i].buffer - BUFFER_CHANNELS_0_99] = true;
    }
    return tables;
}

namespace {

// The bytes a table image carries (its size word), within the buffer.
size_t ImageLength(const uint8_t* image) {
    // The size word sits at offset 2. Values below 12, the header length, or above 2048 are taken
    // as the whole buffer: 768 gives 768 bytes, while 5 or 3000 gives 2048.
    const size_t length = GetU16(image + 2);
    return length < 12 || length > 2048 ? 2048 : length;
}

} // namespace

// Compacts write_steps_ in place and keeps their order. A channel table is dropped when its first
// ImageLength bytes equal the backup read of the same table, and its fate becomes Unchanged.
// Because settings is never dropped, the list keeps at least one step. This runs before any write,
// so write_next_ and write_done_ stay at zero; only write_total_ is recomputed.
void OperationDriver::SkipUnchangedTables() {
    // The settings always go: they carry the programming-attempt count.
    int kept = 0;
    for (int i = 0; i < write_count_; ++i) {
        const WriteStep step = write_steps_[i];
        const int table = step.buffer - BUFFER_CHANNELS_0_99;
        const uint8_t* image = Buf(step.buffer);
        const size_t length = ImageLength(image);
        if (step.buffer != BUFFER_SETTINGS &&
            std::equal(image, image + length, backup_[static_cast<size_t>(table)].data())) {
            table_fates_[static_cast<size_t>(table)] = TableFate::Unchanged;
            log.LogLine(step.buffer == BUFFER_CHANNELS_0_99
                            ? Text(language,
                                   "Таблица каналов 0-99 в станции уже такая же: не записывается.")
                            : Text(language, "Таблица каналов 100-199 в станции уже такая же: не "
                                             "записывается."));
            continue;
        }
        write_steps_[kept++] = step;
    }
    write_count_ = kept;
    write_total_ = 0;
    for (int i = 0; i < write_count_; ++i) {
        write_total_ += write_steps_[i].length;
    }
}

// Unlike the Step functions, false here means refused. With no hook the write goes ahead
// unchanged. A refusing verdict logs its reason and closes the operation; an accepted one keeps
// its applied plan in applied_plan_ and logs it.
bool OperationDriver::ApplyPlan() {
    if (!planHook) {
        return true;
    }
    PlanVerdict verdict = planHook(*info);
    if (verdict.refused) {
        log.LogLine(verdict.reason);
        if (SafetyOn()) {
            LogUnchanged();
        }
        refusal_ = WriteRefusal::Plan;
        outcome_ = OperationOutcome::Refused;
        state = STATE_CLOSE;
        return false;
    }
    applied_plan_ = std::move(verdict.applied);
    log.LogLine(PlanAppliedLine(applied_plan_, language));
    return true;
}

// Queues exactly one job per table, so progress and errors are tracked per table. radio_touched_
// is set before the job starts, so a later failure is treated as having possibly changed the
// radio. If StartJobs fails, tables_listed_ is cleared.
void OperationDriver::StartNextWrite() {
    const WriteStep& step = write_steps_[write_next_];
    worker_->ClearJobs();
    TransferJob job;
    job.op = OP_WRITE_TABLE;
    job.address = step.address;
    job.length = step.length;
    job.buffer = Buf(step.buffer);
    worker_->AddJob(&job);
    bar_color = COLOR_WRITING;
    radio_touched_ = true;
    if (!worker_->StartJobs()) {
        tables_listed_ = false;
    }
}

// Returns true when the current table's job reaches 100; with no worker it closes instead.
bool OperationDriver::WaitWrite() {
    if (!worker_) {
        state = STATE_CLOSE;
        return false;
    }
    const int progress = worker_->GetProgress();
    const int32_t length = write_steps_[write_next_].length;
    const bool last = write_next_ + 1 >= write_count_;
    // For a table that is not the last and has no error, the bar shows progress over the whole
    // write. It computes write_done_*100 plus length*progress, divided by write_total_. For
    // lengths 2048, 2048 and 1024 (total 5120), with the first table done and the second at 50%,
    // that is (204800+102400)/5120 = 60. Only the last table, or an error, shows a flat 100.
    if (progress != 100 || (!last && worker_->GetError() == 0)) {
        // The bar runs over the whole write, not over each table's list.
        const int64_t done = static_cast<int64_t>(write_done_) * 100 +
                             static_cast<int64_t>(length) * (progress == 100 ? 100 : progress);
        percent = write_total_ > 0 ? static_cast<int32_t>(done / write_total_) : progress;
        Repaint();
        return progress == 100;
    }
    percent = 100;
    Repaint();
    return true;
}

namespace {

// Returns the untranslated base text, which callers pass through Text for the current language.
// Any buffer id other than the two channel tables is named as the settings table.
const char* TableName(int buffer) {
    switch (buffer) {
    case BUFFER_CHANNELS_0_99:
        return "таблица каналов 0-99";
    case BUFFER_CHANNELS_100_199:
        return "таблица каналов 100-199";
    default:
        return "таблица настроек";
    }
}

// The verify's line for a table that reads back otherwise than it was written.
std::string VerifyMismatchText(Language language, int buffer, int offset) {
    switch (buffer) {
    case BUFFER_CHANNELS_0_99:
        return Text(language,
                    "Таблица каналов 0-99 в станции не совпадает с записанной "
                    "(первое отличие: байт %d) !!!",
                    offset);
    case BUFFER_CHANNELS_100_199:
        return Text(language,
                    "Таблица каналов 100-199 в станции не совпадает с записанной "
                    "(первое отличие: байт %d) !!!",
                    offset);
    default:
        return Text(language,
                    "Таблица настроек в станции не совпадает с записанной "
                    "(первое отличие: байт %d) !!!",
                    offset);
    }
}

} // namespace

void OperationDriver::LogUnchanged() {
    log.LogLine(Text(language, "Станция не изменена."));
}

// Steps before write_next_ count as fully written, since write_next_ advances only after a job
// succeeds; the step in progress and all later ones count as not written. The wording depends on
// which of the two lists is empty.
std::string OperationDriver::WrittenTablesText() const {
    std::string written, missing;
    for (int i = 0; i < write_count_; ++i) {
        std::string& into = i < write_next_ ? written : missing;
        if (!into.empty()) {
            into += ", ";
        }
        into += Text(language, TableName(write_steps_[i].buffer));
    }
    if (written.empty()) {
        return Text(language, "Ни одна таблица не записана полностью; не записаны: %s.",
                    missing.c_str());
    }
    if (missing.empty()) {
        return Text(language, "Записаны полностью: %s.", written.c_str());
    }
    return Text(language, "Записаны полностью: %s; не записаны: %s.", written.c_str(),
                missing.c_str());
}

// The backup folder is named only when SaveBackup set backup_folder_, that is, when a backup was
// made before writing.
void OperationDriver::LogInterrupted() {
    log.LogLine(Text(language, "Запись прервана!!!"));
    log.LogLine(WrittenTablesText());
    if (!backup_folder_.empty()) {
        log.LogLine(Text(language,
                         "Станция может содержать частично записанные таблицы. Резервная копия: %s",
                         Utf8ToCp1251(backup_folder_).c_str()));
    } else {
        log.LogLine(Text(language, "Станция может содержать частично записанные таблицы."));
    }
}

// A read error here comes before any write, so the radio is reported unchanged. Planned changes
// are counted before skipping, so the count covers the full images. A dry run stops after
// skipping, so the log still shows which tables would have been left alone. The backup is saved
// only when backup was asked for, since a dry run alone also reaches this step.
bool OperationDriver::StepBackupReading() {
    if (!Wait()) {
        return state == STATE_CLOSE;
    }
    const int error = worker_->GetError();
    if (error != 0) {
        FailWithLinkError(error);
        log.LogLine(Text(language, "Резервная копия не сделана: таблицы станции не прочитаны."));
        LogUnchanged();
        state = STATE_CLOSE;
        return true;
    }
    ComputePlannedChanges();
    if (!safety.allTables) {
        SkipUnchangedTables();
    }
    if (safety.dryRun) {
        log.LogLine(Text(language, "Пробный запуск: в станцию ничего не записано."));
        outcome_ = OperationOutcome::Succeeded;
        state = STATE_CLOSE;
        return true;
    }
    if (safety.backup && !SaveBackup()) {
        LogUnchanged();
        outcome_ = OperationOutcome::BackupFailed;
        state = STATE_CLOSE;
        return true;
    }
    log.LogLine(Text(language, "Запись ..."));
    tables_listed_ = true;
    StartNextWrite();
    state = STATE_WRITING;
    return false;
}

// Parses the tables read and the images to write into scratch contexts, so both sides are compared
// in the same parsed form. The && chain stops at the first failed parse; on failure this logs and
// returns with planned_ untouched.
void OperationDriver::ComputePlannedChanges() {
    // Both sides as the radio would give them back: the tables read, the images to write.
    ChannelsContext before, after;
    SettingsContext beforeSettings, afterSettings;
    bool parsed =
        before.ParseImage(backup_[0].data(), 0) && after.ParseImage(Buf(BUFFER_CHANNELS_0_99), 0);
    if (second_table_) {
        parsed = parsed && before.ParseImage(backup_[1].data(), TABLE_CHANNELS) &&
                 after.ParseImage(Buf(BUFFER_CHANNELS_100_199), TABLE_CHANNELS);
    }
    parsed = parsed && beforeSettings.ParseSettingsImage(backup_[2].data()) &&
             afterSettings.ParseSettingsImage(Buf(BUFFER_SETTINGS));
    if (!parsed) {
        log.LogLine(Text(language, "Таблицы станции не разобраны, изменения не подсчитаны."));
        return;
    }
#ifndef ZORVEX_CORE_ONLY // comparing goes through the XML form of the configuration
    DiffScope scope;
    // Without a second table the comparison covers only the first TABLE_CHANNELS slots, since the
    // radio holds no others.
    scope.channelSlots = second_table_ ? CHANNEL_COUNT : TABLE_CHANNELS;
    scope.rangeSet = false;
    scope.flagCaptions = false;
    planned_ = CompareConfigs(ConfigView{&before, &beforeSettings, nullptr},
                              ConfigView{&after, &afterSettings, nullptr}, scope);
    int unwritable = 0; // used slots 100-199 of a radio without a table for them
    // Counts used model slots 100-199 only in write mode; in restore mode the model is not the
    // data being sent.
    if (!second_table_ && mode == MODE_WRITE) {
        for (int i = TABLE_CHANNELS; i < CHANNEL_COUNT; ++i) {
            unwritable += channels->channels[i].IsUsed() ? 1 : 0;
        }
    }
    if (planned_.Empty() && unwritable > 0) {
        log.LogLine(Text(language,
                         "Таблицы станции не изменятся, но каналы 100-199 записать нельзя: в "
                         "станции нет таблицы для них (каналов: %d).",
                         unwritable));
    } else if (planned_.Empty()) {
        log.LogLine(Text(language, "Изменений нет: станция уже содержит эти таблицы."));
    } else {
        log.LogLine(Text(language, "Будет изменено каналов: %d, параметров настроек: %d",
                         planned_.ChangedChannels(), planned_.ChangedSettings()));
    }
#endif
}

// Copies all three read images even without a second table; hasChannels100_199 tells the backup
// whether the middle image means anything.
bool OperationDriver::SaveBackup() {
    const std::time_t when = std::time(nullptr);
    BackupContent content;
    std::copy(backup_[0].begin(), backup_[0].end(), content.images.channels0_99.begin());
    std::copy(backup_[1].begin(), backup_[1].end(), content.images.channels100_199.begin());
    std::copy(backup_[2].begin(), backup_[2].end(), content.images.settings.begin());
    content.images.hasChannels100_199 = second_table_;

    std::string report = Cp1251ToUtf8(info->BuildReport());
    // Turns CRLF into LF by erasing the '\r' at each match. The search resumes at the same index,
    // which now holds the '\n'.
    for (size_t at = report.find("\r\n"); at != std::string::npos; at = report.find("\r\n", at)) {
        report.erase(at, 1);
    }
    content.infoText = report;

    // The configuration as read, built from the images alone (never the user's model).
    ChannelsContext scratch;
    SettingsContext scratchSettings;
    // The radio's ranges are copied only when valid, so the configuration text reflects the radio
    // and not the host's model.
    if (info->ranges.IsValid()) {
        scratch.ranges.Select(scratch.ranges.Add(info->ranges));
    }
    bool parsed = scratch.ParseImage(backup_[0].data(), 0);
    if (second_table_) {
        // Each parse is written before && parsed, so every table is still parsed after an earlier
        // one fails.
        parsed = scratch.ParseImage(backup_[1].data(), TABLE_CHANNELS) && parsed;
    }
    parsed = scratchSettings.ParseSettingsImage(backup_[2].data()) && parsed;
    // Any FileError while building or writing the backup is caught. Its text is kept in
    // backup_error_ and the write is stopped by returning false.
    try {
        if (!parsed) {
            log.LogLine(Text(language,
                             "Таблицы станции не разобраны: файл radio.xml в резервную копию "
                             "не записан."));
        }
#ifndef ZORVEX_CORE_ONLY // the core alone has no XML writer: the images and info.txt only
        else {
            content.configXml =
                ConfigDocumentText(scratch, scratchSettings, FlagCaptionsForOptions(info->options));
        }
#endif
        const std::filesystem::path folder =
            WriteBackup(BackupRoot(), info->serial_number, when, content);
        backup_folder_ = PathText(folder);
    } catch (const FileError& e) {
        backup_error_ = e.what();
        log.LogLine(Text(language, "Не удалось сохранить резервную копию: %s",
                         Utf8ToCp1251(e.what()).c_str()));
        return false;
    }
    log.LogLine(
        Text(language, "Резервная копия сохранена: %s", Utf8ToCp1251(backup_folder_).c_str()));
    // Once the folder is written, a failure of the second copy also counts as a failed backup.
    return KeepBackupElsewhere(content, when);
}

// This copy is optional: with no keepBackup hook it succeeds at once. A failure stores the hook's
// error text and returns false, which StepBackupReading treats as BackupFailed.
bool OperationDriver::KeepBackupElsewhere(const BackupContent& content, std::time_t when) {
    if (!keepBackup) {
        return true;
    }
    const BackupKeeping kept = keepBackup(content, info->serial_number, when);
    if (!kept.kept) {
        backup_error_ = kept.error;
        log.LogLine(Text(language, "Не удалось сохранить резервную копию в журнале: %s",
                         Utf8ToCp1251(kept.error).c_str()));
        return false;
    }
    backup_id_ = kept.id;
    log.LogLine(Text(language, "Резервная копия сохранена в журнале: %s", backup_id_.c_str()));
    return true;
}

// Handles one table per call. After a successful job it adds that table's length to write_done_,
// marks it Written and starts the next one. After the last table it logs and then either starts
// the verify read or finishes.
bool OperationDriver::StepWriting() {
    if (!WaitWrite()) {
        return state == STATE_CLOSE;
    }
    const int error = worker_->GetError();
    if (error != 0) {
        FailWithLinkError(error);
        // The interrupted-write summary, listing what was and was not fully written, is logged
        // only when a safety option is on.
        if (SafetyOn()) {
            LogInterrupted();
        }
        state = STATE_CLOSE;
        return true;
    }
    write_done_ += write_steps_[write_next_].length;
    table_fates_[write_steps_[write_next_].buffer - BUFFER_CHANNELS_0_99] = TableFate::Written;
    if (++write_next_ < write_count_) {
        StartNextWrite();
        return false;
    }
    const std::array<bool, 3> written = WrittenTables();
    // The channel line appears only if at least one channel table stayed in the write list;
    // settings is always written.
    if (written[TABLE_INDEX_CHANNELS_0_99] || written[TABLE_INDEX_CHANNELS_100_199]) {
        log.LogLine(Text(language, "Таблица каналов записана."));
    }
    log.LogLine(Text(language, "Таблица настроек записана."));
    if (!second_table_) {
        for (int i = TABLE_CHANNELS; i < CHANNEL_COUNT; ++i) {
            // Uses +=, so unwritten_channels_ accumulates the used model slots 100-199 that a
            // radio without a second table cannot hold. The warning is logged only in write mode.
            unwritten_channels_ += channels->channels[i].IsUsed() ? 1 : 0;
        }
        if (mode == MODE_WRITE && unwritten_channels_ > 0) {
            log.LogLine(
                Text(language,
                     "Каналы 100-199 не записаны: в станции нет таблицы для них (каналов: %d).",
                     unwritten_channels_));
        }
    }
    if (safety.verify) {
        bar_color = COLOR_READING;
        log.LogLine(Text(language, "Проверка записи ..."));
        // The verify reads back only the tables that were written, so skipped tables are not
        // compared.
        StartCheckRead(verify_, WrittenTables());
        state = STATE_VERIFYING;
        return false;
    }
    return FinishWritten();
}

// Compares each written table with its read-back over the image's size word, using the same
// clamping as ImageLength. It stops at the first mismatch with VerifyFailed, and later tables are
// not compared. On success it calls ForgetUnkeptWrites for this serial and finishes.
bool OperationDriver::StepVerifying() {
    if (!Wait()) {
        return state == STATE_CLOSE;
    }
    const int error = worker_->GetError();
    if (error != 0) {
        FailWithLinkError(error);
        log.LogLine(Text(language, "Проверка записи не выполнена: таблицы не прочитаны."));
        LogBackupFolder();
        state = STATE_CLOSE;
        return true;
    }
    for (int i = 0; i < write_count_; ++i) {
        const WriteStep& step = write_steps_[i];
        const uint8_t* sent = Buf(step.buffer);
        // The verify read holds channels 0-99, channels 100-199 and settings in this order.
        const int slot = step.buffer - BUFFER_CHANNELS_0_99;
        const uint8_t* got = verify_[slot].data();
        size_t length = GetU16(sent + 2);
        if (length < 12 || length > 2048) {
            length = 2048;
        }
        // The first differing byte of the records; the header (whose checksum follows
        // any change) only when the records are the same.
        for (size_t n = 0; n < length; ++n) {
            // Rotates the scan so the records come first and the 12-byte header last. For length
            // 768, n 0..755 checks bytes 12..767 and n 756..767 checks bytes 0..11.
            const size_t at = n + 12 < length ? n + 12 : n + 12 - length;
            if (sent[at] != got[at]) {
                // verify_table_ is set to 0, 3 or 1 for channels 0-99, channels 100-199 or
                // settings, and verify_offset_ holds the image byte index.
                verify_table_ = step.buffer == BUFFER_CHANNELS_0_99      ? 0
                                : step.buffer == BUFFER_CHANNELS_100_199 ? 3
                                                                         : 1;
                verify_offset_ = static_cast<int>(at);
                break;
            }
        }
        if (verify_table_ >= 0) {
            log.LogLine(VerifyMismatchText(language, step.buffer, verify_offset_));
            log.LogLine(Text(language, "Станция содержит не то, что было записано!!!"));
            LogUnkeptWrite();
            outcome_ = OperationOutcome::VerifyFailed;
            state = STATE_CLOSE;
            return true;
        }
    }
    log.LogLine(Text(language, "Проверка записи: станция содержит записанные таблицы."));
    ForgetUnkeptWrites(BackupRoot(), info->serial_number);
    return FinishWritten();
}

// NoteUnkeptWrite returns a folder. When it is empty or the same as this write's own backup, that
// backup is logged; otherwise the earlier folder is logged as the one to go back to.
void OperationDriver::LogUnkeptWrite() {
    log.LogLine(Text(language, "Станция не сохраняет записанное: возможно, неисправна её память."));
    // The backup this write made holds what an earlier failed attempt left, when there was
    // one: going back means going back before the first.
    const std::filesystem::path first =
        NoteUnkeptWrite(BackupRoot(), info->serial_number, std::filesystem::path(backup_folder_));
    recovery_folder_ = PathText(first);
    if (recovery_folder_.empty() || recovery_folder_ == backup_folder_) {
        LogBackupFolder();
    } else {
        log.LogLine(Text(language, "Резервная копия, сделанная до первой неудачной записи: %s",
                         Utf8ToCp1251(recovery_folder_).c_str()));
    }
}

// Applies three checks in order: serial number (skipped when restore_force_ is set), presence of
// the 100-199 table on both sides, then table versions when block1 exists. A refusal sets refusal_
// and returns false, but leaves state to the caller.
bool OperationDriver::RestoreAccepted() {
    if (restore_serial_ != info->serial_number && !restore_force_) {
        log.LogLine(Text(language,
                         "Резервная копия сделана для другой станции (серийный номер %s), "
                         "а подключена станция %s !!!",
                         SerialFolderName(restore_serial_).c_str(),
                         SerialFolderName(info->serial_number).c_str()));
        refusal_ = WriteRefusal::Serial;
        return false;
    }
    const bool second = info->channels2_version != 0;
    if (second != restore_.hasChannels100_199) {
        log.LogLine(
            second ? Text(language, "В резервной копии нет таблицы каналов 100-199, а в станции "
                                    "она есть !!!")
                   : Text(language, "В резервной копии есть таблица каналов 100-199, а в станции "
                                    "её нет !!!"));
        refusal_ = WriteRefusal::Tables;
        return false;
    }
    if (info->has_block1) {
        struct Check {
            const uint8_t* image;
            uint16_t version;
            const char* line; // the refusal: the backup's version, then the radio's
        };
        const Check checks[] = {
            {restore_.channels0_99.data(), info->channels_version,
             "Таблица каналов 0-99 резервной копии версии %d.%d, а станция ждёт %d.%d !!!"},
            {restore_.channels100_199.data(), info->channels2_version,
             "Таблица каналов 100-199 резервной копии версии %d.%d, а станция ждёт %d.%d !!!"},
            {restore_.settings.data(), info->settings_version,
             "Таблица настроек резервной копии версии %d.%d, а станция ждёт %d.%d !!!"},
        };
        for (const Check& c : checks) {
            // A zero version from the radio skips that table, and the 100-199 entry is skipped
            // when the radio has no second table.
            if (c.version == 0 || (c.image == restore_.channels100_199.data() && !second)) {
                continue;
            }
            // The first word of each stored image is its version. The refusal line prints the
            // backup's version first, then the radio's.
            const uint16_t stored = GetU16(c.image);
            if (stored != c.version) {
                log.LogLine(Text(language, c.line, Major(stored), Minor(stored), Major(c.version),
                                 Minor(c.version)));
                refusal_ = WriteRefusal::Tables;
                return false;
            }
        }
    }
    return true;
}

// Runs after a restore to parse the sent buffers into the host's model. Without a second table,
// slots 100-199 are cleared rather than left holding stale data.
void OperationDriver::TakeRestoredModel() {
    // The radio now holds the stored images: the host's model shows them, as after a read.
    channels->ParseImage(Buf(BUFFER_CHANNELS_0_99), 0);
    if (second_table_) {
        channels->ParseImage(Buf(BUFFER_CHANNELS_100_199), TABLE_CHANNELS);
    } else {
        ClearSecondTableSlots();
    }
    settings->ParseSettingsImage(Buf(BUFFER_SETTINGS));
}

// Resets each slot from TABLE_CHANNELS up and numbers it i % TABLE_CHANNELS; with TABLE_CHANNELS
// at 100, slot 105 gets number 5.
void OperationDriver::ClearSecondTableSlots() {
    for (int i = TABLE_CHANNELS; i < CHANNEL_COUNT; ++i) {
        channels->channels[i].Reset();
        channels->channels[i].number = i % TABLE_CHANNELS;
    }
}
