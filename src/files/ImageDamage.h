#pragma once

#include <cstddef>
#include <string>

#include "files/FileError.h"
#include "files/ImageFiles.h"

// Which table an image file holds.
enum class ImageTable { Channels, Settings };

// What is wrong with a table image taken from a file, in English, or an empty text when it is
// sound: the file must hold the whole image its length field gives, the checksum must hold,
// the version must be one this program knows, and the length field must be that version's
// length (2012 for a channel table, the version's size for the settings table). fileBytes is
// the size of the file the image came from. An image that passes parses, and a radio takes it.
std::string TableImageFault(ImageTable table, const ImageBuffer& image, size_t fileBytes);

// A table image file that can be read but holds no sound image: what() names the file and the
// fault ("DIR/settings.bin: checksum error: ...").
class DamagedImage : public FileError {
public:
    using FileError::FileError;
};
