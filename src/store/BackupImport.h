#pragma once

#include <filesystem>
#include <string>
#include <vector>

class HistoryStore;

// What taking backup folders into the store came to.
struct BackupImportResult {
    int added = 0;                   // new in the store
    int already = 0;                 // taken in before (the same folder content)
    std::vector<std::string> failed; // "FOLDER: why", for folders that could not be read
};

// Takes every backup folder under root (<root>/<serial>/<time>/) into the store, each with
// its images, info.txt and radio.xml, its serial and its time. A folder taken in before is
// recognised by its content and not added again. Throws StoreError when the store fails.
BackupImportResult ImportBackupFolders(HistoryStore& store, const std::filesystem::path& root);
