/*
 * Runs one radio operation (identify, read, write or restore) as a state machine on the host's
 * thread. Start resets every per-operation result and enters STATE_OPEN. RunStateMachine then
 * calls RunSteps, which dispatches on state until a step hands work to the ComThread worker and
 * returns false. The worker's notifications travel through the host's poster and re-enter the
 * machine, tagged with a generation and guarded by a shared alive flag. Steps read and write the
 * shared job buffers and the host's model objects. Every path ends in EnterDone, which fires
 * onFinished once per operation.
 */
#include "operations/OperationDriver.h"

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

#include "operations/DriverText.h"

using namespace driver_detail;

// Defined here, where ComThread is complete, so the header can hold a unique_ptr to an incomplete
// type.
void OperationDriver::WorkerDeleter::operator()(ComThread* worker) const {
    delete worker;
}

// alive_ is shared with every queued notification, so a call that runs after destruction sees
// false and does nothing.
OperationDriver::OperationDriver(ChannelsContext& channels_, SettingsContext& settings_,
                                 TInfoContext& info_, Poster poster)
    : channels(&channels_), settings(&settings_), info(&info_), poster_(std::move(poster)),
      alive_(std::make_shared<bool>(true)) {
    // Buffers start as 0xFF bytes, the same fill StepStartRead gives the table buffers before each
    // read.
    for (auto& buffer : buffers_) {
        buffer.fill(0xFF);
    }
}

// alive_ is cleared before the worker closes, so calls the poster still holds skip OnWorkerNotify
// once the host runs them.
OperationDriver::~OperationDriver() {
    *alive_ = false;
    CloseWorker();
}

// Closes any previous worker first, then resets every per-operation result so the accessors
// describe only this operation. finished_reported_ becomes false, so EnterDone may fire onFinished
// again.
void OperationDriver::Start(int32_t mode_) {
    CloseWorker();
    mode = mode_;
    outcome_ = OperationOutcome::Running;
    link_error_ = 0;
    open_error_.clear();
    open_failure_ = PortOpenReason{};
    data_without_reply_ = false;
    damaged_replies_ = false;
    recovery_folder_.clear();
    backup_error_.clear();
    second_table_ = false;
    tables_listed_ = false;
    backup_folder_.clear();
    backup_id_.clear();
    planned_ = ConfigDiff();
    radio_touched_ = false;
    refusal_ = WriteRefusal::None;
    unwritten_channels_ = 0;
    verify_table_ = -1;
    verify_offset_ = -1;
    write_count_ = 0;
    write_next_ = 0;
    applied_plan_ = PlanApplied();
    table_fates_.fill(TableFate::NotInvolved);
    finished_reported_ = false;
    log.enabled = true;
    log.ClearLog();
    // STATE_OPEN runs at once. StepOpen opens the port and hands over the identification list,
    // then returns false, so Start returns while the worker runs.
    state = STATE_OPEN;
    RunStateMachine();
}

// Only stores the images for a later MODE_RESTORE Start. Start does not clear them, so they stay
// until replaced.
void OperationDriver::SetRestoreImages(const ImageSet& images, uint32_t serial, bool force) {
    restore_ = images;
    restore_serial_ = serial;
    restore_force_ = force;
}

// A log line is written only for a running write or restore with a safety step on. Mid-write it
// says what was interrupted, mid-verify that verifying stopped, and in earlier states that nothing
// was changed.
void OperationDriver::Close() {
    if (outcome_ == OperationOutcome::Running && SafetyOn() &&
        (mode == MODE_WRITE || mode == MODE_RESTORE)) {
        if (state == STATE_WRITING) {
            LogInterrupted();
        } else if (state == STATE_VERIFYING) {
            log.LogLine(Text(language, "Проверка записи прервана."));
        } else if (state != STATE_DONE && state != STATE_INACTIVE && state != STATE_CLOSE) {
            LogUnchanged();
        }
    }
    // Only a Running outcome becomes Cancelled. A second Close after done keeps the outcome and
    // fires no second onFinished.
    CloseWorker();
    if (outcome_ == OperationOutcome::Running) {
        outcome_ = OperationOutcome::Cancelled;
    }
    EnterDone();
}

// Reentrancy guard. A call made while the machine is on the stack only sets rerun_, and the outer
// loop runs the steps once more afterwards, so steps never nest.
void OperationDriver::RunStateMachine() {
    if (running_) {
        rerun_ = true;
        return;
    }
    running_ = true;
    do {
        rerun_ = false;
        RunSteps();
    } while (rerun_);
    running_ = false;
}

// Keeps dispatching while each step returns true, meaning it changed state and the next step can
// run now. False means the work is with the worker or the operation is over.
void OperationDriver::RunSteps() {
    for (;;) {
        bool more = false;
        switch (state) {
        case STATE_OPEN:
            more = StepOpen();
            break;
        case STATE_START_READ:
            more = StepStartRead();
            break;
        case STATE_START_WRITE:
            more = StepStartWrite();
            break;
        case STATE_IDENTIFYING:
            more = StepIdentifying();
            break;
        case STATE_CLOSE:
            more = StepClose();
            break;
        case STATE_READING:
            more = StepReading();
            break;
        case STATE_WRITING:
            more = StepWriting();
            break;
        case STATE_BACKUP_READING:
            more = StepBackupReading();
            break;
        case STATE_VERIFYING:
            more = StepVerifying();
            break;
        default:
            return; // inactive, done, or out of range
        }
        if (!more) {
            return;
        }
    }
}

void OperationDriver::OnWorkerNotify(uint64_t generation) {
    // Notifications of a worker that has been closed since are stale: its operation is over.
    if (generation != generation_ || !worker_) {
        return;
    }
    // A current notification re-enters the machine, whose waiting steps then poll the worker's
    // progress.
    RunStateMachine();
}

// Returns false without a worker when one is already open or no port is chosen (0). open_failure_
// then stays as Start reset it, with failure None.
bool OperationDriver::OpenWorker() {
    if (worker_ || port_number == 0) {
        return false;
    }
    worker_.reset(new ComThread());
    if (linkObserver) {
        worker_->SetObserver(linkObserver);
    }
    if (!worker_->OpenPort(port_number)) {
        // The reasons are copied before CloseWorker destroys the worker that holds them.
        open_error_ = worker_->LastOpenError();
        open_failure_ = worker_->LastOpenFailure();
        CloseWorker();
        return false;
    }
    // Each opened worker gets a new generation. The callbacks capture it, so notifications queued
    // by an earlier worker are dropped by OnWorkerNotify.
    const uint64_t generation = ++generation_;
    std::shared_ptr<bool> alive = alive_;
    // Runs on the worker's thread and only posts; its uint32_t argument is ignored. The posted
    // call runs on the host's thread and checks alive first, because the driver may be gone by
    // then.
    worker_->SetNotifyWindow([this, generation, alive](uint32_t) {
        poster_([this, generation, alive] {
            if (*alive) {
                OnWorkerNotify(generation);
            }
        });
    });
    return true;
}

// Resetting worker_ also makes any notification still queued fail OnWorkerNotify's !worker_ check.
void OperationDriver::CloseWorker() {
    if (worker_) {
        worker_->ClosePort();
        worker_.reset();
    }
}

void OperationDriver::Repaint() {
    if (onProgress) {
        onProgress();
    }
}

// finished_reported_ lets onFinished fire once per operation, whichever path reaches done first.
// It is true from construction, so nothing fires before the first Start.
void OperationDriver::EnterDone() {
    state = STATE_DONE;
    if (!finished_reported_) {
        finished_reported_ = true;
        if (onFinished) {
            onFinished();
        }
    }
}

void OperationDriver::LogError(int code) {
    log.LogLine(LinkErrorMessage(code, language));
}

// Failure None logs nothing. That is the case when no port was chosen or a worker already existed,
// since OpenWorker then sets no reason.
void OperationDriver::LogOpenFailure() {
    switch (open_failure_.failure) {
    case PortOpenFailure::None:
        break;
    case PortOpenFailure::NoDevice:
        log.LogLine(
            Text(language, "Номеру COM%d не соответствует ни одно устройство.", port_number));
        break;
    case PortOpenFailure::Absent:
        log.LogLine(Text(language, "Нет такого устройства — адаптер не подключён?"));
        break;
    case PortOpenFailure::InUse:
        log.LogLine(Text(language, "Порт занят другой программой."));
        break;
    case PortOpenFailure::NoPermission:
        // When a group is named and the port is not owner-only, the line says which group to join.
        // Otherwise the port first needs a udev rule.
        if (!open_failure_.ownerOnly && !open_failure_.group.empty()) {
            log.LogLine(Text(language,
                             "Нет прав на порт: добавьте пользователя в группу %s и войдите в "
                             "систему заново.",
                             open_failure_.group.c_str()));
        } else {
            log.LogLine(Text(language,
                             "Нет прав на порт: он доступен только владельцу. Нужно правило "
                             "udev, отдающее порт группе dialout, и пользователь в этой группе."));
        }
        break;
    case PortOpenFailure::Other:
        log.LogLine(Text(language, "Порт не удалось открыть или настроить (ошибка системы)."));
        break;
    }
}

void OperationDriver::LogOtherProgrammer() {
    log.LogLine(Text(language,
                     "\r\nДля программирования радиостанции необходим другой программатор [%s]\r\n",
                     info->programmer_id.c_str()));
}

// Polls the worker. Without a worker it sets STATE_CLOSE and returns false, which callers turn
// into "go on" by checking state. Below 100 it updates the bar and waits; for example, 40 sets
// percent 40, repaints and returns false. At 100 the list has finished.
bool OperationDriver::Wait() {
    if (!worker_) {
        state = STATE_CLOSE;
        return false;
    }
    const int progress = worker_->GetProgress();
    if (progress != 100) {
        percent = progress;
        Repaint();
        return false;
    }
    percent = 100;
    Repaint();
    return true;
}

// A failed open goes straight to done, not STATE_CLOSE, since no port is open to close.
bool OperationDriver::StepOpen() {
    if (!OpenWorker()) {
        log.LogLine(Text(language, "Не удалось открыть порт COM%d !!!", port_number));
        LogOpenFailure();
        log.LogLine(Text(language, "Процесс остановлен!!!"));
        Repaint();
        outcome_ = OperationOutcome::PortNotOpened;
        EnterDone();
        return false;
    }
    worker_->ClearJobs();
    // Three info requests use block numbers 0..2 as addresses, with lengths 122, 104 and 464 from
    // INFO_JOB_LENGTH, each into its own info buffer.
    for (int block = 0; block < 3; ++block) {
        TransferJob job;
        job.op = OP_REQUEST_INFO;
        job.address = block;
        job.length = INFO_JOB_LENGTH[block];
        job.buffer = Buf(BUFFER_INFO0 + block);
        worker_->AddJob(&job);
    }
    bar_color = COLOR_IDENTIFYING;
    percent = 0;
    log.LogLine(Text(language, "Порт COM%d открыт.", port_number));
    Repaint();
    // Cleared before the list starts. The error path reads has_block0 after decoding to tell
    // whether block 0 belongs to this radio.
    info->has_block0 = false;
    info->has_block1 = false;
    info->has_block2 = false;
    worker_->StartJobs();
    // Returns false: the worker's notifications drive the next step.
    state = STATE_IDENTIFYING;
    return false;
}

bool OperationDriver::StepIdentifying() {
    // While waiting it returns true only when Wait found no worker, so StepClose runs at once.
    if (!Wait()) {
        return state == STATE_CLOSE;
    }
    // On an error only block 0 is decoded, for its programmer identifier. TakeListError then logs
    // it, sets LinkError and STATE_CLOSE, so returning true runs StepClose.
    if (worker_->GetError() != 0) {
        if (worker_->InfoReceived(0)) {
            info->DecodeBlock0(Buf(BUFFER_INFO0));
        }
        // Only a block 0 of this radio names the programmer it requires; the record may
        // still hold the identifier of the radio identified before.
        if (info->has_block0 && !info->programmer_id.empty() &&
            !info->IsProgrammerAccepted(info->programmer_id)) {
            LogOtherProgrammer();
        }
        TakeListError(); // the worker reported an error: always taken
        if ((mode == MODE_WRITE || mode == MODE_RESTORE) && SafetyOn()) {
            LogUnchanged();
        }
        return true;
    }
    log.LogLine(Text(language, "Информация о станции получена."));
    if (worker_->InfoReceived(0)) {
        info->DecodeBlock0(Buf(BUFFER_INFO0));
    }
    if (worker_->InfoReceived(1)) {
        info->DecodeBlock1(Buf(BUFFER_INFO1));
    }
    if (worker_->InfoReceived(2)) {
        info->DecodeBlock2(Buf(BUFFER_INFO2));
    }
    // A write consults the plan before the checks below. When ApplyPlan returns false, the step
    // returns at once and skips the range and programmer checks.
    if (mode == MODE_WRITE && !ApplyPlan()) {
        return true;
    }
    const bool accepted = info->IsProgrammerAccepted(info->programmer_id);
    const FreqRange* current = channels->ranges.current();
    // A configuration with no chosen range set counts as a mismatch.
    const bool rangesEqual = current != nullptr && info->ranges.Equals(*current);
    // Set in every mode before branching: a radio reporting 7 programmings gives ProgramCount 8.
    settings->ProgramCount = static_cast<int32_t>(info->programming_count + 1);

    switch (mode) {
    case MODE_IDENTIFY:
        // Identify only warns about ranges and programmer, and still ends Succeeded.
        if (!rangesEqual) {
            log.LogLine(
                Text(language, "\r\nДиапазон частот в станции и файле не совпадают!!!\r\n"));
        }
        if (!accepted) {
            LogOtherProgrammer();
        }
        outcome_ = OperationOutcome::Succeeded;
        state = STATE_CLOSE;
        break;
    case MODE_READ:
        if (!accepted) {
            LogOtherProgrammer();
        }
        state = STATE_START_READ;
        break;
    case MODE_WRITE:
        if (rangesEqual && accepted) {
            state = STATE_START_WRITE;
            break;
        }
        if (!rangesEqual) {
            log.LogLine(Text(language, "\r\nДиапазон частот в станции и файле не совпадают!!!\r\n"
                                       "Запись прервана!!!\r\n"));
        }
        if (!accepted) {
            LogOtherProgrammer();
        }
        // When both checks fail, the refusal names the programmer; Ranges is kept only for an
        // accepted programmer.
        refusal_ = !accepted ? WriteRefusal::Programmer : WriteRefusal::Ranges;
        if (SafetyOn()) {
            LogUnchanged();
        }
        outcome_ = OperationOutcome::Refused;
        state = STATE_CLOSE;
        break;
    // A restore skips the range check. A rejected programmer or a failed RestoreAccepted refuses,
    // and LogUnchanged runs here whether or not a safety step is on.
    case MODE_RESTORE:
        if (!accepted) {
            LogOtherProgrammer();
            refusal_ = WriteRefusal::Programmer;
        } else if (RestoreAccepted()) {
            state = STATE_START_WRITE;
            break;
        }
        LogUnchanged();
        outcome_ = OperationOutcome::Refused;
        state = STATE_CLOSE;
        break;
    // Any other mode value closes as a success right after identification.
    default:
        outcome_ = OperationOutcome::Succeeded;
        state = STATE_CLOSE;
        break;
    }
    return true;
}

bool OperationDriver::StepStartRead() {
    bar_color = COLOR_READING;
    log.LogLine(Text(language, "Чтение ..."));
    worker_->ClearJobs();
    // The table buffers are refilled so a table not read, such as channels 100-199 when absent,
    // holds no leftovers from an earlier operation.
    buffers_[BUFFER_CHANNELS_0_99].fill(0xFF);
    buffers_[BUFFER_CHANNELS_100_199].fill(0xFF);
    buffers_[BUFFER_SETTINGS].fill(0xFF);
    // A nonzero channels2_version puts the channel table 100-199 in the list.
    second_table_ = info->channels2_version != 0;

    StartTableJobs(OP_READ_TABLE, SETTINGS_JOB_LENGTH);
    state = STATE_READING;
    return false;
}

// One job is reused for each entry. Channels 0-99 go at address 0 and channels 100-199 at 0x0C
// with the same 2012 length, then settings at address 4 with the caller's length. tables_listed_
// keeps StartJobs's result.
void OperationDriver::StartTableJobs(int32_t op, int32_t settingsLength) {
    TransferJob job;
    job.op = op;
    job.address = CHANNELS_ADDRESS;
    job.length = CHANNELS_JOB_LENGTH;
    job.buffer = Buf(BUFFER_CHANNELS_0_99);
    worker_->AddJob(&job);
    if (second_table_) {
        job.address = CHANNELS2_ADDRESS;
        job.buffer = Buf(BUFFER_CHANNELS_100_199);
        worker_->AddJob(&job);
    }
    job.address = SETTINGS_ADDRESS;
    job.length = settingsLength;
    job.buffer = Buf(BUFFER_SETTINGS);
    worker_->AddJob(&job);
    tables_listed_ = worker_->StartJobs();
}

// Error 0 means the list went through and nothing changes. Any other code fails the operation and
// closes it.
bool OperationDriver::TakeListError() {
    const int error = worker_->GetError();
    if (error == 0) {
        return false;
    }
    FailWithLinkError(error);
    state = STATE_CLOSE;
    return true;
}

void OperationDriver::FailWithLinkError(int error) {
    LogError(error);
    link_error_ = error;
    outcome_ = OperationOutcome::LinkError;
    // "No reply" tells what did arrive, so the search starts at the right end: another
    // device on the port, or a line that spoils the radio's replies.
    data_without_reply_ = error == TRANSFER_NO_REPLY && worker_ && worker_->DataWithoutReply();
    damaged_replies_ = error == TRANSFER_NO_REPLY && worker_ && worker_->DamagedReplies();
    if (data_without_reply_) {
        log.LogLine(Text(language,
                         "Получены данные без правильного ответа (к порту подключено другое "
                         "устройство?)"));
    }
    if (damaged_replies_) {
        log.LogLine(Text(language, "Ответы станции приходили искажёнными (ошибка контрольной суммы "
                                   "кадра): проверьте кабель и разъёмы."));
    }
}

// An empty backupRoot falls back to DefaultBackupRoot.
std::filesystem::path OperationDriver::BackupRoot() const {
    return safety.backupRoot.empty() ? DefaultBackupRoot()
                                     : std::filesystem::path(safety.backupRoot);
}

void OperationDriver::LogBackupFolder() {
    if (!backup_folder_.empty()) {
        // The folder path is UTF-8 and is converted so the log line stays Windows-1251.
        log.LogLine(Text(language, "Резервная копия: %s", Utf8ToCp1251(backup_folder_).c_str()));
    }
}

// A restore first takes the restored tables as the model. Returning true lets StepClose run at
// once.
bool OperationDriver::FinishWritten() {
    if (mode == MODE_RESTORE) {
        TakeRestoredModel();
    }
    outcome_ = OperationOutcome::Succeeded;
    state = STATE_CLOSE;
    return true;
}

bool OperationDriver::StepReading() {
    if (!Wait()) {
        return state == STATE_CLOSE;
    }
    // A list error ends the step before any buffer is parsed.
    if (TakeListError()) {
        return true;
    }
    // Each table is parsed on its own, so one failure still lets the others be parsed and logged.
    // Any failure makes the outcome TableError.
    bool ok = true;
    if (channels->ParseImage(Buf(BUFFER_CHANNELS_0_99), 0, language)) {
        log.LogLine(Text(language, "Таблица каналов   0-99 прочитана (версия %d.%d).",
                         Major(channels->tableVersion), Minor(channels->tableVersion)));
    } else {
        log.LogLine(Text(language, "Ошибки в таблице каналов 0-99 !!!"));
        log.LogLine(channels->lastError);
        ok = false;
    }
    if (second_table_) {
        if (channels->ParseImage(Buf(BUFFER_CHANNELS_100_199), TABLE_CHANNELS, language)) {
            log.LogLine(Text(language, "Таблица каналов 100-199 прочитана (версия %d.%d).",
                             Major(channels->tableVersion), Minor(channels->tableVersion)));
        } else {
            log.LogLine(Text(language, "Ошибки в таблице каналов 100-199 !!!"));
            log.LogLine(channels->lastError);
            ok = false;
        }
    } else {
        // Slots 100-199 show what the radio holds there: nothing.
        ClearSecondTableSlots();
        log.LogLine(
            Text(language, "В станции нет таблицы каналов 100-199, каналы 100-199 очищены."));
    }
    // A settings parse failure logs no lastError line, unlike the channel tables.
    if (settings->ParseSettingsImage(Buf(BUFFER_SETTINGS))) {
        log.LogLine(Text(language, "Таблица настроек прочитана (версия %d.%d).",
                         Major(settings->version), Minor(settings->version)));
    } else {
        log.LogLine(Text(language, "Ошибки в таблице настроек!!!"));
        ok = false;
    }
    outcome_ = ok ? OperationOutcome::Succeeded : OperationOutcome::TableError;
    state = STATE_CLOSE;
    return true;
}

// Closes the port and logs it, fills the bar and reports done. Returning false stops RunSteps;
// STATE_DONE has no step.
bool OperationDriver::StepClose() {
    CloseWorker();
    log.LogLine(Text(language, "Порт COM%d закрыт.", port_number));
    percent = 100;
    Repaint();
    EnterDone();
    return false;
}
