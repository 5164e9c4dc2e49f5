/*
 * Implements image build and image parse. Build opens a configuration, turns its channels and
 * settings into table images and writes them into a folder. Parse reads such a folder back into a
 * configuration and saves it. The second channel table is built only when a version for it is
 * given, and parsed only when the folder holds it.
 */
#include <cstdio>

#include "cli/CliCommands.h"
#include "cli/ExitStatus.h"
#include "cli/TerminalText.h"
#include "cli/Workspace.h"
#include "files/AtomicFile.h"
#include "files/ConfigFile.h"
#include "files/FileError.h"
#include "files/ImageDamage.h"
#include "files/ImageFiles.h"
#include "files/ImageFolder.h"
#include "model/TableImage.h"

namespace {

int ImageBuild(const CliOptions& o, CliContext& c) {
    Workspace w(c);
    int status = EXIT_STATUS_OK;
    if (!OpenConfig(c, w, o.operands[0], o.force, status)) {
        return status;
    }
    ImageSet images;
    // A zero version for the second channel table leaves that table out.
    images.hasChannels100_199 = o.channels2Version != 0;
    // Every table is attempted even after one fails, so each failure is reported before the single
    // "no image written".
    bool built = true;
    if (!w.channels.BuildImage(images.channels0_99.data(), o.channelsVersion, 0, o.language)) {
        CliFail(c, EXIT_STATUS_FAILED,
                std::string(CHANNELS_0_99_FILE) + ": " + TerminalText(w.channels.lastError));
        built = false;
    }
    if (images.hasChannels100_199 &&
        !w.channels.BuildImage(images.channels100_199.data(), o.channels2Version, TABLE_CHANNELS,
                               o.language)) {
        CliFail(c, EXIT_STATUS_FAILED,
                std::string(CHANNELS_100_199_FILE) + ": " + TerminalText(w.channels.lastError));
        built = false;
    }
    if (!w.settings.BuildSettingsImage(images.settings.data(), o.settingsVersion, o.language)) {
        CliFail(c, EXIT_STATUS_FAILED,
                std::string(SETTINGS_FILE) + ": " + TerminalText(w.settings.lastError));
        built = false;
    }
    if (!built) {
        return CliFail(c, EXIT_STATUS_FAILED, "no image written");
    }
    // The folder is written only after every image has been built.
    try {
        WriteImageFolder(o.operands[1], images);
    } catch (const FileError& e) {
        return CliFail(c, EXIT_STATUS_FILE, e.what());
    }
    return EXIT_STATUS_OK;
}

int ImageParse(const CliOptions& o, CliContext& c) {
    Workspace w(c);
    w.captions = NewConfig(w.channels, w.settings);
    const std::filesystem::path dir = o.operands[0];
    ImageSet images;
    try {
        images = ReadImageFolder(dir); // every image checked: each one parses
    } catch (const DamagedImage& e) {
        // A damaged image stops the command before any parsing, so no configuration is saved.
        return CliFail(c, EXIT_STATUS_FAILED, std::string(e.what()) + "; nothing saved");
    } catch (const FileError& e) {
        return CliFail(c, EXIT_STATUS_FILE, e.what());
    }
    w.channels.ParseImage(images.channels0_99.data(), 0);
    if (images.hasChannels100_199) {
        w.channels.ParseImage(images.channels100_199.data(), TABLE_CHANNELS);
    }
    w.settings.ParseSettingsImage(images.settings.data());
    int status = EXIT_STATUS_OK;
    SaveConfig(c, w, o.operands[1], status);
    return status;
}

} // namespace

int RunImageCommand(const CliOptions& o, CliContext& c) {
    return o.subcommand == "build" ? ImageBuild(o, c) : ImageParse(o, c);
}
