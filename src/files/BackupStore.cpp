/*
 * Stores and lists radio backups on disk. WriteBackup names a folder after the local second of the
 * save and hands the images, info.txt, an optional radio.xml and a UTC time note to
 * WriteNewFolderUnderFreeName. ListBackups walks the serial folders, then the stamp folders that
 * hold a settings image, fills each entry through Describe and sorts the result newest first.
 * Describe and DescribeBackupImages share the used-channel count, one reading a folder and one
 * using images already in memory. NoteUnkeptWrite and ForgetUnkeptWrites share the per-serial
 * unkept.txt note: NoteUnkeptWrite records a backup name and keeps returning it while it exists,
 * and ForgetUnkeptWrites deletes the note.
 */
#include "files/BackupStore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "files/AtomicFile.h"
#include "files/FileError.h"
#include "files/RegularFileRead.h"
#include "model/ChannelsContext.h"
#include "model/SettingsContext.h"

namespace fs = std::filesystem;

namespace {

// The note lives in each serial folder beside the stamp folders; NoteUnkeptWrite reads and writes
// it, and ForgetUnkeptWrites removes it.
constexpr const char* UNKEPT_FILE = "unkept.txt";
// Cap on the bytes read from saved-at.txt and unkept.txt, each of which holds one short line.
constexpr size_t MAX_NOTE_SIZE = 4096;

// An unset variable and a set but empty one both give the empty string, and callers treat the two
// alike.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// True only for a non-empty range [from, to) inside text that holds nothing but ASCII digits; an
// empty range is false, so a name ending in a bare '-' fails IsStamp.
bool AllDigits(const std::string& text, size_t from, size_t to) {
    if (to > text.size() || from >= to) {
        return false;
    }
    for (size_t i = from; i < to; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

// YYYYMMDD-HHMMSS, optionally followed by -N.
bool IsStamp(const std::string& name) {
    if (name.size() < 15 || !AllDigits(name, 0, 8) || name[8] != '-' || !AllDigits(name, 9, 15)) {
        return false;
    }
    // Past the 15 characters, only '-' followed by at least one digit may come; those digits are
    // the N that StampSuffix reads.
    return name.size() == 15 || (name[15] == '-' && AllDigits(name, 16, name.size()));
}

// Expects a name that passed IsStamp; any -N suffix is ignored, so 12345678-123456 and
// 12345678-123456-2 give the same text.
std::string DateTimeText(const std::string& stamp) {
    return stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " +
           stamp.substr(9, 2) + ":" + stamp.substr(11, 2) + ":" + stamp.substr(13, 2);
}

// Accepts "no-serial" as NO_SERIAL, or up to ten decimal digits below NO_SERIAL, so that value can
// only appear as the word and a folder named with its digits is not taken as a radio. Ten digits
// keep strtoull far from overflow.
bool ParseSerial(const std::string& name, uint32_t& serial) {
    if (name == "no-serial") {
        serial = NO_SERIAL;
        return true;
    }
    if (name.empty() || name.size() > 10 || !AllDigits(name, 0, name.size())) {
        return false;
    }
    const unsigned long long value = std::strtoull(name.c_str(), nullptr, 10);
    if (value >= NO_SERIAL) {
        return false;
    }
    serial = static_cast<uint32_t>(value);
    return true;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March so the leap day ends a year; for 1970-01-01, y becomes 1969,
    // era 4, yoe 369, doy 306 and doe 135080, and 4*146097+135080-719468 gives 0.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// "YYYY-MM-DDTHH:MM:SSZ" as seconds since 1970; false when it is not that.
bool ParseUtc(const std::string& text, int64_t& seconds) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char z = 0;
    // %c must read the 'Z' so that all seven parts are present; anything after the Z, such as the
    // newline WriteBackup appends, is ignored. A seconds value of 60 passes, which allows a leap
    // second.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &z) != 7 ||
        z != 'Z' || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) {
        return false;
    }
    seconds = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 +
              h * 3600 + mi * 60 + s;
    return true;
}

// Gives the text that ParseUtc reads back, the form WriteBackup stores in saved-at.txt.
std::string UtcText(std::time_t when) {
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &when);
#else
    gmtime_r(&when, &utc);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// The instant of a save: saved-at.txt, or for a backup of an earlier version its name read
// as local time.
int64_t SavedAt(const fs::path& folder, const std::string& stamp) {
    try {
        int64_t seconds = 0;
        // A file that is read but does not parse also falls through to the name.
        if (ParseUtc(ReadRegularFile(folder / BACKUP_TIME_FILE, MAX_NOTE_SIZE), seconds)) {
            return seconds;
        }
    } catch (const FileError&) {
        // An older backup: its name is all there is.
    }
    std::tm local{};
    local.tm_year = std::atoi(stamp.substr(0, 4).c_str()) - 1900;
    local.tm_mon = std::atoi(stamp.substr(4, 2).c_str()) - 1;
    local.tm_mday = std::atoi(stamp.substr(6, 2).c_str());
    local.tm_hour = std::atoi(stamp.substr(9, 2).c_str());
    local.tm_min = std::atoi(stamp.substr(11, 2).c_str());
    local.tm_sec = std::atoi(stamp.substr(13, 2).c_str());
    // -1 lets mktime decide whether summer time applied, so an hour that occurs twice, or not at
    // all, is settled by the C library.
    local.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&local));
}

// The N of a name YYYYMMDD-HHMMSS-N; 1 for the plain name.
long StampSuffix(const std::string& stamp) {
    // The plain name counts as 1, so in ListBackups' descending order it comes after -2, -3 of the
    // same instant.
    return stamp.size() > 16 ? std::strtol(stamp.c_str() + 16, nullptr, 10) : 1;
}

// Fills savedAt, programmingCount and usedChannels of an entry whose folder and stamp are already
// set. A missing info.txt leaves the count at -1. A FileError from the images leaves usedChannels
// at -1 and puts the message in damage, so a single broken folder does not stop a listing.
void Describe(BackupEntry& entry) {
    entry.savedAt = SavedAt(entry.folder, entry.stamp);
    try {
        entry.programmingCount = ReportedProgrammingCount(
            ReadRegularFile(entry.folder / BACKUP_INFO_FILE, MAX_READ_FILE_SIZE));
    } catch (const FileError&) {
        // No report: the count stays unknown.
    }
    try {
        const ImageSet images = ReadImageFolder(entry.folder);
        ChannelsContext channels;
        channels.ParseImage(images.channels0_99.data(), 0);
        if (images.hasChannels100_199) {
            channels.ParseImage(images.channels100_199.data(), TABLE_CHANNELS);
        }
        // Without the second image, only the first TABLE_CHANNELS slots were parsed, so only those
        // are counted.
        const int limit = images.hasChannels100_199 ? CHANNEL_COUNT : TABLE_CHANNELS;
        entry.usedChannels = static_cast<int>(
            std::count_if(channels.channels.begin(), channels.channels.begin() + limit,
                          [](const Channel& c) { return c.IsUsed(); }));
    } catch (const FileError& e) { // a damaged image (DamagedImage) or one not readable
        entry.damage = e.what();
    }
}

// The note sits in the serial folder, next to the stamp folders it may name.
fs::path UnkeptNote(const fs::path& root, uint32_t serial) {
    return root / SerialFolderName(serial) / UNKEPT_FILE;
}

} // namespace

// Does the same count as Describe, but from images already in memory and a report text passed in.
// Nothing is caught here, so anything ParseImage throws reaches the caller and entry keeps what
// was set before.
void DescribeBackupImages(const ImageSet& images, const std::string& infoText, BackupEntry& entry) {
    entry.programmingCount = ReportedProgrammingCount(infoText);
    ChannelsContext channels;
    channels.ParseImage(images.channels0_99.data(), 0);
    if (images.hasChannels100_199) {
        channels.ParseImage(images.channels100_199.data(), TABLE_CHANNELS);
    }
    const int limit = images.hasChannels100_199 ? CHANNEL_COUNT : TABLE_CHANNELS;
    entry.usedChannels =
        static_cast<int>(std::count_if(channels.channels.begin(), channels.channels.begin() + limit,
                                       [](const Channel& c) { return c.IsUsed(); }));
}

// XDG_DATA_HOME counts only as an absolute path; an empty or relative one falls back to HOME. An
// empty result is what WriteBackup refuses and what NoteUnkeptWrite and ForgetUnkeptWrites skip.
fs::path DefaultBackupRoot() {
#ifdef _WIN32
    const std::string appData = Environment("APPDATA");
    if (appData.empty()) {
        return fs::path();
    }
    return fs::path(appData) / "Zorvex_Prog" / "backups";
#else
    std::string base = Environment("XDG_DATA_HOME");
    if (base.empty() || base[0] != '/') {
        const std::string home = Environment("HOME");
        if (home.empty()) {
            return fs::path();
        }
        base = home + "/.local/share";
    }
    return fs::path(base) / "Zorvex_Prog" / "backups";
#endif
}

std::string SerialFolderName(uint32_t serial) {
    return serial == NO_SERIAL ? std::string("no-serial") : std::to_string(serial);
}

fs::path WriteBackup(const fs::path& root, uint32_t serial, std::time_t when,
                     const BackupContent& content) {
    if (root.empty()) {
        throw FileError("no folder for backups (neither XDG_DATA_HOME nor HOME is set)");
    }
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    char stamp[32];
    // The folder name uses local time while saved-at.txt gets UTC for the same moment, so
    // ListBackups can order by instant even after the zone changes.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const fs::path parent = root / SerialFolderName(serial);
    // info.txt is always written, radio.xml only when configXml is non-empty, and saved-at.txt
    // last.
    std::vector<FolderFile> extra = {{BACKUP_INFO_FILE, content.infoText}};
    if (!content.configXml.empty()) {
        extra.emplace_back(BACKUP_CONFIG_FILE, content.configXml);
    }
    extra.emplace_back(BACKUP_TIME_FILE, UtcText(when) + "\n");
    return WriteNewFolderUnderFreeName(
        [&](int n) {
            // Attempt 0 gets the plain stamp and attempt n gets -(n+1), so the first suffix is -2,
            // consistent with StampSuffix reading the plain name as 1.
            return parent / (n == 0 ? std::string(stamp) : stamp + ("-" + std::to_string(n + 1)));
        },
        FolderFiles(content.images, extra));
}

bool BackupSerial(const fs::path& folder, uint32_t& serial) {
    // A trailing separator leaves lexically_normal with an empty filename, so that step is dropped
    // first; otherwise the parent would be the backup folder instead of the serial folder.
    fs::path normal = folder.lexically_normal();
    if (normal.filename().empty()) {
        normal = normal.parent_path();
    }
    return ParseSerial(PathText(normal.parent_path().filename()), serial);
}

std::vector<BackupEntry> ListBackups(const fs::path& root, std::optional<uint32_t> serial) {
    std::vector<BackupEntry> entries;
    std::error_code ec;
    // Errors go into ec and end the walk quietly, so a missing or unreadable root gives an empty
    // list, and BackupRootProblem tells why.
    for (fs::directory_iterator radio(root, ec), end; !ec && radio != end; radio.increment(ec)) {
        uint32_t number = 0;
        // Only folders named as a serial, in the form ParseSerial accepts, are walked; other
        // entries are skipped.
        if (!radio->is_directory(ec) || !ParseSerial(PathText(radio->path().filename()), number)) {
            continue;
        }
        if (serial && *serial != number) {
            continue;
        }
        std::error_code inner;
        for (fs::directory_iterator it(radio->path(), inner), stop; !inner && it != stop;
             it.increment(inner)) {
            const std::string name = PathText(it->path().filename());
            // A stamp folder counts only when it holds the settings image; the other images are
            // checked later by Describe.
            if (!it->is_directory(inner) || !IsStamp(name) ||
                !fs::exists(it->path() / SETTINGS_FILE, inner)) {
                continue;
            }
            BackupEntry entry;
            entry.folder = it->path();
            entry.serial = number;
            entry.stamp = name;
            entry.dateTime = DateTimeText(name);
            Describe(entry);
            entries.push_back(entry);
        }
    }
    // Ties on the instant go to the higher suffix, then the larger name, then the lower serial, so
    // the order is total and does not depend on directory order.
    std::sort(entries.begin(), entries.end(), [](const BackupEntry& a, const BackupEntry& b) {
        // Newest first; within one second -2, -3 ... were taken after the plain name.
        if (a.savedAt != b.savedAt) {
            return a.savedAt > b.savedAt;
        }
        if (StampSuffix(a.stamp) != StampSuffix(b.stamp)) {
            return StampSuffix(a.stamp) > StampSuffix(b.stamp);
        }
        if (a.stamp != b.stamp) {
            return a.stamp > b.stamp;
        }
        return a.serial < b.serial;
    });
    return entries;
}

// not_found is tested before ec, so a missing root is told apart from one that cannot be read. The
// directory_iterator probe then checks that the folder can be opened, which status alone does not
// show.
std::string BackupRootProblem(const fs::path& root, bool& missing) {
    missing = false;
    std::error_code ec;
    const fs::file_status status = fs::status(root, ec);
    if (status.type() == fs::file_type::not_found) {
        missing = true;
        return "\"" + PathText(root) + "\" does not exist: no backup has been saved there";
    }
    if (ec) {
        return "cannot read \"" + PathText(root) + "\": " + ec.message();
    }
    if (!fs::is_directory(status)) {
        return "\"" + PathText(root) + "\" is not a folder";
    }
    fs::directory_iterator probe(root, ec);
    if (ec) {
        return "cannot read \"" + PathText(root) + "\": " + ec.message();
    }
    return {};
}

int32_t ReportedProgrammingCount(const std::string& infoText) {
    // notr: a line of the radio's report as info.txt holds it
    static const std::string LINE = "Количество попыток программирования: ";
    // Only the first occurrence counts, and the number must begin right after the label's trailing
    // space.
    const size_t at = infoText.find(LINE);
    if (at == std::string::npos) {
        return -1;
    }
    const char* digits = infoText.c_str() + at + LINE.size();
    if (*digits < '0' || *digits > '9') {
        return -1;
    }
    const unsigned long long value = std::strtoull(digits, nullptr, 10);
    // strtoull stops at the first non-digit. Values above INT32_MAX, including a saturated result,
    // give -1 just as a missing line does.
    return value > 0x7FFFFFFFull ? -1 : static_cast<int32_t>(value);
}

fs::path NoteUnkeptWrite(const fs::path& root, uint32_t serial, const fs::path& made) {
    // With no root, nothing is recorded and made comes back unchanged.
    if (root.empty()) {
        return made;
    }
    const fs::path note = UnkeptNote(root, serial);
    try {
        std::string name = ReadRegularFile(note, MAX_NOTE_SIZE);
        // Strips the line ends of either platform before the text is used as a folder name.
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) {
            name.pop_back();
        }
        const fs::path first = note.parent_path() / fs::path(name);
        std::error_code ec;
        // IsStamp lets only digits and '-' through, so the recorded name stays one folder inside
        // the serial folder. A recorded backup that is gone or lacks its settings image is
        // replaced below by made.
        if (IsStamp(name) && fs::exists(first / SETTINGS_FILE, ec)) {
            return first;
        }
    } catch (const FileError&) {
        // No record yet: this is the first failed attempt.
    }
    // An empty made records nothing, so a missing or stale record stays that way and the empty
    // path is returned.
    if (!made.empty()) {
        try {
            // Only the folder name is stored; it is resolved against the serial folder when read
            // back.
            WriteFileAtomically(note, PathText(made.filename()) + "\n");
        } catch (const FileError&) {
            // Only the memory of the first attempt is lost.
        }
    }
    return made;
}

void ForgetUnkeptWrites(const fs::path& root, uint32_t serial) {
    if (root.empty()) {
        return;
    }
    std::error_code ignored;
    // A note that does not exist is not an error, and any failure to remove it is ignored.
    fs::remove(UnkeptNote(root, serial), ignored);
}
