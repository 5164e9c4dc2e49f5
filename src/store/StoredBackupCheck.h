#pragma once

#include <string>

#include "store/OperationRecord.h"

// What is wrong with a backup kept in the store, checked as a backup folder's images are
// (TableImageFault): empty when every image is sound, else the first damaged image named
// "store:N/<file>: <fault>". A restore refuses a damaged backup before opening the port.
std::string StoredBackupFault(const StoredBackup& backup);
