// The language of the operation log's lines in zorvex-cli: --lang and ZORVEX_LANG, against
// the simulated radio. Without either the output is today's Russian; the files written never
// change with the language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "files/ConfigFile.h"
#include "files/RangeListFile.h"
#include "model/ChannelsContext.h"
#include "model/FlagCaptions.h"
#include "model/SettingsContext.h"
#include "sim/PtyRadio.h"
#include "sim/SimulatedRadio.h"

namespace fs = std::filesystem;

namespace {

// The first line of text holding Cyrillic (UTF-8 lead bytes 0xD0..0xD3), or "".
std::string CyrillicLine(const std::string& text) {
    // Each line is the range [start, end), where end is the next LF or the end of the text. The
    // byte loop stops one short of end because a Cyrillic letter takes two bytes in UTF-8, so a
    // lead byte in the last position cannot begin one. For "ab\nяz", the first line has no such
    // byte, so the scan moves on with start at 3 and returns "яz".
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        for (size_t i = start; i + 1 < end; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c >= 0xD0 && c <= 0xD3) {
                return text.substr(start, end - start);
            }
        }
        // This steps past the LF. When end is already text.size(), start goes beyond the size and
        // the loop ends, so a text ending in LF has no empty last line to scan.
        start = end + 1;
    }
    // An empty text also lands here, so "" means only that no line held a lead byte in that range.
    return "";
}

// The text without carriage returns (the terminal's lines end in LF alone).
std::string Plain(std::string text) {
    // std::erase removes every '\r' in place, so "a\r\nb" becomes "a\nb". The failure cases pass
    // both the output and the expected line through this, so CRLF and LF logs compare alike.
    std::erase(text, '\r');
    return text;
}

// The file is read in binary so files from the two runs compare byte for byte. A file that cannot
// be opened leaves the stream failed, and the iterator range is then empty.
std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file under a folder (relative name -> bytes).
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    // Keys are paths relative to root, so trees written under different folders (data-ru, data-en)
    // compare name by name. Directories themselves are skipped.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), root).string()] = FileBytes(entry.path());
        }
    }
    return files;
}

// The fixture is built on CliRunTest, whose Run, P, dir, SaveConfig and Result are used below.
// Each test starts with RANGE_LIST_ENV and ZORVEX_LANG unset, so a value from the surrounding
// environment cannot choose the range list or the language.
class CliLanguage : public CliRunTest {
protected:
    void SetUp() override {
        CliRunTest::SetUp();
        unsetenv(RANGE_LIST_ENV);
        unsetenv("ZORVEX_LANG");
        // The saved configuration puts channel 3 at 33012500 Hz both ways, channel 120's receive
        // at 40000000 Hz and the volume at 5. This is the file the write runs send to the
        // simulated radio.
        config = SaveConfig("config.xml", nullptr,
                            [](ChannelsContext& channels, SettingsContext& settings) {
                                channels.channels[3].freq_rx = 33012500;
                                channels.channels[3].freq_tx = 33012500;
                                channels.channels[120].freq_rx = 40000000;
                                settings.Volume = 5;
                            });
    }
    void TearDown() override {
        // The variable is cleared after each test too, so a value set inside a test cannot leak
        // into later tests in the same process.
        unsetenv("ZORVEX_LANG");
        CliRunTest::TearDown();
    }

    // A run with ZORVEX_LANG set to env (unset when null).
    Result RunIn(const char* env, const std::vector<std::string>& args) {
        // Overwrite is 1, so any earlier value is replaced. An empty env sets the variable to "",
        // which the cases expect to mean Russian.
        if (env != nullptr) {
            setenv("ZORVEX_LANG", env, 1);
        } else {
            unsetenv("ZORVEX_LANG");
        }
        Result r = Run(args);
        // Unsetting right after the run means a later plain Run in the same test sees no language.
        unsetenv("ZORVEX_LANG");
        return r;
    }

    // The one backup folder under root (the folder holding info.txt).
    static fs::path BackupFolder(const fs::path& root) {
        // Every info.txt under root is matched, and its parent becomes the result. A second match
        // fails the expectation but the last one is still returned. No match returns an empty
        // path, which callers assert against.
        fs::path found;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.path().filename() == "info.txt") {
                EXPECT_TRUE(found.empty()) << "two backups: " << found << " " << entry.path();
                found = entry.path().parent_path();
            }
        }
        return found;
    }

    // This is the path of the configuration saved in SetUp, passed as the operand of each write.
    std::string config;
};

// The log of identify in English: the lines before the radio's report.
std::string LogOfInfo(const std::string& out) {
    // If the report line is absent, find gives npos and substr returns the whole text.
    return out.substr(0, out.find("Radio type: "));
}

TEST_F(CliLanguage, TheOptionOrTheEnvironmentChoosesTheLogsLanguage) {
    // This is the baseline with no option and no environment. Every Russian case must match its
    // stdout byte for byte, and every case its stderr.
    const Result today = Run({"info", "--simulate"});
    ASSERT_EQ(today.status, 0) << today.err;
    ASSERT_NE(today.out.find("Информация о станции получена.\n"), std::string::npos);

    // Each row gives the environment value (null leaves it unset), the extra options, and whether
    // English is expected. The rows show the option beating the environment in both directions, ""
    // meaning Russian, and "EN" accepted in capitals through the attached form.
    const struct {
        const char* env;
        std::vector<std::string> options;
        bool english;
    } cases[] = {
        {nullptr, {}, false},
        {nullptr, {"--lang", "ru"}, false},
        {"", {}, false},
        {"ru", {}, false},
        {"en", {"--lang", "ru"}, false}, // the option wins
        {nullptr, {"--lang", "en"}, true},
        {nullptr, {"--lang=EN"}, true},
        {"en", {}, true},
        {"ru", {"--lang", "en"}, true},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"info", "--simulate"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Result r = RunIn(c.env, args);
        // This labels failures with the environment and only the first option, e.g.
        // "ZORVEX_LANG=en --lang".
        const std::string what = std::string("ZORVEX_LANG=") + (c.env ? c.env : "(unset)") + " " +
                                 (c.options.empty() ? "" : c.options.front());
        ASSERT_EQ(r.status, 0) << what << "\n" << r.err;
        EXPECT_EQ(r.err, today.err) << what;
        if (!c.english) {
            EXPECT_EQ(r.out, today.out) << what; // byte for byte
            continue;
        }
        const std::string log = LogOfInfo(r.out);
        EXPECT_NE(log.find("Radio information received.\n"), std::string::npos) << what << log;
        // rfind at position 0 only matches at the start, so the English log must begin with its
        // port line.
        EXPECT_EQ(log.rfind("Port COM", 0), 0u) << what << log;
        EXPECT_EQ(CyrillicLine(log), "") << what;
        // The radio's report follows in English too; the radio's own words stay.
        EXPECT_NE(r.out.find("\nRadio type: Simulated\n"), std::string::npos) << r.out;
        // The tab-indented range line checks that the report's figures come out unchanged in the
        // English run.
        EXPECT_NE(r.out.find("\tReceive:    ( 33-48.5)\n"), std::string::npos) << r.out;
    }
}

TEST_F(CliLanguage, AWrongLanguageIsAUsageError) {
    // A wrong value exits 2, and the message names its source (option or variable) and the two
    // accepted values.
    const Result option = Run({"info", "--simulate", "--lang", "de"});
    EXPECT_EQ(option.status, 2);
    EXPECT_NE(option.err.find("--lang: unknown language 'de' (ru or en)"), std::string::npos)
        << option.err;
    const Result env = RunIn("english", {"info", "--simulate"});
    EXPECT_EQ(env.status, 2);
    EXPECT_NE(env.err.find("ZORVEX_LANG: unknown language 'english' (ru or en)"), std::string::npos)
        << env.err;
    // An option given overrides a wrong environment without complaint; help and version
    // need no language.
    EXPECT_EQ(RunIn("english", {"info", "--simulate", "--lang", "ru"}).status, 0);
    EXPECT_EQ(RunIn("english", {"--version"}).status, 0);
    EXPECT_EQ(RunIn("english", {"info", "--help"}).status, 0);
}

// write (with backup and verify), read and restore: English lines, no Cyrillic left, and the
// same files as a Russian run writes.
TEST_F(CliLanguage, WriteReadAndRestoreSpeakEnglishAndWriteTheSameFiles) {
    // These are the two ways of asking for English. Each is paired with a Russian pass that runs
    // first ({false, true}), so readFile and backup are filled before the English pass compares
    // against them.
    const struct {
        const char* env;
        std::vector<std::string> options;
    } englishRuns[] = {{nullptr, {"--lang", "en"}}, {"en", {}}};
    for (const auto& e : englishRuns) {
        const std::string what = e.env != nullptr ? "ZORVEX_LANG=en" : "--lang en";
        std::map<std::string, std::string> readFile, backup;
        for (const bool english : {false, true}) {
            const fs::path data = dir / (english ? "data-en" : "data-ru");
            // Pointing XDG_DATA_HOME at a folder per pass keeps each pass's backup apart, so
            // BackupFolder finds exactly one info.txt.
            setenv("XDG_DATA_HOME", data.c_str(), 1);
            // Separate simulated state files mean the English pass starts from a radio the Russian
            // pass never touched.
            const std::string state = P(english ? "state-en.txt" : "state-ru.txt");
            const std::string read = P(english ? "read-en.xml" : "read-ru.xml");
            // The language options are appended only on the English pass; the Russian pass runs
            // with ZORVEX_LANG unset.
            auto run = [&](std::vector<std::string> args) {
                if (english) {
                    args.insert(args.end(), e.options.begin(), e.options.end());
                }
                return RunIn(english ? e.env : nullptr, args);
            };
            // Order matters: the write makes the backup whose folder restore takes as its operand,
            // and read and restore work on the same state file.
            const Result w = run({"write", "--simulate", "--sim-state", state, config});
            ASSERT_EQ(w.status, 0) << what << w.out << w.err;
            const Result r = run({"read", "--simulate", "--sim-state", state, "-o", read});
            ASSERT_EQ(r.status, 0) << what << r.out << r.err;
            const fs::path folder = BackupFolder(data);
            ASSERT_FALSE(folder.empty());
            const Result back =
                run({"restore", folder.string(), "--simulate", "--sim-state", state});
            ASSERT_EQ(back.status, 0) << what << back.out << back.err;
            if (english) {
                for (const Result* x : {&w, &r, &back}) {
                    EXPECT_EQ(CyrillicLine(x->out), "") << what << "\n" << x->out;
                    EXPECT_EQ(CyrillicLine(x->err), "") << what << "\n" << x->err;
                }
                EXPECT_NE(w.out.find("Verify: the radio holds the tables written.\n"),
                          std::string::npos)
                    << w.out;
                EXPECT_NE(r.out.find("Channel table 100-199 read (version 2.0).\n"),
                          std::string::npos)
                    << r.out;
                EXPECT_NE(back.out.find("Settings table written.\n"), std::string::npos)
                    << back.out;
            } else {
                EXPECT_NE(w.out.find("Проверка записи: станция содержит записанные таблицы.\n"),
                          std::string::npos)
                    << w.out;
            }
            // The files written: the configuration read, and the backup (info.txt in Russian).
            const std::string bytes = FileBytes(read);
            const std::map<std::string, std::string> files = Tree(folder);
            if (!english) {
                // read.xml is stored under a fixed key because the two passes write differently
                // named files.
                readFile = {{"read.xml", bytes}};
                backup = files;
                EXPECT_NE(files.at("info.txt").find("Тип радиостанции: Simulated"),
                          std::string::npos);
            } else {
                // EXPECT_TRUE on == is used rather than EXPECT_EQ, so a mismatch names the file
                // instead of printing its bytes.
                EXPECT_TRUE(bytes == readFile.at("read.xml")) << what << ": read.xml differs";
                // Named, not printed: the images are 2 KiB each.
                for (const auto& [name, content] : backup) {
                    if (name == "saved-at.txt") {
                        continue; // when the backup was made
                    }
                    // Every Russian file must exist with the same bytes in the English backup, and
                    // the size check below catches extra files. Together they show that info.txt
                    // keeps its Russian text even in an English run.
                    EXPECT_TRUE(files.count(name) == 1 && files.at(name) == content)
                        << what << ": " << name << " differs";
                }
                EXPECT_EQ(files.size(), backup.size()) << what;
            }
        }
        // Both data folders are removed per entry, so the second englishRuns entry does not find
        // the first entry's backup beside its own.
        fs::remove_all(dir / "data-ru");
        fs::remove_all(dir / "data-en");
    }
}

TEST_F(CliLanguage, FailuresSpeakEnglishToo) {
    // A radio on another range set refuses the write; a plan without the radio refuses it.
    ChannelsContext channels;
    SettingsContext settings;
    // The file's only range list, selected, is 146-174 MHz in both directions. This is what the
    // write's range check compares against the radio.
    FreqRange other;
    other.AddRx(146000000, 174000000);
    other.AddTx(146000000, 174000000);
    channels.ranges.Select(channels.ranges.Add(other));
    SaveConfigFile(P("foreign.xml"), channels, settings, DefaultFlagCaptions());
    // The fleet plan has one row for serial 1, so the simulated radio's serial 170001 is not in
    // it.
    std::ofstream(dir / "plan.csv") << "Serial,ID\n1,5\n";

    // A radio set dead behind a pseudo-terminal never answers, which gives the timeout line.
    SimulatedRadio dead;
    RadioFaults deadFaults;
    deadFaults.dead = true;
    dead.SetFaults(deadFaults);
    PtyRadio deadPty(dead);
    ASSERT_TRUE(deadPty.Start()) << deadPty.Error();
    SimulatedRadio erring;
    RadioFaults errorFaults;
    // The radio replies with error code 3, and 1000 error replies are more than one run uses up.
    errorFaults.errorReplies = 1000; // every run meets one
    errorFaults.errorCode = 3;
    erring.SetFaults(errorFaults);
    PtyRadio erringPty(erring);
    ASSERT_TRUE(erringPty.Start()) << erringPty.Error();

    // Each row expects exit 1 and its line on stdout. The expected lines mix CRLF and LF, so both
    // sides go through Plain before searching.
    const struct {
        std::vector<std::string> args;
        const char* russian; // a line of today's log
        const char* english; // the same line with --lang en
    } cases[] = {
        {{"write", "--simulate", P("foreign.xml")},
         "\r\nДиапазон частот в станции и файле не совпадают!!!\r\nЗапись прервана!!!\r\n",
         "\r\nThe frequency ranges of the radio and the file differ!!!\r\nWrite aborted!!!\r\n"},
        {{"write", "--simulate", config, "--plan", P("plan.csv")},
         "Станции с серийным номером 170001 нет в плане парка plan.csv. Запись прервана!!!",
         "No radio with serial number 170001 in the fleet plan plan.csv. Write aborted!!!"},
        {{"info", "--device", P("no-such-tty")},
         "Нет такого устройства — адаптер не подключён?\nПроцесс остановлен!!!",
         "No such device: is the adapter plugged in?\nProcess stopped!!!"},
        {{"info", "--device", deadPty.DevicePath()},
         "Ошибка Ответ не получен за отведенное время!!!",
         "Error: no reply within the time allowed!!!"},
        {{"read", "--device", erringPty.DevicePath(), "-o", P("never.xml")},
         "Ошибка данных!!!",
         "Data error!!!"},
    };
    for (const auto& c : cases) {
        const Result ru = Run(c.args);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--lang", "en"});
        const Result en = Run(args);
        EXPECT_EQ(ru.status, 1) << c.args.front() << ru.out << ru.err;
        EXPECT_EQ(en.status, ru.status) << c.args.front() << en.out << en.err;
        EXPECT_NE(Plain(ru.out).find(Plain(c.russian)), std::string::npos) << ru.out;
        EXPECT_NE(Plain(en.out).find(Plain(c.english)), std::string::npos) << en.out;
        EXPECT_EQ(CyrillicLine(en.out), "") << en.out;
        EXPECT_EQ(CyrillicLine(en.err), "") << en.err;
        // The tool's own message (stderr) is English either way.
        EXPECT_EQ(ru.err, en.err);
    }
    // The failed read must not leave its output file behind.
    EXPECT_FALSE(fs::exists(dir / "never.xml"));
}

TEST_F(CliLanguage, AnImageThatCannotBeBuiltSaysWhyInTheLanguage) {
    // Channel 7 at 880 MHz lies inside the selected 800-900 MHz range, so the configuration saves.
    // Building it with --channels-version 1.0 then fails, and the message goes to stderr in the
    // chosen language.
    ChannelsContext channels;
    SettingsContext settings;
    FreqRange high;
    high.AddRx(800000000, 900000000);
    high.AddTx(800000000, 900000000);
    channels.ranges.Select(channels.ranges.Add(high));
    channels.channels[7].freq_rx = 880000000;
    channels.channels[7].freq_tx = 880000000;
    SaveConfigFile(P("high.xml"), channels, settings, DefaultFlagCaptions());
    const std::vector<std::string> build = {
        "image", "build", P("high.xml"), P("v1"), "--channels-version", "1.0"};
    const Result ru = Run(build);
    EXPECT_EQ(ru.status, 1);
    EXPECT_NE(ru.err.find("Частота канала 7 (880 МГц) не может быть записана в таблицу каналов "
                          "версии 1.0!!!"),
              std::string::npos)
        << ru.err;
    // Here English is chosen through the environment alone.
    const Result en = RunIn("en", build);
    EXPECT_EQ(en.status, 1);
    EXPECT_NE(en.err.find("The frequency of channel 7 (880 MHz) cannot be written to a channel "
                          "table of version 1.0!!!"),
              std::string::npos)
        << en.err;
    EXPECT_EQ(CyrillicLine(en.err), "") << en.err;
    // The failed build must leave no output folder v1.
    EXPECT_FALSE(fs::exists(dir / "v1"));
}

} // namespace
