/*
 * Runs a worker thread that carries out a list of table reads, table writes and info requests with
 * a radio over a serial port, and reports progress through a packed notification value. The caller
 * opens the port, fills the list with ClearJobs and AddJob, then calls StartJobs. Execute runs the
 * jobs in order, keeps status_ between 1 and 99 while it works, sets it to 100 at the end and
 * sleeps until the next StartJobs or a close. Each job makes exchanges: the packet gets its FCS,
 * is framed and sent, and the reply frame is collected, decoded and checked. Failed transactions
 * are retried up to ATTEMPTS times.
 */
#include "link/ComThread.h"

#include <chrono>
#include <cstring>

#include "link/ComPorts.h"

namespace {

uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// The expected data length of each info block by its number. 0 means no known size, and
// CheckInfoReply rejects that number.
constexpr uint32_t InfoBlockSize(uint32_t number) {
    switch (number) {
    case 0:
        return 122;
    case 1:
        return 104;
    case 2:
        return 464;
    default:
        return 0;
    }
}

} // namespace

ComThread::ComThread() = default;

ComThread::~ComThread() {
    ClosePort();
}

bool ComThread::OpenPort(int number) {
    if (IsPortOpen())
        return true;
    if (number < MIN_COM_PORT || number > MAX_COM_PORT) {
        lastOpenError_ = "COM" + std::to_string(number) + " is not a port number (1..255)";
        lastOpenFailure_ = PortOpenReason{PortOpenFailure::NoDevice, {}, false};
        return false;
    }
    const std::string device = ComPortDevice(number);
    if (!port_.Open(device, LINK_SPEED)) {
        // An empty device name means the number maps to no device, so this message replaces the
        // port's own.
        lastOpenError_ = device.empty() ? "COM" + std::to_string(number) +
                                              ": no device stands behind this port number"
                                        : port_.LastOpenError();
        lastOpenFailure_ = port_.LastOpenFailure();
        return false;
    }
    // The radio may still be answering a request of an earlier session (interrupted in the
    // middle of an exchange): let that answer pass before the first request goes out.
    port_.DiscardUntilQuiet(QUIET_MS, QUIET_LIMIT_MS);
    lastOpenError_.clear();
    lastOpenFailure_ = PortOpenReason{};
    // Each session starts with answeredSinceOpen_ false, which lets IsLateWriteAnswer skip stale
    // write answers until the first valid reply arrives.
    answeredSinceOpen_ = false;
    // portNumber_ is stored last, so IsPortOpen reports true only after the discard and resets
    // above.
    portNumber_.store(number);
    return true;
}

bool ComThread::SetNotifyWindow(Notify notify) {
    notify_ = std::move(notify);
    return true;
}

bool ComThread::IsPortOpen() const {
    const int n = portNumber_.load();
    return n >= MIN_COM_PORT && n <= MAX_COM_PORT && port_.IsOpen();
}

bool ComThread::IsBusy() const {
    if (!running_.load() || terminate_.load())
        return false;
    // Any status from 0 to 99 counts as busy; only 100 lets the list be changed.
    const uint32_t s = status_.load();
    // A list handed over (status 0) belongs to the worker as much as a running one.
    return s < 100;
}

bool ComThread::ClearJobs() {
    if (IsBusy())
        return false;
    jobCount_ = 0;
    return true;
}

bool ComThread::AddJob(const TransferJob* job) {
    // The job is copied into jobs_. The worker uses the memory its buffer points to when the job
    // runs, so that memory must outlive the list.
    if (IsBusy() || job == nullptr || jobCount_ >= MAX_JOBS)
        return false;
    jobs_[jobCount_++] = *job;
    return true;
}

bool ComThread::StartJobs() {
    if (!IsPortOpen() || IsBusy())
        return false;
    // A worker told to stop (a close asked from its own thread) runs no further list: the
    // list would never begin and its status would never reach 100.
    if (started_ && (terminate_.load() || !running_.load()))
        return false;
    {
        std::lock_guard lock(wakeMutex_);
        // Status 0 is set under wakeMutex_. The idle worker checks the status under the same
        // mutex, so it cannot miss the change between its check and its wait.
        status_.store(0);
    }
    if (!started_) {
        started_ = true;
        // Only the first start creates the thread. Later starts wake the idle worker, which then
        // sees status 0 and runs the new list.
        terminate_.store(false);
        running_.store(true);
        // The worker may post before thread_ is assigned here: it notes its own id first, so
        // a close from its notification is known for what it is.
        thread_ = std::thread([this] {
            workerId_.store(std::this_thread::get_id());
            Execute();
        });
    } else {
        wake_.notify_all();
    }
    return true;
}

int ComThread::GetProgress() const {
    const uint32_t s = status_.load();
    // Status 0, a list not yet begun, is reported as 1; values above 100 are reported as 100.
    if (s == 0)
        return 1;
    return s > 100 ? 100 : static_cast<int>(s);
}

bool ComThread::InfoReceived(int block) const {
    return block >= 0 && block < 3 && infoReceived_[block].load();
}

bool ComThread::ClosePort() {
    if (started_ && std::this_thread::get_id() == workerId_.load()) {
        // Called from the worker itself (a notification that did more than post): it cannot
        // wait for its own end, so it only asks the job loop to stop.
        terminate_.store(true);
        return false;
    }
    if (started_) {
        {
            std::lock_guard lock(wakeMutex_);
            // terminate_ is set under wakeMutex_, so the worker cannot check it and then sleep
            // through the notify.
            terminate_.store(true);
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
        // With started_ and terminate_ reset, a later StartJobs creates a fresh thread.
        started_ = false;
        workerId_.store(std::thread::id());
        terminate_.store(false);
    }
    if (port_.IsOpen())
        port_.Close();
    portNumber_.store(0);
    return true;
}

// ---------------------------------------------------------------- job loop

// The list handed over by the first StartJobs begins at once: the status is already 0, so
// there is nothing to wait for.
void ComThread::Execute() {
    // The worker starts with an empty frame collector and raw buffer, so no earlier bytes are
    // taken as part of a reply.
    ResetReceiver();
    while (!Terminated()) {
        // Status 1 marks the list as begun. The per-list counters and flags are reset before the
        // first Post reports it.
        status_.store(1);
        bytesDone_ = 0;
        bytesInJob_ = 0;
        jobIndex_ = 0;
        currentOp_.store(0);
        errorCode_.store(0);
        dataWithoutReply_.store(false);
        damagedReplies_.store(false);
        Post();
        bytesTotal_ = 0;
        for (uint32_t i = 0; i < jobCount_; ++i)
            bytesTotal_ += static_cast<uint32_t>(jobs_[i].length);

        // The first error stops the remaining jobs. The status still reaches 100 below, so the
        // caller sees the list end.
        while (!Terminated() && errorCode_.load() == 0 && jobIndex_ < jobCount_) {
            const TransferJob& job = jobs_[jobIndex_];
            currentOp_.store(job.op);
            bytesInJob_ = 0;
            switch (job.op) {
            case OP_READ_TABLE:
                ReadTable(job.address, job.buffer);
                break;
            case OP_WRITE_TABLE:
                WriteTable(job.address, job.buffer);
                break;
            case OP_REQUEST_INFO:
                RequestInfo(job.address, job.buffer);
                break;
            default:
                break;
            }
            // A job's whole length counts as done whether it succeeded or failed.
            bytesDone_ += static_cast<uint32_t>(job.length);
            bytesInJob_ = 0;
            ++jobIndex_;
            RecomputeStatus();
            Post();
        }
        status_.store(100);
        Post();

        std::unique_lock lock(wakeMutex_);
        // Waits in IDLE_POLL_MS steps until StartJobs sets status 0 or ClosePort sets terminate_.
        // Rechecking in a loop covers wakeups that bring no change.
        while (status_.load() == 100 && !terminate_.load())
            wake_.wait_for(lock, std::chrono::milliseconds(IDLE_POLL_MS));
    }
    status_.store(100);
    running_.store(false);
}

void ComThread::RecomputeStatus() {
    uint32_t s;
    // By bytes, 300 of 1200 done gives 300*98/1200+1 = 25. By jobs, 2 of 4 done gives 2*98/4+1 =
    // 50. The cap at 99 leaves 100 for the worker's end-of-list mark.
    if (bytesTotal_ == 0) {
        // Lengths that add up to nothing: count finished jobs instead of bytes.
        s = jobCount_ ? jobIndex_ * 98u / jobCount_ + 1 : 1;
    } else {
        s = (bytesDone_ + bytesInJob_) * 98u / bytesTotal_ + 1;
    }
    status_.store(s >= 100 ? 99 : s);
}

void ComThread::Post() {
    if (!notify_)
        return;
    // Packs one byte each, from low to high: port number, current operation, status, error code.
    // For example, port 3, operation 2, status 50 and no error give 0x00320203.
    const uint32_t wParam = (static_cast<uint32_t>(portNumber_.load()) & 0xFF) |
                            ((static_cast<uint32_t>(currentOp_.load()) & 0xFF) << 8) |
                            ((status_.load() & 0xFF) << 16) |
                            ((static_cast<uint32_t>(errorCode_.load()) & 0xFF) << 24);
    notify_(wParam);
}

bool ComThread::AdvanceProgress(uint32_t bytes) {
    // Progress within a job is capped at that job's length and is posted only when it changes. A
    // job of length 0 caps every value at 0.
    uint32_t cap = 0;
    if (jobIndex_ < jobCount_ && jobs_[jobIndex_].length > 0)
        cap = static_cast<uint32_t>(jobs_[jobIndex_].length);
    if (bytes > cap)
        bytes = cap;
    if (bytes == bytesInJob_)
        return false;
    bytesInJob_ = bytes;
    RecomputeStatus();
    Post();
    return true;
}

void ComThread::SetError(int code) {
    errorCode_.store(code);
}

void ComThread::BeginTransaction() {
    failedExchanges_ = 0;
    strayExchanges_ = 0;
    damagedExchanges_ = 0;
}

void ComThread::SetNoReply() {
    // Only the first error of a list is kept.
    if (errorCode_.load() != 0)
        return;
    SetError(TRANSFER_NO_REPLY);
    // dataWithoutReply_ is true only when every failed exchange saw stray bytes, for example 3
    // failures that all had stray bytes. damagedReplies_ is true when any whole frame failed to
    // decode.
    dataWithoutReply_.store(failedExchanges_ > 0 && strayExchanges_ == failedExchanges_);
    damagedReplies_.store(damagedExchanges_ > 0);
}

// ---------------------------------------------------------------- framing

void ComThread::ResetReceiver() {
    collector_.Reset();
    rawCount_ = 0;
    rawPosition_ = 0;
}

bool ComThread::BuildFrame() {
    // The FCS is stored low byte first in the two bytes that follow the packet in outPacket_.
    const uint16_t fcs = Fcs16(outPacket_, outLength_);
    outPacket_[outLength_] = static_cast<uint8_t>(fcs & 0xFF);
    outPacket_[outLength_ + 1] = static_cast<uint8_t>(fcs >> 8);
    outFrameLength_ =
        static_cast<uint32_t>(EncodeFrame(outPacket_, outLength_, outFrame_, sizeof outFrame_));
    return true;
}

bool ComThread::SendFrame() {
    // Taken before the write, so the line time below counts from when sending began.
    const auto start = Clock::now();
    const long n = port_.Write(outFrame_, outFrameLength_);
    bytesWritten_ = n > 0 ? static_cast<uint32_t>(n) : 0;
    if (observer_) {
        LinkTraceEvent event;
        event.kind = LinkTraceEvent::FRAME_SENT;
        event.bytes = outFrame_;
        event.length = bytesWritten_;
        event.op = currentOp_.load();
        event.attempt = attempt_;
        observer_(event);
    }
    // The radio answers once the whole request has reached it: the wait for the reply
    // starts when the last byte has left the line. Drivers that take the bytes long before
    // (and pseudo-terminals, which have no line) are covered by the line time, 10 bits a
    // byte at the port speed.
    port_.Drain();
    const uint32_t speed = port_.Speed();
    // For example, 100 bytes at 9600 baud give 100*10e9/9600 ns, about 104 ms. A speed of 0 adds
    // no line time.
    const auto lineTime =
        speed ? std::chrono::nanoseconds(uint64_t{outFrameLength_} * 10'000'000'000ull / speed)
              : std::chrono::nanoseconds(0);
    // Silence is measured from the later of the drain's end and the computed end of the line. The
    // reply must come within REPLY_LIMIT_MS of that point.
    silenceFrom_ = std::max<Clock::time_point>(Clock::now(), start + lineTime);
    replyDeadline_ = silenceFrom_ + std::chrono::milliseconds(REPLY_LIMIT_MS);
    strayBytes_ = false;
    return true;
}

bool ComThread::ReadChunk() {
    // Bytes left unread after a completed frame are moved to the front and returned first, before
    // the port is read again.
    if (rawCount_ > rawPosition_) {
        std::memmove(rawChunk_, rawChunk_ + rawPosition_, rawCount_ - rawPosition_);
        rawCount_ -= rawPosition_;
        rawPosition_ = 0;
        return true;
    }
    rawCount_ = 0;
    rawPosition_ = 0;
    // The wait gives up after SILENCE_MS without bytes, counted from the later of now and
    // silenceFrom_. It also gives up at replyDeadline_, even while bytes keep coming.
    const auto silenceEnd =
        std::max(Clock::now(), silenceFrom_) + std::chrono::milliseconds(SILENCE_MS);
    while (!Terminated()) {
        const auto now = Clock::now();
        // Bytes that keep arriving without ever forming a reply end the wait as well.
        if (now >= replyDeadline_)
            return false;
        const long n = port_.Read(rawChunk_, RAW_CHUNK);
        // A port read error ends the wait the same way a timeout does.
        if (n < 0)
            return false;
        if (n > 0) {
            bytesRead_ = static_cast<uint32_t>(n);
            rawCount_ = static_cast<uint32_t>(n);
            exchangeReceived_ += bytesRead_;
            if (observer_) {
                LinkTraceEvent event;
                event.kind = LinkTraceEvent::BYTES_RECEIVED;
                event.bytes = rawChunk_;
                event.length = rawCount_;
                event.op = currentOp_.load();
                event.attempt = attempt_;
                observer_(event);
            }
            return true;
        }
        if (now >= silenceEnd)
            return false;
        // The pause between reads ends early when data arrives.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(silenceEnd - now).count();
        port_.WaitReadable(static_cast<int>(std::min<long long>(left, READ_PAUSE_MS)));
    }
    return false;
}

bool ComThread::ReceiveFrame() {
    while (!Terminated()) {
        if (!ReadChunk())
            return false;
        while (rawPosition_ < rawCount_) {
            const uint8_t b = rawChunk_[rawPosition_++];
            // The flag lets Exchange count a failed exchange as one that saw stray data.
            if (b != FRAME_START && collector_.WaitingForStart())
                strayBytes_ = true; // discarded outside any frame
            // Bytes after a completed frame stay in rawChunk_ from rawPosition_ on, for the next
            // ReceiveFrame.
            switch (collector_.Push(b)) {
            case FrameCollector::Result::Complete:
                return true;
            case FrameCollector::Result::Overflow:
                strayBytes_ = true;
                return false;
            case FrameCollector::Result::NeedMore:
                break;
            }
        }
    }
    return false;
}

bool ComThread::DecodeFrame() {
    size_t n = 0;
    frameValid_ =
        DecodeFrameBody(collector_.Body(), collector_.BodyLength(), inPacket_, MAX_PACKET, n);
    inLength_ = static_cast<uint32_t>(n);
    return frameValid_;
}

bool ComThread::ReceiveReply() {
    // The first frame equal to the request is its echo and is skipped once; a second equal frame
    // counts as the reply.
    bool echoSkipped = false;
    for (;;) {
        if (!ReceiveFrame())
            return false;
        // The result is kept in frameValid_. A frame that does not decode still ends the search,
        // and Exchange judges it.
        DecodeFrame();
        if (!echoSkipped && inLength_ == outLength_ &&
            std::memcmp(inPacket_, outPacket_, outLength_) == 0) {
            echoSkipped = true; // that was the echo of the request
            continue;
        }
        if (IsLateWriteAnswer())
            continue;
        return true;
    }
}

bool ComThread::IsLateWriteAnswer() const {
    // Applies only before the first valid reply since opening, and only to an info request (first
    // byte 0x01). A write reply or write error arriving then is skipped as an answer left over
    // from an earlier session.
    if (answeredSinceOpen_ || !frameValid_ || outLength_ < 1 || outPacket_[0] != 0x01)
        return false;
    const bool writeReply = inLength_ == 4 && inPacket_[0] == 0x03;
    const bool writeError = inLength_ == 3 && inPacket_[0] == 0xFF && inPacket_[1] == 0x03;
    return writeReply || writeError;
}

// ---------------------------------------------------------------- transactions

bool ComThread::PortSpeedCheck() {
    // A failure to restore LINK_SPEED makes the transfer return false without setting an error
    // code.
    if (port_.Speed() == LINK_SPEED)
        return true;
    return port_.SetSpeed(LINK_SPEED);
}

bool ComThread::Exchange() {
    // exchangeReceived_ counts every byte read during this exchange for the trace, including the
    // echo and any stray bytes.
    exchangeReceived_ = 0;
    BuildFrame();
    SendFrame();
    // A reply with a bad FCS or broken escaping is no reply at all: its content cannot be
    // trusted, so the attempt is repeated.
    const bool received = ReceiveReply();
    const bool replied = received && frameValid_; // ReceiveReply decoded it
    if (observer_)
        ObserveExchange(replied);
    // Any valid reply, even an error answer, marks the radio as having answered since opening.
    if (replied) {
        answeredSinceOpen_ = true;
        return true;
    }
    // Failures are sorted for SetNoReply: a whole frame that did not decode counts as damaged;
    // otherwise, stray bytes without a frame count as stray.
    ++failedExchanges_;
    if (received)
        ++damagedExchanges_; // a whole frame that did not decode
    else if (strayBytes_)
        ++strayExchanges_;
    return false;
}

void ComThread::ObserveExchange(bool replied) {
    LinkTraceEvent event;
    event.kind = LinkTraceEvent::EXCHANGE_DONE;
    event.bytes = outPacket_;
    event.length = outLength_;
    event.replied = replied;
    if (replied) {
        event.reply = inPacket_;
        event.replyLength = inLength_;
    }
    event.bytesSent = bytesWritten_;
    event.bytesReceived = exchangeReceived_;
    event.op = currentOp_.load();
    // An info request carries its block number in byte 1. Other requests carry a 16-bit address,
    // low byte first, in bytes 2 and 3.
    event.address = outPacket_[0] == 0x01 ? outPacket_[1] : Le16(outPacket_ + 2);
    event.attempt = attempt_;
    observer_(event);
}

bool ComThread::CheckErrorReply() {
    // An answer starting with 0xFF is an error answer; its third byte is turned into a transfer
    // error through TransferErrorForRadioCode.
    if (inLength_ < 3 || inPacket_[0] != 0xFF)
        return false;
    SetError(TransferErrorForRadioCode(inPacket_[2]));
    return true;
}

bool ComThread::ReadTable(int32_t address, uint8_t* buffer) {
    return TransferTable(address, buffer, &ComThread::ReadPiece);
}

bool ComThread::WriteTable(int32_t address, uint8_t* buffer) {
    return TransferTable(address, buffer, &ComThread::WritePiece);
}

// Moves the four pieces of one table, each in its own transaction; the whole table is tried
// again from its first piece when a piece fails.
bool ComThread::TransferTable(int32_t address, uint8_t* buffer,
                              bool (ComThread::*piece)(uint32_t, uint8_t*)) {
    if (buffer == nullptr) {
        SetError(TRANSFER_BUFFER);
        return false;
    }
    if (!PortSpeedCheck())
        return false;
    BeginTransaction();
    // The low two address bits select the piece, so they are cleared. Address 0x0105 gives base
    // 0x0104 and pieces 0x0104 to 0x0107.
    const uint32_t base = static_cast<uint32_t>(address) & 0xFFFC;
    for (int attempt = 0; attempt < ATTEMPTS && !Terminated(); ++attempt) {
        attempt_ = attempt + 1;
        lastPiece_ = false;
        bytesInJob_ = 0;
        bool complete = true;
        // Each attempt restarts at piece 0 with lastPiece_ and progress cleared. After piece k
        // succeeds, progress moves to (k+1)*PIECE_SIZE.
        for (uint32_t k = 0; k < 4; ++k) {
            if (!(this->*piece)(base + k, buffer)) {
                complete = false;
                break;
            }
            AdvanceProgress(PIECE_SIZE * (k + 1));
        }
        if (complete)
            return true;
    }
    if (Terminated())
        return false;
    // The attempts ran out without a complete table. SetNoReply records no reply unless an error
    // is already set.
    SetNoReply();
    return false;
}

bool ComThread::ReadPiece(uint32_t address, uint8_t* buffer) {
    // Once a piece has reached the table's last byte, the remaining pieces are skipped without an
    // exchange.
    if (lastPiece_)
        return true;
    outPacket_[0] = 0x02;
    outPacket_[1] = 0x00;
    outPacket_[2] = static_cast<uint8_t>(address & 0xFF);
    outPacket_[3] = static_cast<uint8_t>((address >> 8) & 0xFF);
    outLength_ = 4;
    if (!Exchange())
        return false;
    if (CheckErrorReply())
        return false;
    return CheckReadReply(address, buffer);
}

bool ComThread::CheckReadReply(uint32_t address, uint8_t* buffer) {
    if (inPacket_[0] != 0x02) {
        SetError(TRANSFER_WRONG_REPLY);
        return false;
    }
    if (inLength_ < 4) {
        SetError(TRANSFER_LENGTH);
        return false;
    }
    if (Le16(inPacket_ + 2) != (address & 0xFFFF)) {
        SetError(TRANSFER_WRONG_REPLY);
        return false;
    }
    const uint32_t n = static_cast<uint16_t>(inLength_ - 4);
    const uint32_t k = address & 3;
    // Piece 0 carries the table's 16-bit total length at data offset 2 (packet offset 6), and
    // later pieces read it back from the buffer. A table longer than one piece must fill piece 0
    // completely.
    if (k == 0) {
        if (n < 4 || n > PIECE_SIZE) {
            SetError(TRANSFER_LENGTH);
            return false;
        }
        const uint32_t total = Le16(inPacket_ + 6);
        if (n > total || (total > PIECE_SIZE && n != PIECE_SIZE)) {
            SetError(TRANSFER_LENGTH);
            return false;
        }
        std::memcpy(buffer, inPacket_ + 4, n);
        if (n == total)
            lastPiece_ = true;
        return true;
    }
    if (n < 1 || n > PIECE_SIZE) {
        SetError(TRANSFER_LENGTH);
        return false;
    }
    // Piece k's data goes at k*PIECE_SIZE. Only the piece that reaches the total may be short, and
    // that piece sets lastPiece_.
    const uint32_t total = Le16(buffer + 2);
    const uint32_t position = PIECE_SIZE * k;
    if ((total > position + PIECE_SIZE && n != PIECE_SIZE) || position + n > total) {
        SetError(TRANSFER_LENGTH);
        return false;
    }
    std::memcpy(buffer + position, inPacket_ + 4, n);
    if (position + n == total)
        lastPiece_ = true;
    return true;
}

bool ComThread::WritePiece(uint32_t address, uint8_t* buffer) {
    if (lastPiece_)
        return true;
    // The length comes from the total stored at buffer offset 2: each piece sends up to PIECE_SIZE
    // bytes from k*PIECE_SIZE. lastPiece_ is set before the exchange, and a failed attempt clears
    // it again at the start of the next one.
    const uint32_t position = PIECE_SIZE * (address & 3);
    const uint32_t total = Le16(buffer + 2);
    uint32_t n = static_cast<uint16_t>(total - position);
    if (n > PIECE_SIZE)
        n = PIECE_SIZE;
    outPacket_[0] = 0x03;
    outPacket_[1] = 0x00;
    outPacket_[2] = static_cast<uint8_t>(address & 0xFF);
    outPacket_[3] = static_cast<uint8_t>((address >> 8) & 0xFF);
    std::memcpy(outPacket_ + 4, buffer + position, n);
    outLength_ = 4 + n;
    if (position + n >= total)
        lastPiece_ = true;
    if (!Exchange())
        return false;
    if (CheckErrorReply())
        return false;
    return CheckWriteReply(address);
}

bool ComThread::CheckWriteReply(uint32_t address) {
    if (inPacket_[0] != 0x03) {
        SetError(TRANSFER_WRONG_REPLY);
        return false;
    }
    if (inLength_ != 4) {
        SetError(TRANSFER_LENGTH);
        return false;
    }
    if (Le16(inPacket_ + 2) != (address & 0xFFFF)) {
        SetError(TRANSFER_WRONG_REPLY);
        return false;
    }
    return true;
}

bool ComThread::RequestInfo(int32_t number, uint8_t* buffer) {
    const uint32_t block = static_cast<uint32_t>(number) & 0xFF;
    // The received flag is cleared first, so a block that fails or is absent reads as not
    // received.
    if (block < 3)
        infoReceived_[block].store(false);
    if (buffer == nullptr) {
        SetError(TRANSFER_BUFFER);
        return false;
    }
    if (!PortSpeedCheck())
        return false;
    BeginTransaction();
    for (int attempt = 0; attempt < ATTEMPTS && !Terminated(); ++attempt) {
        attempt_ = attempt + 1;
        outPacket_[0] = 0x01;
        outPacket_[1] = static_cast<uint8_t>(block);
        outLength_ = 2;
        // Only a failed exchange is retried; any reply ends the attempts.
        if (!Exchange())
            continue;
        // A radio without block 2 answers its request with a data error: the block is
        // simply absent.
        if (block >= 2 && inLength_ >= 3 && inPacket_[0] == 0xFF && inPacket_[2] == 3)
            return true;
        if (CheckErrorReply())
            return false;
        return CheckInfoReply(block, buffer);
    }
    if (Terminated())
        return false;
    SetNoReply();
    return false;
}

bool ComThread::CheckInfoReply(uint32_t number, uint8_t* buffer) {
    // Blocks 0 and 1 must answer with first byte 0x01. For every block, the echoed block number
    // and a length of size plus 2 are checked; block 1, for example, needs 106 bytes.
    if (number < 2 && inPacket_[0] != 0x01) {
        SetError(TRANSFER_WRONG_REPLY);
        return false;
    }
    if (inPacket_[1] != number) {
        SetError(TRANSFER_WRONG_REPLY);
        return false;
    }
    const uint32_t size = InfoBlockSize(number);
    // A number with no known size fails without setting an error.
    if (size == 0)
        return false;
    if (inLength_ != size + 2) {
        SetError(TRANSFER_LENGTH);
        return false;
    }
    std::memcpy(buffer, inPacket_ + 2, size);
    infoReceived_[number].store(true);
    return true;
}
