#include "store/StoredBackupCheck.h"

#include "files/ImageDamage.h"
#include "files/ImageFiles.h"

std::string StoredBackupFault(const StoredBackup& backup) {
    struct Image {
        const char* file;
        ImageTable table;
        const ImageBuffer* image;
    };
    const Image images[] = {
        {CHANNELS_0_99_FILE, ImageTable::Channels, &backup.images.channels0_99},
        {CHANNELS_100_199_FILE, ImageTable::Channels, &backup.images.channels100_199},
        {SETTINGS_FILE, ImageTable::Settings, &backup.images.settings},
    };
    for (const Image& i : images) {
        if (i.image == &backup.images.channels100_199 && !backup.images.hasChannels100_199) {
            continue;
        }
        const std::string fault = TableImageFault(i.table, *i.image, i.image->size());
        if (!fault.empty()) {
            return StoredBackupId(backup.id) + "/" + i.file + ": " + fault;
        }
    }
    return std::string();
}
