// The command-line tool and the files it is given: hand-edited configurations, outputs that
// are inputs, and files that are not regular files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "cli/CliRun.h"
#include "cli/PythonJson.h"
#include "cli/TerminalText.h"
#include "files/ConfigFile.h"
#include "files/RangeListFile.h"
#include "model/FlagCaptions.h"

namespace fs = std::filesystem;

namespace {

// The whole file as bytes, or empty when it cannot be opened.
std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the file with exactly these bytes.
void Put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

const char* const EDITED = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                           "<root>\n"
                           "<Channels>\n"
                           "<channel id=\"5\">\n"
                           "<freq_rx>41.000</freq_rx>\n"
                           "<freq_tx>41000000</freq_tx>\n"
                           "</channel>\n"
                           "<Channel id=\"1\"><freq_rx>40000000</freq_rx></Channel>\n"
                           "</Channels>\n"
                           "</root>\n";

class CliFilesTest : public CliRunTest {
protected:
    void SetUp() override {
        CliRunTest::SetUp();
        // The range list is pointed into the test folder, so commands cannot touch the user's list
        // and a test can see whether one was written.
        setenv(RANGE_LIST_ENV, (dir / "ranges.xml").c_str(), 1);
    }
    void TearDown() override {
        unsetenv(RANGE_LIST_ENV);
        CliRunTest::TearDown();
    }

    // A configuration with no problems: a default range selected and slot 3 at 41000000 receive
    // and transmit.
    std::string GoodConfig(const std::string& name) {
        ChannelsContext channels;
        FreqRange range;
        range.SetDefault();
        channels.ranges.Select(channels.ranges.Add(range));
        channels.channels[3].freq_rx = 41000000;
        channels.channels[3].freq_tx = 41000000;
        SettingsContext settings;
        SaveConfigFile(P(name), channels, settings, DefaultFlagCaptions());
        return P(name);
    }
};

} // namespace

TEST_F(CliFilesTest, CheckListsEveryProblemWithFileAndLine) {
    Put(dir / "edited.xml", EDITED);
    Result r = Run({"check", P("edited.xml")});
    EXPECT_EQ(r.status, 1) << r.err;
    // Problems come one per line as file:line: text, in the order they appear in the file.
    EXPECT_EQ(r.out, P("edited.xml") +
                         ":5: channel 5: freq_rx: \"41.000\" is not a number, read as 0\n" +
                         P("edited.xml") +
                         ":8: Channels: element \"Channel\" is not part of the format, skipped\n");
    const Result json = Run({"check", P("edited.xml"), "--json"});
    EXPECT_EQ(json.status, 1);
    // In JSON the second problem has no channel (None), and removed is an empty list.
    EXPECT_EQ(PythonJson(json.out, "len(d['problems']), d['problems'][0]['line'], "
                                   "d['problems'][0]['kind'], d['problems'][0]['channel'], "
                                   "d['problems'][0]['text'], d['problems'][1]['channel'], "
                                   "d['removed']"),
              "2 5 not_a_number 5 41.000 None []");

    r = Run({"check", GoodConfig("good.xml")});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "");

    // A channel outside the file's range set is named with its frequencies.
    Put(dir / "outside.xml", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>"
                             "<Channels><channel id=\"7\"><freq_rx>20000000</freq_rx></channel>"
                             "</Channels></root>\n");
    // Slot 7 receives on 20000000 and has no transmit frequency. check reports both values and
    // that the slot is removed.
    r = Run({"check", P("outside.xml")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("channel 7: outside the range set (rx 20000000 Hz, tx 0 Hz), removed"),
              std::string::npos)
        << r.out;

    r = Run({"check", P("missing.xml")});
    EXPECT_EQ(r.status, 3);
    EXPECT_FALSE(fs::exists(dir / "ranges.xml")); // check writes nothing, not even the list
}

TEST_F(CliFilesTest, ASimulatedRadioStateThatCannotBeSavedIsAFileError) {
    const std::string config = GoodConfig("plan.xml");
    // The state file's folder does not exist, so the simulated radio's state cannot be saved. All
    // three commands treat this as a file error (status 3) and name the path.
    const std::string state = P("no-such-folder/radio.txt");
    const std::vector<std::vector<std::string>> cases = {
        {"info", "--simulate", "--sim-state", state},
        {"read", "--simulate", "--sim-state", state, "-o", P("read.xml")},
        {"diff", "radio", config, "--simulate", "--sim-state", state},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0]);
        const Result r = Run(args);
        EXPECT_EQ(r.status, 3) << r.out << r.err;
        EXPECT_NE(r.err.find("no-such-folder"), std::string::npos) << r.err;
    }
}

TEST_F(CliFilesTest, CommandsThatUseAConfigurationRefuseOneWithProblemsUnlessForced) {
    Put(dir / "edited.xml", EDITED);
    struct Case {
        std::vector<std::string> args;
        fs::path output;
    };
    // Each command has an output it would create. Refused, it creates nothing. With --force it
    // creates the output and repeats the problems as warnings.
    const Case cases[] = {
        {{"export", P("edited.xml"), P("out.xlsx")}, dir / "out.xlsx"},
        {{"image", "build", P("edited.xml"), P("images")}, dir / "images"},
        {{"write", "--simulate", "--sim-state", P("radio.bin"), P("edited.xml")},
         dir / "radio.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        Result r = Run(c.args);
        EXPECT_EQ(r.status, 3);
        EXPECT_NE(r.err.find(P("edited.xml") + ":5: channel 5: freq_rx: \"41.000\" is not a "
                                               "number, read as 0\n"),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("--force"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(c.output));

        std::vector<std::string> forced = c.args;
        forced.push_back("--force");
        r = Run(forced);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(fs::exists(c.output));
        EXPECT_NE(r.err.find("warning: " + P("edited.xml") + ":5:"), std::string::npos) << r.err;
    }
    // check does not take --force, and giving it one ends with status 2.
    EXPECT_EQ(Run({"check", P("edited.xml"), "--force"}).status, 2);
}

TEST_F(CliFilesTest, AnOutputThatIsAnInputIsRefusedAndTheInputKept) {
    const std::string config = GoodConfig("cfg.xml");
    const std::string before = Bytes(config);
    fs::create_directories(dir / "sub");
    fs::create_directories(dir / "images");
    const std::string inImages = GoodConfig("images/settings.bin");
    // Each output names an input: the same path, the same file reached through sub/.., the image
    // folder's settings.bin, or the simulated state file. Every one is refused with status 2 and
    // "nothing done".
    const std::vector<std::vector<std::string>> cases = {
        {"export", config, config},
        {"export", config, P("sub/../cfg.xml")},
        {"image", "build", inImages, P("images")},
        {"image", "parse", P("images"), P("images/settings.bin")},
        {"write", "--simulate", inImages, "--images", P("images")},
        {"read", "--simulate", "-o", P("images/settings.bin"), "--images", P("images")},
        {"read", "--simulate", "--sim-state", config, "-o", config},
    };
    for (const auto& args : cases) {
        const Result r = Run(args);
        EXPECT_EQ(r.status, 2) << args[0] << "\n" << r.err;
        EXPECT_NE(r.err.find("nothing done"), std::string::npos) << r.err;
    }
    EXPECT_EQ(Bytes(config), before);
    // Both files were saved by GoodConfig with the same contents, so both must still equal before.
    EXPECT_EQ(Bytes(inImages), before);
}

TEST_F(CliFilesTest, ReadIntoAPipeWritesThroughItAndLeavesThePipe) {
    const fs::path fifo = dir / "pipe.xml";
    // The reader thread's open returns only once the tool opens the pipe for writing. Its loop
    // ends when the tool closes the pipe.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] {
        const int fd = ::open(fifo.c_str(), O_RDONLY);
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
            received.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(fd);
    });
    // The simulated read takes a while: the reader is open long before the file is written.
    const Result r = Run({"read", "--simulate", "-o", fifo.string()});
    reader.join();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(received.find("<Channels"), std::string::npos) << received;
    struct stat st {};
    // lstat checks that the path is still a FIFO and was not replaced by a regular file.
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(CliFilesTest, ImageParseRefusesAPipeOrADeviceAtOnce) {
    fs::create_directories(dir / "images");
    // One folder holds a FIFO and the other a link to /dev/zero, each under an image's file name.
    // Reading either could wait or run without end, so the run goes on another thread and must
    // finish within 60 seconds.
    ASSERT_EQ(mkfifo((dir / "images" / "channels-0-99.bin").c_str(), 0600), 0);
    fs::create_directories(dir / "zero");
    fs::create_symlink("/dev/zero", dir / "zero" / "channels-0-99.bin");
    for (const char* folder : {"images", "zero"}) {
        SCOPED_TRACE(folder);
        auto run = std::async(std::launch::async, [&] {
            return Run({"image", "parse", P(folder), P("out.xml")});
        });
        ASSERT_EQ(run.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        const Result r = run.get();
        EXPECT_EQ(r.status, 3);
        EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
    }
    // Neither refused run creates the output.
    EXPECT_FALSE(fs::exists(dir / "out.xml"));
}

// Text from a file never drives the terminal: control characters in CSV values and column
// names and in XML values come out escaped, each problem stays one line however long its
// value, and a file with many problems lists the first LISTED_PROBLEMS and counts the rest.
TEST_F(CliFilesTest, ControlCharactersFromFilesAreEscapedAndProblemListsBounded) {
    using namespace std::string_literals;
    const std::string config = GoodConfig("plan.xml");
    // Counts lines by their newlines.
    auto lines = [](const std::string& text) {
        return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    };
    // clean allows newline as the only C0 control, rejects DEL, and rejects the two-byte UTF-8
    // form of CSI.
    auto clean = [](const std::string& text) {
        for (const char ch : text) {
            const auto c = static_cast<unsigned char>(ch);
            if ((c < 0x20 && c != '\n') || c == 0x7F) {
                return false;
            }
        }
        return text.find("\xC2\x9B") == std::string::npos; // CSI
    };
    struct Case {
        const char* name;
        std::string csv;
        size_t errLines; // the problems, the "nothing written" line
        const char* shown;
    };
    // Each of the 250 rows has the slot "x", one problem apiece. Only LISTED_PROBLEMS are listed
    // before a count of the other 50, so LISTED_PROBLEMS is 200 here.
    std::string rows = "Slot,Rx MHz\n";
    for (int i = 0; i < 250; ++i) {
        rows += "x,41.5\n";
    }
    // The shown text is the escaped form, each control byte written as \x and two hex digits.
    const Case cases[] = {
        {"terminal title in a column name", "Slot,Rx MHz,\x1b]0;owned\x07\n1,146.5,\n", 2,
         "column \"\\x1b]0;owned\\x07\""},
        {"clear screen and NUL in a value",
         "Slot,Rx MHz\n1,\x1b[2J\x00"
         "1\n"s,
         2, "value \"\\x1b[2J\\x001\""},
        {"five million newlines in one value",
         "Slot,Rx MHz\n1,\"" + std::string(5'000'000, '\n') + "\"\n", 2, "\\x0a\\x0a\\x0a"},
        {"250 problems", rows, LISTED_PROBLEMS + 2, "\xE2\x80\xA6 and 50 more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(dir / "list.csv", c.csv);
        const Result r = Run({"import", config, P("list.csv"), "-o", P("new.xml")});
        EXPECT_EQ(r.status, 3);
        EXPECT_TRUE(clean(r.err));
        EXPECT_EQ(lines(r.err), c.errLines);
        EXPECT_NE(r.err.find(c.shown), std::string::npos) << r.err.substr(0, 2000);
    }

    // XML values: a newline and a C1 control (CSI) in a number.
    Put(dir / "hostile.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><Channels>"
                             "<channel id=\"5\"><freq_rx>41&#10;&#x9b;2J</freq_rx></channel>"
                             "</Channels></root>\n");
    const Result check = Run({"check", P("hostile.xml")});
    EXPECT_EQ(check.status, 1);
    EXPECT_TRUE(clean(check.out));
    EXPECT_EQ(lines(check.out), 1u) << check.out;
    EXPECT_NE(check.out.find("41\\x0a\\u009b2J"), std::string::npos) << check.out;
    // export runs without --force, so it is refused; only the cleanness of its stderr is checked.
    const Result forced = Run({"export", P("hostile.xml"), P("out.csv")});
    EXPECT_TRUE(clean(forced.err));

    // Arguments in a usage error, and names of files, are shown the same way.
    const Result usage = Run({"info", "--port", "\x1b]0;owned\x07"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_TRUE(clean(usage.err));
    EXPECT_NE(usage.err.find("'\\x1b]0;owned\\x07'"), std::string::npos) << usage.err;
}

// A workbook or UTF-16 text handed to import is named for what it is, in one line, and
// nothing is written.
TEST_F(CliFilesTest, ImportOfAFileThatIsNotCsvSaysWhatItIs) {
    const std::string config = GoodConfig("plan.xml");
    Put(dir / "channels.xlsx", std::string("PK\x03\x04\x14\x00\x06\x00", 8) +
                                   "[Content_Types].xml\x9f\x01xl/workbook.xml" +
                                   std::string(300, '\x01'));
    const Result r = Run({"import", config, P("channels.xlsx"), "-o", P("new.xml")});
    EXPECT_EQ(r.status, 3);
    // All of stderr is one line naming the file, what it is and what to do instead.
    EXPECT_EQ(r.err, "zorvex-cli: " + P("channels.xlsx") +
                         ": an .xlsx workbook, not a CSV file: save it as CSV, UTF-8\n");
    EXPECT_FALSE(fs::exists(dir / "new.xml"));
}
