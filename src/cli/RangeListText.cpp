/*
 * Turns range-list save events into the tool's one-line warnings, each with its file paths in
 * quotes. A Replacing event, and any kind not listed, gives an empty string, which means nothing
 * is said.
 */
#include "cli/RangeListText.h"

#include "files/AtomicFile.h"

namespace {

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + PathText(path) + "\"";
}

// The shared ending of the WaitedOut and NoLock texts.
const char* const CHECKED_SAVE =
    "saved without the lock, after checking that it replaces no other program's sets";

} // namespace

std::string RangeListEventText(const RangeListEvent& e) {
    switch (e.kind) {
    case RangeListEvent::Kind::Waiting:
        return "waiting up to " + std::to_string(e.waitSeconds) +
               " s for another program to finish saving the range list " + Quoted(e.file) +
               " (it holds " + Quoted(e.lockFile) +
               "; a program stopped with Ctrl+Z must be resumed or ended)";
    case RangeListEvent::Kind::WaitedOut:
        return "another program kept the range list " + Quoted(e.file) + " locked for " +
               std::to_string(e.waitSeconds) + " s: " + CHECKED_SAVE;
    case RangeListEvent::Kind::NoLock:
        return "cannot lock the range list (" + Quoted(e.lockFile) + ": " + e.reason +
               "): " + CHECKED_SAVE;
    case RangeListEvent::Kind::NotSaved:
        return "the range list " + Quoted(e.file) + " was not saved (" + e.reason +
               "): the range sets met in this run are not remembered";
    // Replacing is one of the events the tool keeps to itself.
    case RangeListEvent::Kind::Replacing:
        break;
    }
    return {};
}
