/*
 * Decides where the frequency-range list file is read and written, converts it between XML bytes
 * and a FreqRangeList, and keeps it across a program run. LocateRangeList picks the paths from an
 * environment variable, the per-user configuration directory and the executable's directory.
 * RangeListSession loads from readFrom when built and saves to writeTo, or else fallback, on
 * SaveIfModified or destruction. Each save goes through SaveMerged: under the lock file it merges
 * in the sets found on disk, then swaps the new text in only if the file still holds what was
 * merged, and retries when it changed.
 */
#include "files/RangeListFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "files/AtomicFile.h"
#include "files/FileError.h"
#include "files/FileLock.h"
#include "files/ModelXml.h"
#include "files/SameFile.h"
#include "files/XmlCommon.h"
#include "files/XmlDocument.h"

namespace fs = std::filesystem;

namespace {

const char* const USER_DIR_NAME = "Zorvex_Prog";

#ifdef _WIN32
fs::path EnvPath(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    return value == nullptr ? fs::path() : fs::path(value);
}
#else
fs::path EnvPath(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? fs::path() : fs::path(value);
}
#endif

bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

void AppendSlots(std::string& text, const char* kind, const uint32_t* begin, const uint32_t* end) {
    char line[96];
    // Slots are written in order, and the first slot whose begin or end is zero ends the run. For
    // kind "rx", i 0, begin 100 and end 200 the line is <rx0 begin="100" end="200"/>.
    for (int i = 0; i < FREQ_RANGE_SLOTS && begin[i] != 0 && end[i] != 0; ++i) {
        std::snprintf(line, sizeof line, "\t\t\t<%s%d begin=\"%d\" end=\"%d\"/>\r\n", kind, i,
                      static_cast<int>(begin[i]), static_cast<int>(end[i]));
        text += line;
    }
}

// Keeps a copy of a file that is about to be replaced; false when none could be made.
bool KeepCopy(const fs::path& path) {
    try {
        fs::path copy = path;
        copy += RANGE_LIST_BACKUP_SUFFIX;
        // Any exception from reading the file or writing the copy becomes false, which
        // SaveIfModified takes as a reason not to replace the file.
        WriteFileAtomically(copy, ReadFileBytes(path));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void SetDefaultList(FreqRangeList& list) {
    FreqRange range;
    range.SetDefault();
    list.Clear();
    list.Add(range);
    list.SetModified(true);
}

} // namespace

fs::path UserConfigDir() {
#ifdef _WIN32
    fs::path base = EnvPath(L"APPDATA");
#else
    fs::path base = EnvPath("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is treated as unset, so ~/.config is used. With neither variable
    // set the result is empty, which the locate functions treat as having no per-user directory.
    if (base.empty() || base.is_relative()) {
        const fs::path home = EnvPath("HOME");
        base = home.empty() ? fs::path() : home / ".config";
    }
#endif
    return base.empty() ? fs::path() : base / USER_DIR_NAME;
}

bool DirectoryWritable(const fs::path& dir) {
    std::error_code error;
    if (!fs::is_directory(dir, error)) {
        return false;
    }
    // The test is whether a real file can be created beside where the list would go. The probe is
    // removed afterwards; an error while removing it is ignored and the result stays true.
    const fs::path probe = TemporaryPathBeside(dir / RANGE_LIST_FILE_NAME);
    std::FILE* file = nullptr;
#ifdef _WIN32
    file = _wfopen(probe.c_str(), L"wb");
#else
    file = std::fopen(probe.c_str(), "wb");
#endif
    if (file == nullptr) {
        return false;
    }
    std::fclose(file);
    fs::remove(probe, error);
    return true;
}

RangeListLocation LocateRangeList(const fs::path& exeDir, const fs::path& userDir,
                                  bool exeDirWritable) {
    RangeListLocation location;
    const fs::path beside = exeDir / RANGE_LIST_FILE_NAME;
    if (userDir.empty()) {
        location.readFrom = beside;
        location.writeTo = beside;
        return location;
    }
    const fs::path user = userDir / RANGE_LIST_FILE_NAME;
    // An existing per-user copy wins. Otherwise the file beside the executable is used when that
    // directory is writable, with the per-user path as the fallback. When it is not writable, the
    // list is read beside the executable but written to the per-user path.
    if (Exists(user)) {
        location.readFrom = user;
        location.writeTo = user;
    } else if (exeDirWritable) {
        location.readFrom = beside;
        location.writeTo = beside;
        location.fallback = user;
    } else {
        location.readFrom = beside;
        location.writeTo = user;
    }
    return location;
}

RangeListLocation LocatePerUserRangeList(const fs::path& exeDir, const fs::path& userDir) {
    RangeListLocation location;
    const fs::path beside = exeDir / RANGE_LIST_FILE_NAME;
    if (userDir.empty()) {
        location.readFrom = beside;
        location.writeTo = beside;
        return location;
    }
    const fs::path user = userDir / RANGE_LIST_FILE_NAME;
    location.readFrom = user;
    location.writeTo = user;
    // A takeover happens only while the per-user file is missing and a file beside the executable
    // exists. writeTo stays the per-user path, so once a save has been made the per-user file is
    // the one read.
    if (!Exists(user) && !exeDir.empty() && Exists(beside)) {
        location.readFrom = beside;
        location.takeOver = true;
    }
    return location;
}

RangeListLocation LocateRangeList(const fs::path& exeDir) {
#ifdef _WIN32
    const fs::path chosen = EnvPath(L"ZORVEX_RANGE_LIST");
#else
    const fs::path chosen = EnvPath(RANGE_LIST_ENV);
#endif
    if (!chosen.empty()) {
        RangeListLocation location;
        location.readFrom = chosen;
        location.writeTo = chosen;
        return location;
    }
#ifdef _WIN32
    return LocateRangeList(exeDir, UserConfigDir(), DirectoryWritable(exeDir));
#else
    return LocatePerUserRangeList(exeDir, UserConfigDir());
#endif
}

namespace {

// The sets of a list file's bytes into list; see LoadRangeListFile.
bool ParseRangeList(FreqRangeList& list, const std::string& bytes) {
    try {
        const XmlDocument doc = XmlDocument::Parse(bytes);
        list.Clear();
        // Only the first FreqRangeList element under the root counts. FreqRange children that fail
        // LoadFromXml or IsValid are skipped one at a time; they do not fail the whole file.
        xmlNodePtr element = XmlFirstChild(doc.Root(), "FreqRangeList");
        if (element == nullptr) {
            SetDefaultList(list);
            return false;
        }
        for (xmlNodePtr n = element->children; n != nullptr; n = n->next) {
            if (n->type != XML_ELEMENT_NODE ||
                xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>("FreqRange")) != 0) {
                continue;
            }
            FreqRange range;
            if (LoadFromXml(range, n) && range.IsValid()) {
                list.Add(range);
            }
        }
        if (list.Count() == 0) {
            // Read fine but nothing usable: the program needs a current set.
            SetDefaultList(list);
            return false;
        }
        list.SetModified(false);
        return true;
    } catch (const std::exception&) {
        SetDefaultList(list);
        return false;
    }
}

} // namespace

bool LoadRangeListFile(FreqRangeList& list, const fs::path& path) {
    try {
        return ParseRangeList(list, ReadFileBytes(path));
    } catch (const std::exception&) {
        SetDefaultList(list);
        return false;
    }
}

std::string RangeListFileText(const FreqRangeList& list) {
    std::string text = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
                       "<root>\r\n"
                       "\t<FreqRangeList>\r\n";
    for (int i = 0; i < list.Count(); ++i) {
        const FreqRange& range = list.Item(i);
        if (!range.IsValid()) {
            continue;
        }
        text += "\t\t<FreqRange>\r\n";
        AppendSlots(text, "rx", range.rx_begin, range.rx_end);
        AppendSlots(text, "tx", range.tx_begin, range.tx_end);
        text += "\t\t</FreqRange>\r\n";
    }
    text += "\t</FreqRangeList>\r\n"
            "</root>\r\n";
    return text;
}

bool SaveRangeListFile(const FreqRangeList& list, const fs::path& path) {
    try {
        WriteFileAtomically(path, RangeListFileText(list));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

RangeListSession::RangeListSession(FreqRangeList& list, const fs::path& exeDir)
    : RangeListSession(list, LocateRangeList(exeDir)) {}

RangeListSession::RangeListSession(FreqRangeList& list, RangeListLocation location)
    : list_(list), location_(std::move(location)) {
    // After a failed load the list holds the default set and is modified, so it gets saved.
    // unreadable_ is set only for a file with content, and that makes SaveIfModified keep a .bak
    // copy before replacing it.
    if (!LoadRangeListFile(list_, location_.readFrom)) {
        // A missing or empty file holds nothing worth keeping; anything else does.
        std::error_code error;
        // A missing file makes file_size report an error and an empty file gives 0; in both cases
        // unreadable_ stays empty.
        const std::uintmax_t size = fs::file_size(location_.readFrom, error);
        if (!error && size > 0) {
            unreadable_ = location_.readFrom;
        }
    } else if (location_.takeOver && !SameFile(location_.readFrom, location_.writeTo)) {
        list_.SetModified(true); // the starting content moves to its own place at the end
    }
}

RangeListSession::~RangeListSession() {
    SaveIfModified();
}

void RangeListSession::Tell(RangeListEvent::Kind kind, const fs::path& target,
                            const std::string& reason, int systemError) const {
    if (!observer_) {
        return;
    }
    RangeListEvent event;
    event.kind = kind;
    event.file = target;
    event.lockFile = target;
    event.lockFile += RANGE_LIST_LOCK_SUFFIX;
    event.waitSeconds =
        static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(lockWait_).count());
    event.reason = reason;
    event.systemError = systemError;
    observer_(event);
}

namespace {

// Appends the sets of a list file's bytes that the list does not hold yet.
void MergeSets(FreqRangeList& list, const std::string& bytes) {
    FreqRangeList found;
    // A file that does not parse adds nothing, because its default set is only merged when
    // ParseRangeList returns true.
    if (ParseRangeList(found, bytes)) {
        for (int i = 0; i < found.Count(); ++i) {
            list.Add(found.Item(i));
        }
    }
}

// A file that changes this often under a save is being written by something else entirely.
constexpr int MAX_SWAPS = 100;

} // namespace

void RangeListSession::SaveMerged(const fs::path& target) {
    fs::path lockFile = target;
    lockFile += RANGE_LIST_LOCK_SUFFIX;
    // The callback is how FileLock reports waiting. The lock object lives until SaveMerged
    // returns, so every read, merge and swap below happens under the lock whenever it was
    // obtained.
    const FileLock lock(lockFile, lockWait_, [&] { Tell(RangeListEvent::Kind::Waiting, target); });
    // Another instance of the program (a second window, a script reading another radio) may
    // have written the file since it was read here: keep the sets it added. Without the lock,
    // or with a holder that outwaited us, the file may change between reading and replacing:
    // the swap finds that out, and whatever it found is merged in too.
    std::optional<std::string> onDisk = ReadFileIfAny(target);
    for (int swaps = 0; swaps < MAX_SWAPS; ++swaps) {
        if (onDisk) {
            MergeSets(list_, *onDisk);
        }
        Tell(RangeListEvent::Kind::Replacing, target);
        // onDisk is the content this merge was based on. SwapFileIn puts the new text in place
        // only when the file still matches it; otherwise swap.found holds what was there.
        const FileSwap swap = SwapFileIn(target, RangeListFileText(list_), onDisk);
        if (swap.asExpected) {
            // Saved, and checked: say so when it had to be without the lock.
            if (lock.state() == FileLock::State::TimedOut) {
                Tell(RangeListEvent::Kind::WaitedOut, target);
            } else if (lock.state() == FileLock::State::Unavailable) {
                Tell(RangeListEvent::Kind::NoLock, target, lock.error(), lock.systemError());
            }
            return;
        }
        // The changed content is merged, and the file is read again to become the expected base of
        // the next swap. After MAX_SWAPS mismatches the save gives up with FileError.
        MergeSets(list_, swap.found);
        onDisk = ReadFileIfAny(target);
    }
    throw FileError("\"" + PathText(target) + "\" keeps changing while it is saved");
}

fs::path RangeListSession::SaveIfModified() {
    if (!list_.modified()) {
        return {};
    }
    std::string reason;
    int systemError = 0;
    // writeTo is tried first and the fallback second; an empty path is skipped. reason and
    // systemError keep only the first failure met.
    for (const fs::path& target : {location_.writeTo, location_.fallback}) {
        if (target.empty()) {
            continue;
        }
        // SameFile is used for the comparison, so the target still matches the file that failed to
        // load when the path is spelled differently.
        const bool replacesUnreadable = !unreadable_.empty() && SameFile(target, unreadable_);
        if (replacesUnreadable && !KeepCopy(unreadable_)) {
            if (reason.empty()) {
                reason =
                    "\"" + PathText(target) + "\" cannot be read, and no copy of it can be kept";
            }
            continue; // never replace the file that could not be read without a copy of it
        }
        std::error_code ignored;
        fs::create_directories(target.parent_path(), ignored);
        try {
            SaveMerged(target);
        } catch (const FileError& e) {
            if (reason.empty()) {
                reason = e.what();
                systemError = e.systemError();
            }
            continue;
        } catch (const std::exception& e) {
            if (reason.empty()) {
                reason = e.what();
            }
            continue;
        }
        // Only a successful save clears the modified flag, so after a failure a later
        // SaveIfModified or the destructor tries again.
        list_.SetModified(false);
        if (replacesUnreadable) {
            unreadable_.clear();
        }
        return target;
    }
    Tell(RangeListEvent::Kind::NotSaved, location_.writeTo, reason, systemError);
    return {};
}
