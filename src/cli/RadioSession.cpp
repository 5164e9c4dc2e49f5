/*
 * Runs one driver operation while handling all of its output on the calling thread. The driver's
 * worker posts its notifications into queue_, and Run drains the queue every 100 ms until the
 * driver finishes, so log lines, trace lines and progress appear in order. The constructor wires
 * the log, the optional exchange and traffic lines, and progress to the TerminalOutput; Run
 * applies the mode's preset, starts the driver and closes it on cancellation.
 */
#include "cli/RadioSession.h"

#include <chrono>

#include "cli/LinkTraceText.h"
#include "operations/OperationPreset.h"

RadioSession::RadioSession(ChannelsContext& channels, SettingsContext& settings, TInfoContext& info,
                           TerminalOutput& output, bool exchanges, bool traffic)
    : output_(output), driver_(channels, settings, info, [this](std::function<void()> call) {
          queue_.Post(std::move(call));
      }) {
    driver_.log.Attach(&output_);
    if (exchanges || traffic) {
        // The lines are made on the worker's thread and written on this one, in order with
        // the log lines: the worker only queues them.
        const auto start = std::chrono::steady_clock::now();
        driver_.linkObserver = [this, start, exchanges, traffic](const LinkTraceEvent& event) {
            std::string line;
            if (event.kind == LinkTraceEvent::EXCHANGE_DONE) {
                if (exchanges) {
                    line = ExchangeLine(event);
                }
            } else if (traffic) {
                // The timestamps count from when the session was built, not from when the
                // operation started.
                const auto elapsed = std::chrono::steady_clock::now() - start;
                line = TraceLine(
                    event, std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
            }
            if (!line.empty()) {
                queue_.Post([this, line = std::move(line)] { output_.Diagnostic(line); });
            }
        };
    }
    driver_.onProgress = [this] {
        // Progress is shown only while identifying, reading or writing.
        if (driver_.state == STATE_IDENTIFYING || driver_.state == STATE_READING ||
            driver_.state == STATE_WRITING) {
            output_.ShowProgress(driver_.percent);
        }
    };
}

OperationOutcome RadioSession::Run(int32_t mode, int port, const std::atomic<bool>* cancel) {
    const OperationPreset preset = PresetForMode(mode, driver_.language);
    driver_.bar_color = preset.bar_color;
    driver_.percent = preset.percent;
    driver_.port_number = port;
    driver_.Start(mode);
    while (!driver_.Finished()) {
        queue_.RunFor(100);
        // Cancellation is checked between queue runs, and Close is skipped when the driver has
        // already finished.
        if (cancel != nullptr && cancel->load() && !driver_.Finished()) {
            driver_.Close();
        }
    }
    output_.HideProgress();
    // Notifications the worker queued before it stopped find the driver done.
    queue_.RunFor(0);
    return driver_.Outcome();
}
