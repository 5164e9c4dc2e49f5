/*
 * Checks a table image taken from a file in a fixed order (cut short, checksum, known version,
 * length matching the version) and returns the first failure as one English sentence, or an empty
 * string when all pass. The cut-short test comes first so the real cause is named before any
 * checksum mismatch it brings with it.
 */
#include "files/ImageDamage.h"

#include <cstdio>

#include "model/Channel.h"
#include "model/ChannelsContext.h"
#include "model/SettingsContext.h"
#include "model/TableImage.h"

namespace {

// Eight upper-case hex digits, zero-padded: 0x1A2B gives "00001A2B"; the 16-byte buffer holds the
// eight digits and the terminating NUL.
std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
    return text;
}

// The version word holds the major number in its high byte and the minor in its low byte: 0x0102
// gives "1.2".
std::string VersionText(unsigned version) {
    return std::to_string(version >> 8) + "." + std::to_string(version & 0xFF);
}

} // namespace

std::string TableImageFault(ImageTable table, const ImageBuffer& image, size_t fileBytes) {
    const unsigned version = GetU16(image.data() + IMAGE_VERSION_OFFSET);
    const unsigned length = GetU16(image.data() + IMAGE_SIZE_OFFSET);
    const std::string what = table == ImageTable::Settings ? "settings table" : "channel table";
    // Only a length that fits the buffer can be judged cut short: length 2012 with a 1500-byte
    // file is reported here, while a length above 2048 falls through to the later checks.
    if (length <= image.size() && fileBytes < length) {
        return "the file holds " + std::to_string(fileBytes) + " bytes of the " +
               std::to_string(length) + " its length field gives: it is cut short";
    }
    if (!ImageChecks(image.data())) {
        return "checksum error: computed " + Hex(ImageCrc(image.data(), 0, TABLE_IMAGE_SIZE)) +
               ", the file holds " + Hex(GetU32(image.data() + IMAGE_CRC_OFFSET)) +
               "; the file is damaged or was changed since it was written";
    }
    // Zero means an unknown version; it stays zero for any channel version other than the two
    // listed, and for settings when SettingsImageSize gives zero.
    unsigned expected = 0;
    if (table == ImageTable::Settings) {
        expected = SettingsImageSize(static_cast<uint16_t>(version));
    } else if (version == CHANNEL_TABLE_V1 || version == CHANNEL_TABLE_V2) {
        expected = CHANNEL_TABLE_SIZE;
    }
    if (expected == 0) {
        return "version " + VersionText(version) + " of the " + what +
               " is not known to this program";
    }
    if (length != expected) {
        return "its length field gives " + std::to_string(length) + " bytes, but a " + what +
               " of version " + VersionText(version) + " has " + std::to_string(expected);
    }
    return {};
}
