/*
 * Checks the range-list XML file end to end: the exact text RangeListFileText and
 * SaveRangeListFile produce, what LoadRangeListFile accepts or rejects, how LocateRangeList and
 * LocatePerUserRangeList choose read and write paths, and how a RangeListSession loads the list
 * when built and saves it when modified. Small helpers build range sets (Set, SetOf), test
 * membership (Holds) and run bodies in forked children (Child, ExitCode), so several processes can
 * save one file at once. The concurrency tests coordinate children through pipes, and each child
 * reports its verdict through its exit status. EnvGuard lets tests change HOME, XDG_CONFIG_HOME
 * and RANGE_LIST_ENV and restores them afterward.
 */
#include "files/RangeListFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/ConfigFile.h"
#include "files/FileLock.h"
#include "files/TestFiles.h"

namespace {

using testfiles::ReadAll;
using testfiles::TempDir;
using testfiles::WriteAll;

// The exact bytes expected for a list holding only the default set: CRLF line ends, tab
// indentation, and one FreqRange whose rx0 and tx0 both span 33000000 to 48500000. Files are
// compared against it byte for byte, so any change to the writer's spacing or line ends must be
// mirrored here.
const std::string NINE_LINE_DEFAULT = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
                                      "<root>\r\n"
                                      "\t<FreqRangeList>\r\n"
                                      "\t\t<FreqRange>\r\n"
                                      "\t\t\t<rx0 begin=\"33000000\" end=\"48500000\"/>\r\n"
                                      "\t\t\t<tx0 begin=\"33000000\" end=\"48500000\"/>\r\n"
                                      "\t\t</FreqRange>\r\n"
                                      "\t</FreqRangeList>\r\n"
                                      "</root>\r\n";

// Tests expect this set to equal the one in NINE_LINE_DEFAULT, since loading that file must give
// Item(0) == DefaultSet().
FreqRange DefaultSet() {
    FreqRange r;
    r.SetDefault();
    return r;
}

// Adds each rx pair and then each tx pair, as (begin, end), in the order given. Validity is not
// checked here, so Set({{10, 5}}, ...) gives a set the writer later drops as invalid.
FreqRange Set(std::initializer_list<std::pair<uint32_t, uint32_t>> rx,
              std::initializer_list<std::pair<uint32_t, uint32_t>> tx) {
    FreqRange r;
    for (auto [b, e] : rx) {
        r.AddRx(b, e);
    }
    for (auto [b, e] : tx) {
        r.AddTx(b, e);
    }
    return r;
}

// Wraps body in the same header and closing lines as NINE_LINE_DEFAULT, so a test states only its
// FreqRange elements; ListText("") is a list with no sets at all.
std::string ListText(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n\t<FreqRangeList>\r\n" +
           body + "\t</FreqRangeList>\r\n</root>\r\n";
}

// Restores an environment variable at the end of a test.
class EnvGuard {
public:
    // An unset variable is remembered as nullopt, so the destructor unsets it again rather than
    // setting it to an empty string. name_ is stored as a pointer, so the string it names must
    // outlive the guard; callers pass literals or a constant.
    explicit EnvGuard(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) {
            old_ = v;
        }
    }
    ~EnvGuard() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // Copying is deleted so that two guards never both restore the same variable.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The default list must match NINE_LINE_DEFAULT both as returned text and as a saved file under
// RANGE_LIST_FILE_NAME.
TEST(RangeListFile, DefaultListIsTheNineLineFileByteForByte) {
    FreqRangeList list;
    list.Add(DefaultSet());
    EXPECT_EQ(RangeListFileText(list), NINE_LINE_DEFAULT);

    TempDir dir;
    ASSERT_TRUE(SaveRangeListFile(list, dir / RANGE_LIST_FILE_NAME));
    EXPECT_EQ(ReadAll(dir / RANGE_LIST_FILE_NAME), NINE_LINE_DEFAULT);
}

// The third set holds rx pair (10, 5), whose begin exceeds its end. The expected text has only
// three FreqRange elements, so the whole set is dropped, not just its bad slot. Slots are numbered
// from 0 within each direction in insertion order, and all rx slots come before all tx slots.
TEST(RangeListFile, WritesFilledSlotsOfValidSetsOnly) {
    FreqRangeList list;
    list.Add(Set({{33000000, 40000000}, {45000000, 48500000}, {146000000, 174000000}},
                 {{33000000, 40000000}, {45000000, 48500000}, {146000000, 174000000}}));
    list.Add(Set({{41912500, 41912500}}, {{41912500, 41912500}}));
    list.Add(Set({{33000000, 48500000}, {10, 5}}, {{33000000, 48500000}})); // invalid: skipped
    list.Add(Set({{150000000, 156000000}}, {{150000000, 151000000}, {155000000, 156000000}}));
    EXPECT_EQ(RangeListFileText(list),
              ListText("\t\t<FreqRange>\r\n"
                       "\t\t\t<rx0 begin=\"33000000\" end=\"40000000\"/>\r\n"
                       "\t\t\t<rx1 begin=\"45000000\" end=\"48500000\"/>\r\n"
                       "\t\t\t<rx2 begin=\"146000000\" end=\"174000000\"/>\r\n"
                       "\t\t\t<tx0 begin=\"33000000\" end=\"40000000\"/>\r\n"
                       "\t\t\t<tx1 begin=\"45000000\" end=\"48500000\"/>\r\n"
                       "\t\t\t<tx2 begin=\"146000000\" end=\"174000000\"/>\r\n"
                       "\t\t</FreqRange>\r\n"
                       "\t\t<FreqRange>\r\n"
                       "\t\t\t<rx0 begin=\"41912500\" end=\"41912500\"/>\r\n"
                       "\t\t\t<tx0 begin=\"41912500\" end=\"41912500\"/>\r\n"
                       "\t\t</FreqRange>\r\n"
                       "\t\t<FreqRange>\r\n"
                       "\t\t\t<rx0 begin=\"150000000\" end=\"156000000\"/>\r\n"
                       "\t\t\t<tx0 begin=\"150000000\" end=\"151000000\"/>\r\n"
                       "\t\t\t<tx1 begin=\"155000000\" end=\"156000000\"/>\r\n"
                       "\t\t</FreqRange>\r\n"));

    // What was written reads back as the same valid sets in the same order.
    TempDir dir;
    ASSERT_TRUE(SaveRangeListFile(list, dir / "list.xml"));
    FreqRangeList back;
    EXPECT_TRUE(LoadRangeListFile(back, dir / "list.xml"));
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.Item(0), list.Item(0));
    EXPECT_EQ(back.Item(1), list.Item(1));
    // Only three sets were written, so the third set read back matches list item 3: list item 2
    // was the invalid set that was skipped.
    EXPECT_EQ(back.Item(2), list.Item(3));
    EXPECT_FALSE(back.modified());
    EXPECT_EQ(back.current(), nullptr); // loading selects nothing
}

// The reader is expected to ignore the root element's name, attribute order, extra attributes and
// unrelated elements, and to match FreqRange case-sensitively, so the lowercase freqrange element
// is not loaded. The set whose rx1 lacks an end is dropped whole. Of five elements, two sets
// survive.
TEST(RangeListFile, ReaderAcceptsAnyDocumentOfTheSameStructure) {
    TempDir dir;
    WriteAll(dir / "list.xml",
             "<?xml version='1.0' encoding='windows-1251'?>\n"
             "<anything><note>ignored</note>\n"
             "  <FreqRangeList extra=\"1\">\n"
             "    <comment/>\n"
             "    <FreqRange><tx0 end='48500000' begin='33000000'/>"
             "<rx0 end='48500000' begin='33000000'/><unrelated/></FreqRange>\n"
             "    <FreqRange><rx0 begin='33000000' end='48500000'/>"
             "<tx0 begin='33000000' end='48500000'/></FreqRange>\n" // duplicate
             "    <freqrange><rx0 begin='1' end='2'/><tx0 begin='1' end='2'/></freqrange>\n"
             "    <FreqRange><rx0 begin='146000000' end='150000000'/>"
             "<rx1 begin='151000000'/><tx0 begin='146000000' end='150000000'/></FreqRange>\n"
             "    <FreqRange><rx0 begin='146000000' end='174000000'/>"
             "<tx0 begin='146000000' end='174000000'/></FreqRange>\n"
             "  </FreqRangeList>\n"
             "</anything>\n");
    FreqRangeList list;
    EXPECT_TRUE(LoadRangeListFile(list, dir / "list.xml"));
    // The first two elements hold the same set (their tx0/rx0 order differs), so it is kept once;
    // the lowercase element and the set with the incomplete rx1 are not loaded, leaving the
    // default and the 146000000 to 174000000 set.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(0), DefaultSet());
    EXPECT_EQ(list.Item(1), Set({{146000000, 174000000}}, {{146000000, 174000000}}));
    // The duplicate counts once and is not a change: the file is left as it is.
    EXPECT_FALSE(list.modified());
}

// Each case starts from a list holding one selected set. Every failure must return false, replace
// the list's content with the default set alone, and mark the list modified, so a session would
// write the default file. The DOCTYPE case holds otherwise valid elements and must still fail, and
// "truncated" keeps only the first 120 bytes of the default text.
TEST(RangeListFile, FailedReadsFallBackToTheDefaultListMarkedModified) {
    struct Case {
        const char* name;
        std::optional<std::string> bytes; // nullopt: no file at all
    };
    const Case cases[] = {
        {"missing file", std::nullopt},
        {"empty file", std::string()},
        {"not XML", std::string("rx0 33000000 48500000")},
        {"truncated", NINE_LINE_DEFAULT.substr(0, 120)},
        {"no FreqRangeList",
         std::string("<root><FreqRange><rx0 begin=\"1\" end=\"2\"/></FreqRange></root>")},
        {"no valid set",
         ListText("\t\t<FreqRange>\r\n\t\t\t<rx0 begin=\"33000000\"/>\r\n\t\t</FreqRange>\r\n")},
        {"empty list", ListText("")},
        {"DOCTYPE",
         "<?xml version=\"1.0\"?><!DOCTYPE root [<!ENTITY e \"48500000\">]>"
         "<root><FreqRangeList><FreqRange><rx0 begin=\"146000000\" end=\"174000000\"/>"
         "<tx0 begin=\"146000000\" end=\"174000000\"/></FreqRange></FreqRangeList></root>"},
    };
    // A fresh TempDir per case keeps one case's file from leaking into the next.
    for (const Case& c : cases) {
        TempDir dir;
        if (c.bytes) {
            WriteAll(dir / "list.xml", *c.bytes);
        }
        FreqRangeList list;
        list.Add(Set({{150000000, 156000000}}, {{150000000, 156000000}}));
        list.Select(0);
        EXPECT_FALSE(LoadRangeListFile(list, dir / "list.xml")) << c.name;
        ASSERT_EQ(list.Count(), 1) << c.name;
        EXPECT_EQ(list.Item(0), DefaultSet()) << c.name;
        EXPECT_TRUE(list.modified()) << c.name;
    }
}

// With a writable program directory and no per-user file, reads and writes both use the file
// beside the program and the per-user path is the fallback. When the directory is read-only, reads
// still come from beside it, writes go to the per-user path, and there is no fallback. Once a
// per-user file exists it wins either way, and an empty user directory leaves everything beside
// the program.
TEST(RangeListLocation, PerUserCopyWhenPresentOrWhenTheProgramDirectoryIsReadOnly) {
    TempDir exe;
    TempDir user;
    const auto beside = exe / RANGE_LIST_FILE_NAME;
    const auto perUser = user / RANGE_LIST_FILE_NAME;

    RangeListLocation l = LocateRangeList(exe.path(), user.path(), true);
    EXPECT_EQ(l.readFrom, beside);
    EXPECT_EQ(l.writeTo, beside);
    EXPECT_EQ(l.fallback, perUser);

    l = LocateRangeList(exe.path(), user.path(), false);
    EXPECT_EQ(l.readFrom, beside); // a system-wide copy is still read
    EXPECT_EQ(l.writeTo, perUser);
    EXPECT_TRUE(l.fallback.empty());

    WriteAll(perUser, NINE_LINE_DEFAULT);
    for (bool writable : {true, false}) {
        l = LocateRangeList(exe.path(), user.path(), writable);
        EXPECT_EQ(l.readFrom, perUser);
        EXPECT_EQ(l.writeTo, perUser);
    }

    l = LocateRangeList(exe.path(), {}, false);
    EXPECT_EQ(l.readFrom, beside);
    EXPECT_EQ(l.writeTo, beside);

    // DirectoryWritable must be true for an existing writable directory and leave no probe file
    // behind, and false for a missing path or a regular file.
    EXPECT_TRUE(DirectoryWritable(exe.path()));
    EXPECT_EQ(exe.Entries(), std::set<std::string>{}); // the probe leaves nothing behind
    EXPECT_FALSE(DirectoryWritable(exe / "missing"));
    WriteAll(exe / "plain", "x");
    EXPECT_FALSE(DirectoryWritable(exe / "plain"));
}

// The expected rule: a fixed subdirectory joined onto XDG_CONFIG_HOME when that is absolute,
// otherwise onto HOME/.config. An empty or relative XDG_CONFIG_HOME is ignored, and with neither
// variable set the result is an empty path.
TEST(RangeListLocation, UserConfigDirFollowsTheEnvironment) {
    EnvGuard xdg("XDG_CONFIG_HOME");
    EnvGuard home("HOME");
    setenv("HOME", "/home/tech", 1);
    setenv("XDG_CONFIG_HOME", "/srv/conf", 1);
    EXPECT_EQ(UserConfigDir(), std::filesystem::path("/srv/conf/Zorvex_Prog"));
    setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(UserConfigDir(), std::filesystem::path("/home/tech/.config/Zorvex_Prog"));
    setenv("XDG_CONFIG_HOME", "relative/dir", 1); // not absolute: ignored
    EXPECT_EQ(UserConfigDir(), std::filesystem::path("/home/tech/.config/Zorvex_Prog"));
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    EXPECT_TRUE(UserConfigDir().empty());
}

// No file exists at first, so the session's constructor loads the default list (modified) and its
// destructor writes it out. In the second block, a file holding one set twice loads as a single
// unmodified set, so nothing is written: the file keeps both copies and the per-user directory
// stays empty.
TEST(RangeListSession, FirstRunWritesTheDefaultFileAtExitAndAnUnchangedListIsNotRewritten) {
    TempDir exe;
    TempDir user;
    const RangeListLocation location = LocateRangeList(exe.path(), user.path(), true);
    {
        FreqRangeList list;
        RangeListSession session(list, location);
        EXPECT_EQ(list.Count(), 1);
        EXPECT_TRUE(list.modified());
    }
    EXPECT_EQ(ReadAll(exe / RANGE_LIST_FILE_NAME), NINE_LINE_DEFAULT);

    // A file holding a set twice is read fine and not rewritten: the duplicate stays.
    const std::string twice =
        ListText("\t\t<FreqRange>\r\n\t\t\t<rx0 begin=\"33000000\" end=\"48500000\"/>\r\n"
                 "\t\t\t<tx0 begin=\"33000000\" end=\"48500000\"/>\r\n\t\t</FreqRange>\r\n"
                 "\t\t<FreqRange>\r\n\t\t\t<rx0 begin=\"33000000\" end=\"48500000\"/>\r\n"
                 "\t\t\t<tx0 begin=\"33000000\" end=\"48500000\"/>\r\n\t\t</FreqRange>\r\n");
    WriteAll(exe / RANGE_LIST_FILE_NAME, twice);
    {
        FreqRangeList list;
        RangeListSession session(list, location);
        EXPECT_EQ(list.Count(), 1);
        EXPECT_FALSE(list.modified());
    }
    EXPECT_EQ(ReadAll(exe / RANGE_LIST_FILE_NAME), twice);
    EXPECT_EQ(user.Entries(), std::set<std::string>{});
}

// The default list replaces a file that could not be read, but what that file held is kept
// beside it: a hand-edited list with one typo must not lose every set in it.
TEST(RangeListSession, UnreadableFileIsKeptAsACopyBeforeTheDefaultListReplacesIt) {
    // One valid FreqRange element; the last part of the test builds its unreadable file from it.
    const std::string vhfSet = "\t\t<FreqRange>\r\n"
                               "\t\t\t<rx0 begin=\"146000000\" end=\"174000000\"/>\r\n"
                               "\t\t\t<tx0 begin=\"146000000\" end=\"174000000\"/>\r\n"
                               "\t\t</FreqRange>\r\n";
    struct Case {
        const char* name;
        std::optional<std::string> bytes; // nullopt: no file at all
        bool kept;                        // a copy of the old bytes is expected
    };
    // A missing or empty file has nothing worth keeping, so only the typo and no-valid-set cases
    // expect a copy. In every case the default list replaces the file.
    const Case cases[] = {
        {"missing file", std::nullopt, false},
        {"empty file", std::string(), false},
        {"typo", // the tx0 element lacks its "/>"
         ListText("\t\t<FreqRange>\r\n\t\t\t<rx0 begin=\"146000000\" end=\"174000000\"/>\r\n"
                  "\t\t\t<tx0 begin=\"146000000\" end=\"174000000\"\r\n\t\t</FreqRange>\r\n"),
         true},
        {"no valid set",
         ListText("\t\t<FreqRange>\r\n\t\t\t<rx0 begin=\"146000000\"/>\r\n\t\t</FreqRange>\r\n"),
         true},
    };
    const std::string name = RANGE_LIST_FILE_NAME;
    const std::string copy = name + RANGE_LIST_BACKUP_SUFFIX;
    const std::string lock = name + RANGE_LIST_LOCK_SUFFIX;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir exe;
        TempDir user;
        if (c.bytes) {
            WriteAll(exe / name, *c.bytes);
        }
        {
            FreqRangeList list;
            RangeListSession session(list, LocateRangeList(exe.path(), user.path(), true));
            EXPECT_EQ(list.Count(), 1);
        }
        EXPECT_EQ(ReadAll(exe / name), NINE_LINE_DEFAULT);
        if (c.kept) {
            // The directory must hold exactly the rewritten list, the copy
            // (RANGE_LIST_BACKUP_SUFFIX) and the lock file (RANGE_LIST_LOCK_SUFFIX).
            EXPECT_EQ(exe.Entries(), (std::set<std::string>{name, copy, lock}));
            EXPECT_EQ(ReadAll(exe / copy), *c.bytes);
        } else {
            EXPECT_EQ(exe.Entries(), (std::set<std::string>{name, lock}));
        }
        EXPECT_EQ(user.Entries(), std::set<std::string>{});
    }

    // No copy can be made (a directory holds the copy's name): the unreadable file stays as it
    // was and the list goes to the per-user copy instead.
    TempDir exe;
    TempDir user;
    // The document stops after the set, with no closing tags, so it cannot be loaded.
    const std::string typo = "<root><FreqRangeList>" + vhfSet;
    WriteAll(exe / name, typo);
    // A directory at the copy's name makes the copy impossible. The session must then leave the
    // unreadable file untouched, and SaveIfModified must return the per-user path it wrote
    // instead.
    std::filesystem::create_directory(exe / copy);
    std::filesystem::path written;
    {
        FreqRangeList list;
        RangeListSession session(list, LocateRangeList(exe.path(), user.path(), true));
        written = session.SaveIfModified();
    }
    EXPECT_EQ(written, user / name);
    EXPECT_EQ(ReadAll(exe / name), typo);
    EXPECT_EQ(ReadAll(user / name), NINE_LINE_DEFAULT);
}

// A configuration saved with a new set is opened into a list whose session loaded the default
// file. Opening must add the set and mark the list modified. SaveIfModified returns the file it
// wrote beside the program and clears the flag, so a second open finds the set already present and
// changes nothing.
TEST(RangeListSession, NewRangeSetFromAConfigurationIsAppendedToTheFileAtExit) {
    TempDir exe;
    TempDir user;
    WriteAll(exe / RANGE_LIST_FILE_NAME, NINE_LINE_DEFAULT);
    const FreqRange vhf = Set({{146000000, 174000000}}, {{146000000, 174000000}});

    // A configuration carrying the new set.
    {
        ChannelsContext source;
        source.ranges.Select(source.ranges.Add(vhf));
        SettingsContext settings;
        SaveConfigFile(exe / "config.xml", source, settings, DefaultFlagCaptions());
    }
    {
        ChannelsContext table;
        RangeListSession session(table.ranges, LocateRangeList(exe.path(), user.path(), true));
        table.ranges.Select(0);
        EXPECT_FALSE(table.ranges.modified());
        SettingsContext settings;
        FlagCaptions captions = DefaultFlagCaptions();
        OpenConfigFile(exe / "config.xml", table, settings, captions);
        EXPECT_TRUE(table.ranges.modified());
        // The program directory is writable, so the save goes beside the program.
        EXPECT_EQ(session.SaveIfModified(), exe / RANGE_LIST_FILE_NAME);
        // Opening it again finds the set in the list: nothing more to write.
        OpenConfigFile(exe / "config.xml", table, settings, captions);
        EXPECT_FALSE(table.ranges.modified());
    }
    FreqRangeList back;
    ASSERT_TRUE(LoadRangeListFile(back, exe / RANGE_LIST_FILE_NAME));
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Item(0), DefaultSet());
    EXPECT_EQ(back.Item(1), vhf);
}

// Two instances at once (the desktop program and a script, or scripts reading several radios):
// each adds the set of its radio, and the one that writes last keeps the other's set too.
TEST(RangeListSession, SetsAddedByAnotherInstanceMeanwhileAreKept) {
    TempDir exe;
    TempDir user;
    WriteAll(exe / RANGE_LIST_FILE_NAME, NINE_LINE_DEFAULT);
    const RangeListLocation location = LocateRangeList(exe.path(), user.path(), true);
    const FreqRange vhf = Set({{146000000, 174000000}}, {{146000000, 174000000}});
    const FreqRange low = Set({{33000000, 40000000}}, {{33000000, 40000000}});

    FreqRangeList first;
    FreqRangeList second;
    {
        RangeListSession a(first, location);
        RangeListSession b(second, location);
        first.Select(first.Add(vhf));
        second.Select(second.Add(low));
        EXPECT_EQ(a.SaveIfModified(), exe / RANGE_LIST_FILE_NAME);
        EXPECT_EQ(b.SaveIfModified(), exe / RANGE_LIST_FILE_NAME);
    }
    FreqRangeList back;
    ASSERT_TRUE(LoadRangeListFile(back, exe / RANGE_LIST_FILE_NAME));
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.Item(0), DefaultSet());
    EXPECT_EQ(back.Item(1), low); // the writer's own order first
    EXPECT_EQ(back.Item(2), vhf);
    EXPECT_EQ(second.currentIndex(), 1); // the current set stays current
}

// exe/"bin" is a regular file, so nothing can be written under it, and userDir does not exist yet.
// The save must create userDir, write the per-user file and clear the modified flag. On the next
// start that file exists, so it is chosen for both reading and writing.
TEST(RangeListSession, ListThatCannotGoNextToTheProgramGoesToThePerUserCopy) {
    TempDir exe;
    TempDir user;
    const auto userDir = user / "nested" / "Zorvex_Prog"; // created on demand
    // The program's "directory" is a plain file here, so nothing can be written under it.
    WriteAll(exe / "bin", "not a directory");
    RangeListLocation location = LocateRangeList(exe / "bin", userDir, true);
    std::filesystem::path written;
    {
        FreqRangeList list;
        RangeListSession session(list, location);
        list.Add(Set({{146000000, 174000000}}, {{146000000, 174000000}}));
        written = session.SaveIfModified();
        EXPECT_FALSE(list.modified());
    }
    EXPECT_EQ(written, userDir / RANGE_LIST_FILE_NAME);
    FreqRangeList back;
    ASSERT_TRUE(LoadRangeListFile(back, written));
    EXPECT_EQ(back.Count(), 2);

    // The next start reads (and writes) the per-user copy.
    location = LocateRangeList(exe / "bin", userDir, true);
    EXPECT_EQ(location.readFrom, written);
    EXPECT_EQ(location.writeTo, written);
}

// With RANGE_LIST_ENV set, the file it names is used for reading and writing whether or not it
// exists. Otherwise writes always go to the per-user path, under XDG_CONFIG_HOME or ~/.config. A
// file beside the program is read only when there is no per-user file, and only then is takeOver
// true. The one-argument form never has a fallback.
TEST(RangeListLocation, PerUserListUnlessTheEnvironmentNamesAnother) {
    EnvGuard xdg("XDG_CONFIG_HOME");
    EnvGuard home("HOME");
    EnvGuard chosen(RANGE_LIST_ENV);
    TempDir root;
    const auto exe = root / "exe";
    std::filesystem::create_directories(exe);
    setenv("HOME", (root / "home").c_str(), 1);
    const auto xdgList = root / "xdg" / "Zorvex_Prog" / RANGE_LIST_FILE_NAME;
    const auto homeList = root / "home" / ".config" / "Zorvex_Prog" / RANGE_LIST_FILE_NAME;
    const auto beside = exe / RANGE_LIST_FILE_NAME;
    const auto named = root / "scripts" / "ranges.xml";
    struct Case {
        const char* what;
        bool envSet, xdgSet, userFile, besideFile;
        std::filesystem::path readFrom, writeTo;
        bool takeOver;
    };
    const Case cases[] = {
        {"first run, nothing anywhere", false, true, false, false, xdgList, xdgList, false},
        {"first run, list next to the program", false, true, false, true, beside, xdgList, true},
        {"per-user list exists", false, true, true, true, xdgList, xdgList, false},
        {"no XDG_CONFIG_HOME: ~/.config", false, false, false, false, homeList, homeList, false},
        {"environment names the file", true, true, true, true, named, named, false},
        {"environment names a missing file", true, false, false, false, named, named, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the XDG tree and the file beside the program left by the previous case, so each
        // case starts only with what its flags create.
        std::filesystem::remove_all(root / "xdg");
        std::filesystem::remove(beside);
        if (c.envSet) {
            setenv(RANGE_LIST_ENV, named.c_str(), 1);
        } else {
            unsetenv(RANGE_LIST_ENV);
        }
        if (c.xdgSet) {
            setenv("XDG_CONFIG_HOME", (root / "xdg").c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        if (c.userFile) {
            std::filesystem::create_directories(xdgList.parent_path());
            WriteAll(xdgList, NINE_LINE_DEFAULT);
        }
        if (c.besideFile) {
            WriteAll(beside, NINE_LINE_DEFAULT);
        }
        const RangeListLocation l = LocateRangeList(exe);
        EXPECT_EQ(l.readFrom, c.readFrom);
        EXPECT_EQ(l.writeTo, c.writeTo);
        EXPECT_EQ(l.takeOver, c.takeOver);
        EXPECT_TRUE(l.fallback.empty());
    }
}

// With only a file beside the program, the session reads it and writes it to the per-user path at
// exit even though nothing changed. After that, readFrom is the per-user file and takeOver is
// false, so later additions go only there and the file beside the program keeps its bytes.
TEST(RangeListSession, ListNextToTheProgramIsTakenOverOnceAndThenLeftAlone) {
    TempDir exe;
    TempDir user;
    const FreqRange vhf = Set({{146000000, 174000000}}, {{146000000, 174000000}});
    FreqRangeList portable;
    portable.Add(vhf);
    ASSERT_TRUE(SaveRangeListFile(portable, exe / RANGE_LIST_FILE_NAME));
    const std::string besideBytes = ReadAll(exe / RANGE_LIST_FILE_NAME);
    {
        FreqRangeList list;
        RangeListSession session(list, LocatePerUserRangeList(exe.path(), user.path()));
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.Item(0), vhf);
    } // unchanged, yet written to its own place
    FreqRangeList back;
    ASSERT_TRUE(LoadRangeListFile(back, user / RANGE_LIST_FILE_NAME));
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.Item(0), vhf);

    // From now on the per-user list is the one; the portable file is never written.
    const RangeListLocation next = LocatePerUserRangeList(exe.path(), user.path());
    EXPECT_EQ(next.readFrom, user / RANGE_LIST_FILE_NAME);
    EXPECT_FALSE(next.takeOver);
    {
        FreqRangeList list;
        RangeListSession session(list, next);
        list.Add(DefaultSet());
    }
    EXPECT_EQ(ReadAll(exe / RANGE_LIST_FILE_NAME), besideBytes);
    ASSERT_TRUE(LoadRangeListFile(back, user / RANGE_LIST_FILE_NAME));
    EXPECT_EQ(back.Count(), 2);
}

// Two processes save the same list file again and again, each adding its own sets: the
// lock around read, merge and replace keeps every set of both.
TEST(RangeListSession, TwoProcessesSavingAtOnceKeepEverySet) {
    TempDir dir;
    RangeListLocation location;
    // Read and write paths are the same file and there is no fallback, so every save goes to this
    // one file.
    location.readFrom = location.writeTo = dir / RANGE_LIST_FILE_NAME;
    constexpr int ROUNDS = 25;
    // Example: writer 1, round 2 gives begin = 100000000 + 1002 * 10000 = 110020000 and end
    // 110025000. writer * 1000 + round differs for every pair while round is below 1000, and a
    // 5000 span inside a 10000 step keeps sets from overlapping.
    auto setOf = [](int writer, int round) {
        const uint32_t begin = 100000000u + static_cast<uint32_t>(writer * 1000 + round) * 10000u;
        return Set({{begin, begin + 5000}}, {{begin, begin + 5000}});
    };
    // Children block reading this pipe until the parent closes both ends; the read then returns
    // end of file and releases every child at once.
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    pid_t children[2];
    for (int writer = 0; writer < 2; ++writer) {
        children[writer] = fork();
        ASSERT_GE(children[writer], 0);
        if (children[writer] == 0) {
            // Each child closes its own copy of the write end; while any write end stays open, the
            // read can never see end of file.
            close(start[1]);
            char go = 0;
            (void)!read(start[0], &go, 1); // both start together
            for (int round = 0; round < ROUNDS; ++round) {
                FreqRangeList list;
                RangeListSession session(list, location);
                list.Add(setOf(writer, round));
                // An empty path means nothing was written. _exit ends the child at once, without
                // atexit handlers or stdio flushing, so the child never returns into the test
                // framework.
                if (session.SaveIfModified().empty()) {
                    _exit(2);
                }
            }
            _exit(0);
        }
    }
    close(start[0]);
    close(start[1]); // end of file: go
    for (pid_t child : children) {
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    FreqRangeList back;
    ASSERT_TRUE(LoadRangeListFile(back, location.writeTo));
    for (int writer = 0; writer < 2; ++writer) {
        for (int round = 0; round < ROUNDS; ++round) {
            bool found = false;
            for (int i = 0; i < back.Count() && !found; ++i) {
                found = back.Item(i) == setOf(writer, round);
            }
            EXPECT_TRUE(found) << "writer " << writer << " round " << round;
        }
    }
    // The lock file is left in place after the saves, not deleted.
    EXPECT_TRUE(std::filesystem::exists(dir / "Zorvex_config.xml.lock"));
}

// A set of its own for each writer and round.
FreqRange SetOf(int writer, int round) {
    // Same formula as the lambda above: writer 2, round 0 gives begin 120000000 and end 120005000.
    const uint32_t begin = 100000000u + static_cast<uint32_t>(writer * 1000 + round) * 10000u;
    return Set({{begin, begin + 5000}}, {{begin, begin + 5000}});
}

// A linear search by FreqRange equality, so checks do not depend on the order a merge leaves the
// sets in.
bool Holds(const FreqRangeList& list, const FreqRange& set) {
    for (int i = 0; i < list.Count(); ++i) {
        if (list.Item(i) == set) {
            return true;
        }
    }
    return false;
}

// Runs body in a child process; its exit status (0: fine).
template <typename Body> pid_t Child(Body body) {
    // The child runs body and exits with its return value via _exit, so it never returns into the
    // test. The parent gets the child's pid, or -1 if fork failed.
    const pid_t pid = fork();
    if (pid == 0) {
        _exit(body());
    }
    return pid;
}

// Returns -1 when waitpid fails or the child did not exit normally, for example if a signal killed
// it, so a crash never reads as a success code.
int ExitCode(pid_t child) {
    int status = -1;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// The lock file is one every user of the list can lock: made 0666 whatever the umask, and a
// lock file another user made, or made without write permission for us, is locked through a
// read-only descriptor. A lock file that cannot be opened at all is reported, not skipped
// silently.
TEST(FileLock, EveryUserOfTheListCanLockIt) {
    TempDir dir;
    // With umask 077 a new file would normally get mode 0600, so finding 0666 afterward shows the
    // lock sets the file's mode itself. The old mask is restored right after.
    const mode_t oldMask = umask(077);
    {
        const FileLock lock(dir / "new.lock", std::chrono::milliseconds(0));
        EXPECT_TRUE(lock.locked());
    }
    umask(oldMask);
    struct stat st {};
    ASSERT_EQ(stat((dir / "new.lock").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666u);

    // The rest of the test needs root: it makes files owned by root and switches children to uid
    // and gid 65534.
    if (geteuid() != 0) {
        GTEST_SKIP() << "another user's lock file needs root to make";
    }
    // Made by root (a run under sudo) with the modes an earlier version or a umask gave it;
    // locked by an ordinary user.
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    struct Case {
        const char* name;
        mode_t mode;
        FileLock::State state;
    };
    // 0644 and 0444 let another user read the file, so a read-only descriptor can lock it. 0600
    // does not, so the lock must be Unavailable and carry a non-empty error.
    const Case cases[] = {
        {"root's, readable by all", 0644, FileLock::State::Locked},
        {"root's, read-only for all", 0444, FileLock::State::Locked},
        {"root's, private", 0600, FileLock::State::Unavailable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / "root.lock";
        std::filesystem::remove(file);
        WriteAll(file, "");
        ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
        // Exit codes: 9 when dropping privileges failed, 1 for the wrong state, 2 for Unavailable
        // without a reason.
        const pid_t child = Child([&] {
            if (setgid(65534) != 0 || setuid(65534) != 0) {
                return 9;
            }
            const FileLock lock(file, std::chrono::milliseconds(0));
            if (lock.state() != c.state) {
                return 1;
            }
            if (c.state == FileLock::State::Unavailable && lock.error().empty()) {
                return 2;
            }
            return 0;
        });
        EXPECT_EQ(ExitCode(child), 0);
        // While the parent holds the lock, the other user's attempt with a zero timeout must time
        // out, which shows both descriptors lock the same file.
        if (c.state == FileLock::State::Locked) {
            // The same lock as root's: held here, the other user cannot have it.
            const FileLock held(file, std::chrono::milliseconds(0));
            ASSERT_TRUE(held.locked());
            const pid_t other = Child([&] {
                if (setgid(65534) != 0 || setuid(65534) != 0) {
                    return 9;
                }
                const FileLock lock(file, std::chrono::milliseconds(0));
                return lock.state() == FileLock::State::TimedOut ? 0 : 1;
            });
            EXPECT_EQ(ExitCode(other), 0);
        }
    }
}

// A holder stopped (Ctrl+Z) after reading the list, for longer than another program waits:
// that program says it is waiting and then saves without the lock, and the holder, resumed,
// does not put its older list over the newer one. The holder here is a child process that
// stops right before it replaces the file, until told to go on.
TEST(RangeListSession, AHolderStoppedPastTheWaitLosesNoSet) {
    TempDir dir;
    RangeListLocation location;
    location.readFrom = location.writeTo = dir / RANGE_LIST_FILE_NAME;
    WriteAll(location.writeTo, NINE_LINE_DEFAULT);
    int stopped[2];
    int resume[2];
    ASSERT_EQ(pipe(stopped), 0);
    ASSERT_EQ(pipe(resume), 0);
    // The holder's observer blocks the first time a Replacing event arrives: it signals on
    // stopped, then waits on resume. At that point it holds the lock and has read the file but has
    // not replaced it.
    const pid_t holder = Child([&] {
        FreqRangeList list;
        RangeListSession session(list, location);
        bool first = true;
        session.SetObserver([&](const RangeListEvent& e) {
            if (e.kind == RangeListEvent::Kind::Replacing && first) {
                first = false;
                char c = 's';
                (void)!write(stopped[1], &c, 1);
                (void)!read(resume[0], &c, 1);
            }
        });
        list.Add(SetOf(1, 0));
        return session.SaveIfModified() == location.writeTo ? 0 : 1;
    });
    ASSERT_GT(holder, 0);
    char c = 0;
    ASSERT_EQ(read(stopped[0], &c, 1), 1); // the holder has the lock and has read the file

    std::vector<RangeListEvent::Kind> told;
    {
        FreqRangeList list;
        RangeListSession session(list, location);
        // A 20 ms wait is far shorter than the holder stays stopped, so this session must report
        // Waiting, then WaitedOut, and save without the lock.
        session.SetLockWait(std::chrono::milliseconds(20));
        session.SetObserver([&](const RangeListEvent& e) {
            if (e.kind != RangeListEvent::Kind::Replacing) {
                told.push_back(e.kind);
            }
        });
        list.Add(SetOf(2, 0));
        EXPECT_EQ(session.SaveIfModified(), location.writeTo);
    }
    // Replacing events were filtered out, so only the wait events are expected, in this order.
    EXPECT_EQ(told, (std::vector<RangeListEvent::Kind>{RangeListEvent::Kind::Waiting,
                                                       RangeListEvent::Kind::WaitedOut}));
    FreqRangeList back;
    ASSERT_TRUE(LoadRangeListFile(back, location.writeTo));
    EXPECT_TRUE(Holds(back, SetOf(2, 0)));

    // Resumes the holder. Its replace comes after this session's save, yet the file must end with
    // all three sets, so the holder cannot have written back only what it read.
    ASSERT_EQ(write(resume[1], "g", 1), 1);
    EXPECT_EQ(ExitCode(holder), 0);
    ASSERT_TRUE(LoadRangeListFile(back, location.writeTo));
    EXPECT_EQ(back.Count(), 3);
    EXPECT_TRUE(Holds(back, DefaultSet()));
    EXPECT_TRUE(Holds(back, SetOf(1, 0)));
    EXPECT_TRUE(Holds(back, SetOf(2, 0))); // the resumed holder kept the newer set
    for (int fd : {stopped[0], stopped[1], resume[0], resume[1]}) {
        close(fd);
    }
}

// With no lock to be had (its file cannot be opened), several processes saving the same list
// again and again are told so, and still keep every set: each save replaces the file only if
// it still holds what was merged.
TEST(RangeListSession, WritersWithoutTheLockKeepEverySetAndAreToldSo) {
    TempDir dir;
    RangeListLocation location;
    location.readFrom = location.writeTo = dir / RANGE_LIST_FILE_NAME;
    // The lock file's name leads nowhere: it can be neither opened nor made.
    std::filesystem::create_symlink(dir / "gone" / "x.lock",
                                    dir / (std::string(RANGE_LIST_FILE_NAME) + ".lock"));
    constexpr int WRITERS = 4;
    constexpr int ROUNDS = 10;
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> children;
    for (int writer = 0; writer < WRITERS; ++writer) {
        // The lambda captures writer by reference, but fork copies the parent's memory, so each
        // child keeps the value writer had when it was forked.
        children.push_back(Child([&] {
            close(start[1]);
            char go = 0;
            (void)!read(start[0], &go, 1); // all start together
            for (int round = 0; round < ROUNDS; ++round) {
                FreqRangeList list;
                RangeListSession session(list, location);
                bool toldNoLock = false;
                session.SetObserver([&](const RangeListEvent& e) {
                    // Latches true once a NoLock event with a non-empty reason arrives. A round
                    // that saved without such an event makes the child return 3.
                    toldNoLock =
                        toldNoLock || (e.kind == RangeListEvent::Kind::NoLock && !e.reason.empty());
                });
                list.Add(SetOf(writer, round));
                if (session.SaveIfModified().empty()) {
                    return 2;
                }
                if (!toldNoLock) {
                    return 3;
                }
            }
            return 0;
        }));
    }
    close(start[0]);
    close(start[1]); // end of file: go
    for (pid_t child : children) {
        EXPECT_EQ(ExitCode(child), 0);
    }
    FreqRangeList back;
    ASSERT_TRUE(LoadRangeListFile(back, location.writeTo));
    // All 4 * 10 = 40 sets must be present, although no save held the lock.
    for (int writer = 0; writer < WRITERS; ++writer) {
        for (int round = 0; round < ROUNDS; ++round) {
            EXPECT_TRUE(Holds(back, SetOf(writer, round))) << writer << " " << round;
        }
    }
}

// A list that can be written nowhere is told, with the reason, and stays modified.
TEST(RangeListSession, AListThatCannotBeSavedIsTold) {
    TempDir dir;
    // A regular file sits where writeTo's parent directory should be, so no save can succeed
    // there.
    WriteAll(dir / "file", "a file, not a folder");
    RangeListLocation location;
    location.readFrom = location.writeTo = dir / "file" / RANGE_LIST_FILE_NAME;
    FreqRangeList list;
    RangeListSession session(list, location);
    std::vector<RangeListEvent> told;
    session.SetObserver([&](const RangeListEvent& e) { told.push_back(e); });
    list.Add(SetOf(3, 3));
    // The last event must be NotSaved, with the target path and a reason, and the list must stay
    // modified.
    EXPECT_TRUE(session.SaveIfModified().empty());
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().kind, RangeListEvent::Kind::NotSaved);
    EXPECT_EQ(told.back().file, location.writeTo);
    EXPECT_FALSE(told.back().reason.empty());
    EXPECT_TRUE(list.modified());
    // told was declared after the session, so it is destroyed first; clearing the observer keeps
    // any event from the session's destructor, which may save again because the list is still
    // modified, from touching told after it is gone.
    session.SetObserver({});
}

} // namespace
