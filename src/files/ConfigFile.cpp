/*
 * Saves and opens the configuration document: an XML root holding the current frequency range set,
 * the channel table, the settings and the flag captions. Saving builds the text from a copy of the
 * table, writes it atomically and only then copies the normalised channels back. Opening reads the
 * bytes and refuses a document without Channels. It then loads every section into copies while
 * collecting problems, drops channels outside the ranges and sorts the problems by line. The
 * copies are assigned to the caller last, so a throw before that leaves the caller's objects
 * untouched.
 */
#include "files/ConfigFile.h"

#include <algorithm>
#include <utility>

#include "files/AtomicFile.h"
#include "files/FileError.h"
#include "files/MisdeclaredUtf8.h"
#include "files/ModelXml.h"
#include "files/XmlCommon.h"
#include "files/XmlDocument.h"
#include "model/Cp1251.h"
#include "model/MessageCatalog.h"

namespace {

const char* const FLAG_NAMES[8] = {"Flag0", "Flag1", "Flag2", "Flag3",
                                   "Flag4", "Flag5", "Flag6", "Flag7"};
// These are the same names ending in nullptr, the list form CheckChildren takes. ROOT_CHILDREN
// likewise lists the allowed children of the root.
const char* const FLAG_CHILDREN[] = {"Flag0", "Flag1", "Flag2", "Flag3", "Flag4",
                                     "Flag5", "Flag6", "Flag7", nullptr};
const char* const ROOT_CHILDREN[] = {"FreqRange", "Channels", "Settings", "Flags", nullptr};

// "41 012 500 Гц" (Windows-1251), or "нет" for 0.
std::string FrequencyText(int32_t hz, const MessageCatalog& texts) {
    if (hz <= 0) {
        return texts.Cp1251("нет");
    }
    std::string digits = std::to_string(hz);
    // Spaces are inserted from the right so earlier insertions do not shift later positions. For
    // 41012500, a space goes in at 5 ("41012 500"), then at 2 ("41 012 500"). The loop stops
    // before 0, so six digits give "123 456" with no leading space.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
        digits.insert(static_cast<std::size_t>(i), " ");
    }
    return texts.Format("%s Гц", digits.c_str());
}

} // namespace

namespace {

// Builds the document from a table that is normalised on the way (power levels).
std::string BuildConfigDocument(ChannelsContext& normalised, const SettingsContext& settings,
                                const FlagCaptions& captions) {
    XmlDocument doc;
    xmlNodePtr root = doc.CreateRoot("root");

    if (const FreqRange* current = normalised.ranges.current()) {
        SaveToXml(*current, root);
    } else {
        // No current set: the default set, which is also what the file would be read with.
        FreqRange fallback;
        fallback.SetDefault();
        SaveToXml(fallback, root);
    }

    SaveToXml(normalised, XmlAddChild(root, "Channels"));
    SaveToXml(settings, XmlAddChild(root, "Settings"));

    xmlNodePtr flags = XmlAddChild(root, "Flags");
    for (std::size_t n = 0; n < captions.size(); ++n) {
        XmlAddChildText(flags, FLAG_NAMES[n], captions[n]);
    }
    return doc.Serialize();
}

} // namespace

std::string ConfigDocumentText(const ChannelsContext& channels, const SettingsContext& settings,
                               const FlagCaptions& captions) {
    // The copy takes the normalisation, so the caller's table stays as given.
    ChannelsContext copy = channels;
    return BuildConfigDocument(copy, settings, captions);
}

void SaveConfigFile(const std::filesystem::path& path, ChannelsContext& channels,
                    const SettingsContext& settings, const FlagCaptions& captions) {
    // Work on a copy so the table is normalised only once the file is written.
    ChannelsContext normalised = channels;
    WriteFileAtomically(path, BuildConfigDocument(normalised, settings, captions));
    // Only the channel array is copied back. If the write throws, this line is not reached and the
    // table stays unnormalised.
    channels.channels = normalised.channels;
}

std::string RemovedChannelsWarning(const std::vector<RemovedChannel>& removed, Language language) {
    const MessageCatalog texts(language);
    std::string warning = texts.Cp1251(
        "При загрузке файла были удалены каналы, не соответствующие диапазону частот.");
    // Each removed channel adds one line after the heading sentence, with both frequencies
    // formatted by FrequencyText.
    for (const RemovedChannel& channel : removed) {
        warning += "\n" + texts.Format("Канал %d: прием %s, передача %s", channel.slot,
                                       FrequencyText(channel.freq_rx, texts).c_str(),
                                       FrequencyText(channel.freq_tx, texts).c_str());
    }
    return warning;
}

ConfigOpenResult OpenConfigFile(const std::filesystem::path& path, ChannelsContext& channels,
                                SettingsContext& settings, FlagCaptions& captions) {
    const std::string bytes = ReadFileBytes(path);
    const XmlDocument doc = XmlDocument::Parse(bytes);
    xmlNodePtr root = doc.Root();
    xmlNodePtr channelsElement = XmlFirstChild(root, "Channels");
    if (channelsElement == nullptr) {
        // Not a configuration (the range-list file, some other document): opening it would
        // wipe the channel table for nothing.
        throw FileError("the file holds no channel table (element Channels): it is not a "
                        "configuration file");
    }

    // Everything below works on copies; the caller's objects change only at the end.
    ChannelsContext table = channels;
    SettingsContext newSettings = settings;
    FlagCaptions newCaptions = captions;
    ConfigOpenResult result;
    ConfigProblems* problems = &result.problems;

    // The encoding named in the XML declaration, or empty when none is named, is checked against
    // the bytes. A nonzero line from MisdeclaredUtf8Line becomes a Utf8DeclaredAs1251 problem.
    const char* declared =
        doc.get()->encoding != nullptr ? reinterpret_cast<const char*>(doc.get()->encoding) : "";
    if (const int line = MisdeclaredUtf8Line(bytes, declared)) {
        ConfigProblem problem;
        problem.line = line;
        problem.kind = ConfigProblemKind::Utf8DeclaredAs1251;
        problems->push_back(problem);
    }
    CheckChildren(root, ROOT_CHILDREN, reinterpret_cast<const char*>(root->name), -1, problems);

    FreqRange range;
    // A FreqRange section that fails to load falls back to the default set. A valid set is added
    // to the range list and selected before the channels are loaded, and rangeSelected keeps
    // whether selecting worked.
    if (!LoadFromXml(range, XmlFirstChild(root, "FreqRange"), problems)) {
        range.SetDefault();
    }
    if (range.IsValid()) {
        const int index = table.ranges.Add(range);
        result.rangeSelected = table.ranges.Select(index);
    }

    LoadFromXml(table, channelsElement, problems);
    LoadFromXml(newSettings, XmlFirstChild(root, "Settings"), problems);

    // Without a Flags element, the caller's captions stay. With one, each missing FlagN child
    // gives the default caption, not the previous one.
    if (xmlNodePtr flags = XmlFirstChild(root, "Flags")) {
        CheckChildren(flags, FLAG_CHILDREN, "Flags", -1, problems);
        const FlagCaptions defaults = DefaultFlagCaptions();
        for (std::size_t n = 0; n < newCaptions.size(); ++n) {
            newCaptions[n] = XmlChildText(flags, FLAG_NAMES[n], defaults[n]);
        }
    }

    // A false result from RemoveOutOfRange is taken as channels having been removed. The snapshot
    // is then compared slot by slot to list those that were used and no longer are, with their old
    // frequencies.
    const auto before = table.channels;
    if (!table.RemoveOutOfRange()) {
        result.channelsRemoved = true;
        for (int i = 0; i < CHANNEL_COUNT; ++i) {
            const Channel& was = before[static_cast<std::size_t>(i)];
            if (was.IsUsed() && !table.channels[static_cast<std::size_t>(i)].IsUsed()) {
                result.removed.push_back({i, was.freq_rx, was.freq_tx});
            }
        }
        // The warning here is always built in Russian, whatever language is in use.
        result.warning = RemovedChannelsWarning(result.removed, Language::Russian);
    }
    // In file order: the loaders note them section by section.
    std::stable_sort(
        result.problems.begin(), result.problems.end(),
        [](const ConfigProblem& a, const ConfigProblem& b) { return a.line < b.line; });
    // rangeIndex and rangeText are read from table before it is moved into channels.
    result.rangeIndex = table.ranges.currentIndex();
    table.ranges.CurrentText(result.rangeText);

    channels = std::move(table);
    settings = std::move(newSettings);
    captions = std::move(newCaptions);
    return result;
}

FlagCaptions NewConfig(ChannelsContext& channels, SettingsContext& settings) {
    // Resets the table and settings in place; the default captions are returned for the caller to
    // store.
    channels.InitAll();
    settings.SetDefaults();
    return DefaultFlagCaptions();
}
