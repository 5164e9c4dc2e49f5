/*
 * Writes a set of table images, with any extra files, to a folder and reads such a folder back
 * with checks. A new folder is built as a temporary sibling, flushed and then renamed into place,
 * so it appears complete or not at all. In an existing folder each file is first written
 * completely beside its target and only then replaced, in FolderFiles order. ReadImageFolder
 * validates every image with TableImageFault and throws DamagedImage on the first fault.
 */
#include "files/ImageFolder.h"

#include <cerrno>
#include <string_view>
#include <system_error>

#include "files/AtomicFile.h"
#include "files/FileError.h"
#include "files/ImageDamage.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Copies the whole buffer, so each image file written is 2048 bytes whatever its length field
// says.
std::string ImageBytes(const ImageBuffer& image) {
    return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

} // namespace

// Order is the first channel table, the second one when present, settings, then the extra files as
// given; WriteImageFolder replaces files in this order.
std::vector<FolderFile> FolderFiles(const ImageSet& images, const std::vector<FolderFile>& extra) {
    std::vector<FolderFile> files;
    files.emplace_back(CHANNELS_0_99_FILE, ImageBytes(images.channels0_99));
    if (images.hasChannels100_199) {
        files.emplace_back(CHANNELS_100_199_FILE, ImageBytes(images.channels100_199));
    }
    files.emplace_back(SETTINGS_FILE, ImageBytes(images.settings));
    files.insert(files.end(), extra.begin(), extra.end());
    return files;
}

namespace {

// Errors are ignored: it runs on cleanup paths while another exception is already on its way out.
void RemoveQuietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

// On POSIX an fsync of the directory makes the entries created or renamed in it durable; an empty
// path means the current directory, and a directory that cannot be opened is skipped. On Windows
// nothing is done.
void FlushDirectory(const fs::path& dir) {
#ifndef _WIN32
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)dir;
#endif
}

} // namespace

namespace {

// The parent of a new folder, made when missing; its temporaries left by a writer that was
// killed go.
fs::path PrepareParent(const fs::path& dir) {
    // For a bare name such as "radio1" the parent is empty and becomes "."; create_directories
    // also makes missing intermediate folders.
    const fs::path parent = dir.parent_path().empty() ? fs::path(".") : dir.parent_path();
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) {
        throw FileError("cannot create directory \"" + PathText(parent) + "\": " + ec.message());
    }
    RemoveStaleTemporaryFolders(parent);
    return parent;
}

// The files in a new temporary folder beside dir, flushed. Throws FileError; nothing remains
// then.
fs::path WriteTemporaryFolder(const fs::path& dir, const std::vector<FolderFile>& files) {
    const fs::path temporary = TemporaryPathBeside(dir);
    std::error_code ec;
    // create_directory returns false without an error when the path already exists; that case is
    // reported as "it exists".
    if (!fs::create_directory(temporary, ec) || ec) {
        throw FileError("cannot create directory \"" + PathText(temporary) +
                        "\": " + (ec ? ec.message() : std::string("it exists")));
    }
    try {
        for (const FolderFile& file : files) {
            WriteFileAtomically(temporary / file.first, file.second);
        }
        // Flushed before the rename, so the files are on disk before the folder's name appears.
        FlushDirectory(temporary);
    } catch (...) {
        RemoveQuietly(temporary);
        throw;
    }
    return temporary;
}

// A rename that failed because its target is there: a folder with files, or no folder.
bool NameTaken(const std::error_code& ec, const fs::path& dir) {
    // Platforms report a rename onto an existing target with different codes; any of these four
    // counts as the name being taken.
    if (ec == std::errc::file_exists || ec == std::errc::directory_not_empty ||
        ec == std::errc::not_a_directory || ec == std::errc::is_a_directory) {
        return true;
    }
    std::error_code ignored;
    return fs::exists(fs::symlink_status(dir, ignored)); // Windows refuses a rename onto it
}

} // namespace

void WriteNewFolder(const fs::path& named, const std::vector<FolderFile>& files) {
    // "x/" would otherwise make x itself as the parent, and then find it there.
    const fs::path dir = FolderPath(named);
    const fs::path parent = PrepareParent(dir);
    const fs::path temporary = WriteTemporaryFolder(dir, files);
    try {
        std::error_code ec;
        // Checked before the rename because on POSIX a directory renamed onto an empty directory
        // replaces it; WriteNewFolder never writes over an existing path.
        if (fs::exists(dir, ec)) {
            throw FileError("cannot write \"" + PathText(named) + "\": it exists");
        }
        fs::rename(temporary, dir, ec);
        if (ec) {
            throw FileError("cannot write \"" + PathText(named) + "\": " + ec.message());
        }
    } catch (...) {
        RemoveQuietly(temporary);
        throw;
    }
    // Flushing the parent makes the rename itself durable.
    FlushDirectory(parent);
}

// candidate(n) names the n-th choice; the files are written once, and only the rename is retried,
// for names 0 to 9999.
fs::path WriteNewFolderUnderFreeName(const std::function<fs::path(int)>& candidate,
                                     const std::vector<FolderFile>& files) {
    constexpr int MOST_NAMES = 10000;
    fs::path dir = FolderPath(candidate(0));
    const fs::path parent = PrepareParent(dir);
    const fs::path temporary = WriteTemporaryFolder(dir, files);
    try {
        for (int n = 0; n < MOST_NAMES; dir = FolderPath(candidate(++n))) {
            std::error_code ec;
            if (fs::exists(fs::symlink_status(dir, ec))) {
                continue; // taken long ago; the rename below settles a race
            }
            // A name freed or taken since the check above is settled by this rename's result.
            fs::rename(temporary, dir, ec);
            if (!ec) {
                FlushDirectory(parent);
                return dir;
            }
            // Any other failure ends the search, and the temporary folder is removed by the catch
            // below.
            if (!NameTaken(ec, dir)) {
                throw FileError("cannot write \"" + PathText(dir) + "\": " + ec.message());
            }
        }
        // Reached only when all 10000 candidate names were taken.
        throw FileError("cannot write \"" + PathText(candidate(0)) +
                        "\": " + std::to_string(MOST_NAMES) + " folders of that name exist");
    } catch (...) {
        RemoveQuietly(temporary);
        throw;
    }
}

void WriteImageFolder(const fs::path& named, const ImageSet& images,
                      const std::vector<FolderFile>& extra) {
    const fs::path dir = FolderPath(named);
    const std::vector<FolderFile> files = FolderFiles(images, extra);
    std::error_code ec;
    // symlink_status treats a dangling symlink as existing, so it is not written through;
    // is_directory then refuses it as "not a directory".
    if (!fs::exists(fs::symlink_status(dir, ec))) {
        WriteNewFolder(dir, files);
        return;
    }
    if (!fs::is_directory(dir, ec)) {
        throw FileError("cannot write into \"" + PathText(named) + "\": not a directory");
    }
    // Every file complete on the disk first; the renames that follow need no space.
    std::vector<std::pair<fs::path, fs::path>> written;
    try {
        for (const FolderFile& file : files) {
            const fs::path target = ReplacementTarget(dir / file.first);
            const fs::path temporary = TemporaryPathBeside(target);
            // Recorded before the write, so the catch removes the temporary whatever the failed
            // write left behind.
            written.emplace_back(temporary, target);
            WriteFileAtomically(temporary, file.second);
        }
    } catch (...) {
        for (const auto& [temporary, target] : written) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
        }
        throw;
    }
    // Starts only after every temporary is complete, so a full disk fails before any target has
    // changed.
    for (size_t i = 0; i < written.size(); ++i) {
        try {
            ReplaceFile(written[i].first, written[i].second);
        } catch (...) {
            // The files before it are replaced; the others keep their old content and
            // leave no temporary behind.
            for (size_t k = i; k < written.size(); ++k) {
                std::error_code ignored;
                fs::remove(written[k].first, ignored);
            }
            throw;
        }
    }
    // Reached only after every replacement has succeeded.
    if (!images.hasChannels100_199) {
        // An image of an earlier radio would be taken as this one's second table.
        fs::remove(dir / CHANNELS_100_199_FILE, ec);
    }
}

namespace {

// Reads and validates one image; the thrown text is the file's path followed by the fault.
void ReadChecked(const fs::path& dir, const char* name, ImageTable table, ImageBuffer& image) {
    const size_t bytes = ReadImageFile(dir, name, image);
    const std::string fault = TableImageFault(table, image, bytes);
    if (!fault.empty()) {
        throw DamagedImage(PathText(dir / name) + ": " + fault);
    }
}

} // namespace

// The second channel table is read only when its file exists; an error from exists counts as
// absent. The files are checked in order, and the first fault throws.
ImageSet ReadImageFolder(const fs::path& dir) {
    ImageSet images;
    std::error_code ec;
    images.hasChannels100_199 = fs::exists(dir / CHANNELS_100_199_FILE, ec);
    ReadChecked(dir, CHANNELS_0_99_FILE, ImageTable::Channels, images.channels0_99);
    if (images.hasChannels100_199) {
        ReadChecked(dir, CHANNELS_100_199_FILE, ImageTable::Channels, images.channels100_199);
    }
    ReadChecked(dir, SETTINGS_FILE, ImageTable::Settings, images.settings);
    return images;
}
