// The history store's cost. First, for identify, read and write (with backup and verify)
// against a simulated radio paced at 9600 Bd: the operation's own time, and what keeping it
// costs on top (opening the store as a run does, the backup for the write, the record),
// as a share of the operation's time; on SQLite, and on PostgreSQL when run under
// pg_virtualenv (PGHOST set). Then `history --serial N` answered through the command-line
// tool from a store of 100 000 generated records.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/CliMain.h"
#include "link/ComPorts.h"
#include "model/ChannelsContext.h"
#include "model/InfoContext.h"
#include "model/SettingsContext.h"
#include "operations/CallQueue.h"
#include "operations/OperationDriver.h"
#include "sim/PtyRadio.h"
#include "sim/SimulatedRadio.h"
#include "store/BenchIdentity.h"
#include "store/HistoryRecorder.h"
#include "store/OperationRecordBuilder.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds since start on the steady clock, which does not move with wall-clock changes, so
// every measured span is a real duration.
double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes the samples by value, so sorting leaves the caller's vector alone. It returns the upper
// middle value: four samples give index 2, the third smallest. Both callers pass 15 or 21 samples,
// never an empty vector.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One operation at 9600 Bd, then the median cost of recording it (with its backup for a
// write) in the store at url, each time as a new run would: a new recorder.
void RecordingCost(const char* engine, const std::string& url, const std::string& benchUrl) {
    SimulatedRadio radio;
    // The pseudo-terminal paces the simulated radio's replies as a 9600 Bd line, so the
    // operation's time is the one a real cable would give.
    PtyRadio pty(radio, Pacing::Line9600);
    if (!pty.Start()) {
        std::fprintf(stderr, "no pseudo-terminal: %s\n", pty.Error().c_str());
        std::exit(1);
    }
    const int port = FreeComPortNumber();
    SetComPortOverride(port, pty.DevicePath());
    ChannelsContext channels;
    SettingsContext settings;
    TInfoContext info;
    FreqRange set;
    set.SetDefault();
    channels.ranges.Select(channels.ranges.Add(set));
    // Every slot gets a frequency, so the write carries full channel tables rather than an empty
    // one.
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        channels.channels[i].freq_rx = 33000000 + 12500 * i;
        channels.channels[i].freq_tx = 33000000 + 12500 * i;
    }
    CallQueue queue;
    // The driver hands its callbacks to this function, which only queues them. Nothing runs until
    // the loop below pumps the queue on this thread.
    OperationDriver driver(channels, settings, info,
                           [&](std::function<void()> call) { queue.Post(std::move(call)); });
    driver.port_number = port;
    const fs::path backups =
        fs::temp_directory_path() / ("zorvex-bench-store-backups-" + std::to_string(::getpid()));
    driver.safety.backupRoot = backups.string();
    // Only the write turns backup and verify on; identify and read run with both off, so their
    // record keeps no backup.
    for (int32_t mode : {MODE_IDENTIFY, MODE_READ, MODE_WRITE}) {
        const bool write = mode == MODE_WRITE;
        driver.safety.backup = write;
        driver.safety.verify = write;
        BackupContent backup; // what the write's backup held, kept again below
        // Keeps no backup during the operation. It copies the content into backup and reports it
        // kept under a fixed reference, so the operation's time leaves the store out and each
        // recording round below keeps that backup again.
        driver.keepBackup = [&](const BackupContent& content, uint32_t, std::time_t) {
            backup = content;
            return BackupKeeping{true, "store:1", ""};
        };
        const auto start = Clock::now();
        // The steady clock times the operation; the system clock gives the record's start and end
        // as wall times.
        const auto wallStart = std::chrono::system_clock::now();
        driver.Start(mode);
        // Pumps queued calls in slices until the driver reports it finished.
        while (!driver.Finished()) {
            queue.RunFor(100);
        }
        const double operationMs = MsSince(start);
        OperationFacts facts;
        facts.program = "bench";
        facts.programVersion = "0";
        facts.port = pty.DevicePath();
        facts.start = wallStart;
        facts.end = std::chrono::system_clock::now();
        std::vector<double> costs;
        // Fifteen rounds; each builds a new HistoryRecorder, so opening the store is part of every
        // measured cost, as in a new run.
        for (int i = 0; i < 15; ++i) {
            const auto t = Clock::now();
            HistoryRecorder recorder(url, benchUrl);
            if (write) {
                // Only a write keeps its backup, under the serial number the operation left in
                // info.
                const BackupKeeping kept = recorder.KeepBackup(backup, info.serial_number, 0);
                if (!kept.kept) {
                    std::fprintf(stderr, "%s\n", kept.error.c_str());
                    std::exit(1);
                }
            }
            const HistoryRecorder::Delivery d =
                recorder.Record(BuildOperationRecord(driver, facts));
            if (!d.stored) {
                std::fprintf(stderr, "%s\n", d.problem.c_str());
                std::exit(1);
            }
            costs.push_back(MsSince(t));
        }
        // The median keeps one slow round from setting the figure. The share is 100 × cost /
        // operation; for example, 2.5 ms over 5000 ms prints 0.050 %.
        const double cost = Median(costs);
        std::printf("%-10s %-8s operation %8.1f ms  recording %6.2f ms (%.3f %% of it)  %s\n",
                    engine, OperationName(mode).c_str(), operationMs, cost,
                    100.0 * cost / operationMs,
                    driver.Outcome() == OperationOutcome::Succeeded ? "ok" : "FAILED");
    }
    // The error_code overload reports a failed cleanup instead of throwing.
    std::error_code ignored;
    fs::remove_all(backups, ignored);
    pty.Stop();
    SetComPortOverride(port, "");
}

// history --serial N through the tool, over a store of 100 000 records of 1000 radios.
void HistoryQueryTime(const char* engine, const std::string& url) {
    {
        // The store is opened directly in its own block, so it is released before the timed runs
        // open it through the tool.
        StoreLocation location;
        std::string error;
        ParseStoreLocation(url, location, error);
        auto store = OpenHistoryStore(location);
        const auto t = Clock::now();
        std::vector<OperationRecord> batch;
        // Serials cycle over 1000 values from 170000, so each serial gets exactly 100 records.
        // Records are 60 s apart, every third is a write, and the bench name cycles over eight
        // values.
        for (int i = 0; i < 100000; ++i) {
            OperationRecord r;
            r.uid = NewRecordUid();
            r.timeUtc = StoreTimeText(1765000000 + i * 60, 0);
            r.bench = "bench-" + std::to_string(i % 8);
            r.user = "tech";
            r.program = "zorvex-cli";
            r.programVersion = "1.0.0";
            r.port = "COM3";
            r.serial = 170000 + static_cast<uint32_t>(i % 1000);
            r.operation = i % 3 == 0 ? "write" : "read";
            r.result = "succeeded";
            r.file = "radio.xml";
            r.fileSha256 = std::string(64, 'a');
            batch.push_back(std::move(r));
            // Records go in batches of 5000: twenty AddRecords calls in all, with nothing left
            // over because 100000 divides evenly.
            if (batch.size() == 5000) {
                store->AddRecords(batch);
                batch.clear();
            }
        }
        std::printf("%-10s 100000 records generated in %.1f s\n", engine, MsSince(t) / 1000.0);
    }
    std::vector<double> times;
    size_t lines = 0;
    // Twenty-one queries. The serial steps by 37 modulo 1000 (170000, 170037, 170074, …), and
    // since 37 and 1000 share no factor, all 21 serials differ.
    for (int i = 0; i < 21; ++i) {
        std::ostringstream out, err;
        CliContext context{out, err, fs::temp_directory_path(), false, nullptr};
        const std::string serial = std::to_string(170000 + (i * 37) % 1000);
        const auto t = Clock::now();
        const int status = RunCli({"history", "--serial", serial, "--store", url}, context);
        times.push_back(MsSince(t));
        if (status != 0) {
            std::fprintf(stderr, "history failed: %s\n", err.str().c_str());
            std::exit(1);
        }
        const std::string text = out.str();
        // Each run overwrites lines, so the count printed is the last run's.
        lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    }
    std::printf("%-10s history --serial N: %zu records listed, median %.1f ms, worst %.1f ms\n",
                engine, lines, Median(times), *std::max_element(times.begin(), times.end()));
}

} // namespace

int main() {
    const fs::path dir =
        fs::temp_directory_path() / ("zorvex-bench-store-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // XDG_DATA_HOME points into dir, so per-user data locations derived from it fall inside the
    // folder removed at the end.
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    // One separate SQLite file is passed to every recorder as its second location, on both
    // engines.
    const std::string benchUrl = "sqlite:" + (dir / "bench.sqlite").string();
    RecordingCost("sqlite", "sqlite:" + (dir / "store.sqlite").string(), benchUrl);
    const bool postgres = std::getenv("PGHOST") != nullptr;
    if (postgres) {
        RecordingCost("postgresql", "postgresql://", benchUrl);
    } else {
        std::printf("postgresql: not measured (run under pg_virtualenv)\n");
    }
    // A file of its own keeps the 100000 generated records apart from the store the recording
    // rounds filled.
    HistoryQueryTime("sqlite", "sqlite:" + (dir / "history.sqlite").string());
    if (postgres) {
        HistoryQueryTime("postgresql", "postgresql://");
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return 0;
}
