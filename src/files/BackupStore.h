#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/ImageFolder.h"

// Backups of radios: <root>/<serial>/<YYYYMMDD-HHMMSS>/ (the local time of the save) holding
// the table images as read (the names of an image folder), info.txt (the radio's information
// report, UTF-8), radio.xml (the configuration as read) and saved-at.txt (the instant of the
// save in UTC, "YYYY-MM-DDTHH:MM:SSZ"; backups of earlier versions have none). Folders are
// written as a whole and never deleted.

inline constexpr const char* BACKUP_INFO_FILE = "info.txt";
inline constexpr const char* BACKUP_CONFIG_FILE = "radio.xml";
inline constexpr const char* BACKUP_TIME_FILE = "saved-at.txt";
inline constexpr uint32_t NO_SERIAL = 0xFFFFFFFFu;

// $XDG_DATA_HOME/Zorvex_Prog/backups (~/.local/share/... without it) on Linux,
// %APPDATA%\Zorvex_Prog\backups on Windows. Empty when neither the variable nor a home
// directory is known.
std::filesystem::path DefaultBackupRoot();

// The serial number in decimal, "no-serial" for NO_SERIAL.
std::string SerialFolderName(uint32_t serial);

// What one backup holds besides its images.
struct BackupContent {
    ImageSet images;
    std::string infoText;  // UTF-8
    std::string configXml; // empty: no radio.xml (a table did not parse)
};

// Writes a new backup folder for the radio with that serial, named after the local time
// (a suffix -2, -3, ... when a folder of that second exists already, also one another writer
// takes at the same moment). Returns the folder. Throws FileError; nothing is left behind then,
// and a temporary folder a killed save left in the serial's folder goes.
std::filesystem::path WriteBackup(const std::filesystem::path& root, uint32_t serial,
                                  std::time_t when, const BackupContent& content);

// One backup folder as a listing shows it.
struct BackupEntry {
    std::filesystem::path folder;
    uint32_t serial = NO_SERIAL;
    std::string stamp;             // the folder's name, YYYYMMDD-HHMMSS[-N]
    std::string dateTime;          // "YYYY-MM-DD HH:MM:SS", the local time of the save
    int64_t savedAt = 0;           // the instant of the save, seconds since 1970 UTC
    int32_t programmingCount = -1; // as the radio reported it (info.txt); -1 when unknown
    int usedChannels = -1;         // -1 when an image is damaged
    std::string damage;            // why an image is damaged (ReadImageFolder); empty if sound
};

// The backups under root (of one serial when given), newest first by the instant of the save
// (for backups without saved-at.txt, their name read as local time now), so a change of time
// zone or of summer time leaves "the newest" the newest. Folders that are not backups (no
// settings image, a name that is not a time) are left out. A missing root gives an empty list
// (BackupRootProblem tells why a list is empty).
std::vector<BackupEntry> ListBackups(const std::filesystem::path& root,
                                     std::optional<uint32_t> serial = std::nullopt);

// The serial number a backup folder belongs to, from the name of its parent folder; false
// when that is neither a number nor "no-serial".
bool BackupSerial(const std::filesystem::path& folder, uint32_t& serial);

// Why no backups can be listed under root, in English ("... does not exist", "... is not a
// folder", the system's reason it cannot be read); empty when root is a readable folder.
// missing is set when root does not exist at all (no backup has been made there yet).
std::string BackupRootProblem(const std::filesystem::path& root, bool& missing);

// The programming count in a radio's information report ("Количество попыток
// программирования: N"); -1 when the report has no such line.
int32_t ReportedProgrammingCount(const std::string& infoText);

// A radio that does not keep what is written: once a verify has failed, every later backup of
// it (a restore takes one too) may hold what a failed write left, so the backup to go back to
// is the one made before the first failed attempt. <root>/<serial>/unkept.txt names it until a
// write to that radio verifies again.
//
// Records a failed verify after a write that made the backup made (empty: none) and returns
// the backup made before the first failed attempt: the one recorded earlier while it still
// exists, else made. Never throws (a record that cannot be written only loses that memory).
std::filesystem::path NoteUnkeptWrite(const std::filesystem::path& root, uint32_t serial,
                                      const std::filesystem::path& made);
// A write to that radio verified: the record goes.
void ForgetUnkeptWrites(const std::filesystem::path& root, uint32_t serial);
