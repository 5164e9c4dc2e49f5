/*
 * Compares two configurations and prints their differences. Each side comes from the literal
 * operand "radio" (a live read), an image folder or a configuration file. LoadSide picks the
 * source and reports a failure through CliFail, while LoadImages and LoadRadio fill a Side and set
 * the exit status for their own failures. RunDiffCommand loads both sides, compares their whole
 * scope and writes either one JSON document or one terminal line per difference.
 */
#include "cli/DiffCommand.h"

#include <memory>
#include <system_error>

#include "cli/ExitStatus.h"
#include "cli/FailureText.h"
#include "cli/JsonWriter.h"
#include "cli/RadioSession.h"
#include "cli/RadioTarget.h"
#include "cli/TerminalOutput.h"
#include "cli/TerminalText.h"
#include "files/ConfigFile.h"
#include "files/FileError.h"
#include "files/ImageDamage.h"
#include "files/ImageFolder.h"
#include "model/ChannelsContext.h"
#include "model/Cp1251.h"
#include "model/FlagCaptions.h"
#include "model/InfoContext.h"
#include "model/SettingsContext.h"
#include "operations/ConfigDiff.h"
#include "operations/RadioSide.h"

namespace {

// One side of the comparison.
struct Side {
    ChannelsContext channels;
    SettingsContext settings;
    // Replaced by NewConfig or by the radio's identity when a side loads; it is consulted only
    // when hasCaptions is set.
    FlagCaptions captions = DefaultFlagCaptions();
    bool hasCaptions = false; // image folders carry none
};

// Parses an image folder into side; false with error set.
bool LoadImages(const std::filesystem::path& dir, Side& side, std::string& error, int& status) {
    ImageSet images;
    try {
        // A damaged image maps to the failed status and any other file error to the file status;
        // in both cases side is left untouched.
        images = ReadImageFolder(dir); // every image checked: each one parses
    } catch (const DamagedImage& e) {
        error = e.what();
        status = EXIT_STATUS_FAILED;
        return false;
    } catch (const FileError& e) {
        error = e.what();
        status = EXIT_STATUS_FILE;
        return false;
    }
    // NewConfig is called only once the folder has read without error, and then the images are
    // parsed into the side. The second channel table goes in at offset TABLE_CHANNELS, and only
    // when the folder holds one.
    side.captions = NewConfig(side.channels, side.settings);
    side.channels.ParseImage(images.channels0_99.data(), 0);
    if (images.hasChannels100_199) {
        side.channels.ParseImage(images.channels100_199.data(), TABLE_CHANNELS);
    }
    side.settings.ParseSettingsImage(images.settings.data());
    return true;
}

bool LoadRadio(const CliOptions& o, CliContext& c, Side& side, std::string& error, int& status) {
    RadioTarget target;
    if (!target.Setup(o.port, o.device, o.simulate, o.simState, error)) {
        // A failure with the state file counts as a file error; any other setup failure counts as
        // a failed operation.
        status = target.stateFileFailed() ? EXIT_STATUS_FILE : EXIT_STATUS_FAILED;
        return false;
    }
    side.captions = NewConfig(side.channels, side.settings);
    TInfoContext info;
    // The read's log goes to stderr: stdout holds the differences.
    TerminalOutput output(o.quiet ? nullptr : &c.err, c.err, c.progressBar && !o.quiet);
    RadioSession session(side.channels, side.settings, info, output, o.verbose || o.trace, o.trace);
    session.driver().language = o.language;
    session.Run(MODE_READ, target.port(), c.cancel);
    std::string stateError;
    // Finish runs before the outcome is checked, so it also runs after a failed read. A failed
    // read is reported ahead of a state file that did not save.
    const bool stateSaved = target.Finish(stateError);
    if (session.driver().Outcome() != OperationOutcome::Succeeded) {
        error = OperationFailureText("reading the radio", session.driver());
        status = EXIT_STATUS_FAILED;
        return false;
    }
    if (!stateSaved) {
        error = stateError;
        status = EXIT_STATUS_FILE;
        return false;
    }
    side.captions = AdoptRadioIdentity(info, side.channels);
    side.hasCaptions = true;
    return true;
}

bool LoadSide(const CliOptions& o, CliContext& c, const std::string& what, Side& side,
              int& status) {
    std::string error;
    std::error_code ec;
    bool ok = false;
    if (what == "radio") {
        ok = LoadRadio(o, c, side, error, status);
    } else if (std::filesystem::is_directory(what, ec)) {
        ok = LoadImages(what, side, error, status);
    } else {
        try {
            OpenConfigFile(what, side.channels, side.settings, side.captions);
            side.hasCaptions = true;
            ok = true;
        } catch (const FileError& e) {
            // Only this branch prefixes the path; the other loaders supply their own error text.
            error = what + ": " + e.what();
            status = EXIT_STATUS_FILE;
        }
    }
    if (!ok) {
        CliFail(c, status, error);
    }
    return ok;
}

} // namespace

int RunDiffCommand(const CliOptions& o, CliContext& c) {
    auto a = std::make_unique<Side>();
    auto b = std::make_unique<Side>();
    int status = EXIT_STATUS_OK;
    // The second side is loaded only when the first succeeded, so at most one failure is reported.
    if (!LoadSide(o, c, o.operands[0], *a, status) || !LoadSide(o, c, o.operands[1], *b, status)) {
        return status;
    }
    const ConfigView viewA{&a->channels, &a->settings, a->hasCaptions ? &a->captions : nullptr};
    const ConfigView viewB{&b->channels, &b->settings, b->hasCaptions ? &b->captions : nullptr};
    const ConfigDiff diff = CompareConfigs(viewA, viewB, WholeScope(viewA, viewB));
    if (o.json) {
        // KINDS is indexed by the kind's numeric value, so its entries must stay in the order of
        // the difference kinds.
        static const char* const KINDS[] = {"channel", "setting", "range_set", "flag_caption"};
        JsonWriter json;
        json.BeginObject().Key("a").String(o.operands[0]).Key("b").String(o.operands[1]);
        json.Key("differences").BeginArray();
        for (const ConfigDifference& d : diff.items) {
            json.BeginObject().Key("kind").String(KINDS[static_cast<int>(d.kind)]).Key("slot");
            // A negative slot is written as null, and the text fields are converted from CP1251 to
            // UTF-8.
            d.slot >= 0 ? json.Number(d.slot) : json.Null();
            json.Key("field").String(Cp1251ToUtf8(d.field));
            json.Key("before").String(Cp1251ToUtf8(d.before));
            json.Key("after").String(Cp1251ToUtf8(d.after));
            json.EndObject();
        }
        json.EndArray().EndObject();
        c.out << json.Text();
    } else {
        for (const ConfigDifference& d : diff.items) {
            WriteTerminalLine(c.out, Cp1251ToUtf8(DifferenceLine(d)));
        }
    }
    // As with diff(1), the status tells whether the sides differ: identical sides give
    // EXIT_STATUS_OK and any difference gives EXIT_STATUS_FAILED.
    return diff.Empty() ? EXIT_STATUS_OK : EXIT_STATUS_FAILED;
}
