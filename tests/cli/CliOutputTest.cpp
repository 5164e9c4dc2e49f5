/*
 * Checks what the command-line tool prints and where it goes: the log against the configuration or
 * report on standard output, JSON documents, port lists, hex frame traces, verbosity levels and
 * the wording of link failures. Runs go through CliRunTest::Run in this process. The station is
 * either the built-in simulated radio or a SimulatedRadio with injected RadioFaults behind a
 * PtyRadio device. A --sim-state file carries the simulated radio's memory from one run to the
 * next, so a write has to run before the read that checks it. The free helpers parse trace lines.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "cli/CliRun.h"
#include "cli/FailureText.h"
#include "cli/PythonJson.h"
#include "files/ConfigFile.h"
#include "link/ComPorts.h"
#include "link/TransferErrors.h"
#include "model/ChannelsContext.h"
#include "model/FlagCaptions.h"
#include "model/SettingsContext.h"
#include "sim/PtyRadio.h"
#include "sim/SimulatedRadio.h"

namespace fs = std::filesystem;

namespace {

// Adds configurations that differ from an empty radio on channel 3 and the volume, plus a range
// set that lies outside the simulated radio's 33-48.5 MHz.
class CliOutputTest : public CliRunTest {
protected:
    // A configuration for the range set given (the radio's default set when none), with
    // channel 3 on rx MHz.
    std::string Config(const std::string& name, const FreqRange* set, int32_t rx = 41000000) {
        // The lambda captures rx by value, so it can run after Config's argument is gone; the
        // transmit frequency equals the receive one, so the channel is simplex.
        return SaveConfig(name, set, [rx](ChannelsContext& channels, SettingsContext& settings) {
            channels.channels[3].freq_rx = rx;
            channels.channels[3].freq_tx = rx;
            settings.Volume = 5;
        });
    }

    // Both receive and transmit are 146-174 MHz, which does not overlap the radio's own set, so a
    // write of a configuration built on it is refused.
    static FreqRange HighSet() {
        FreqRange set;
        set.AddRx(146000000, 174000000);
        set.AddTx(146000000, 174000000);
        return set;
    }
};

// What follows "[   12.345 ms] " in the line; nothing when it does not start with a time
// stamp in milliseconds.
std::string AfterTimeStamp(const std::string& line) {
    // For "[   12.345 ms] tx 6: C0" the marker starts at index 10, and the text after it begins at
    // index 15.
    const size_t end = line.find(" ms] ");
    // Requiring end >= 5 leaves the stamp at least four characters long, so stamp.size() - 4 below
    // cannot wrap around.
    if (line.rfind("[", 0) != 0 || end == std::string::npos || end < 5) {
        return {};
    }
    // Spans from just after "[" up to the marker; in the example above this is "   12.345", nine
    // characters.
    const std::string stamp = line.substr(1, end - 1);
    // Right-aligned stamps are padded with leading spaces, so digit checking starts at the first
    // non-space character; a stamp of spaces only is rejected.
    const size_t digits = stamp.find_first_not_of(' ');
    // The fourth character from the end must be the point, so exactly three decimals are needed:
    // "12.345" passes, "12.34" does not.
    if (digits == std::string::npos || stamp[stamp.size() - 4] != '.' ||
        stamp.find_first_not_of("0123456789.", digits) != std::string::npos) {
        return {};
    }
    // Skips the five characters of " ms] ".
    return line.substr(end + 5);
}

// "C0 01 0A": upper-case hex bytes separated by single spaces.
bool IsHexBytes(const std::string& text) {
    // Every third character, at positions 2, 5, 8 and so on, must be a space; all other positions
    // must be 0-9 or A-F, so lower-case hex fails.
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool ok = i % 3 == 2 ? c == ' ' : (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        if (!ok) {
            return false;
        }
    }
    // A run of n bytes is 3n - 1 characters long, which leaves 2 modulo 3; this rejects the empty
    // string and a trailing space.
    return text.size() % 3 == 2;
}

bool HasLineStarting(const std::string& text, const std::string& start) {
    // Matches at the very start of the text, or right after any newline, so the start text cannot
    // match in the middle of a line.
    return text.rfind(start, 0) == 0 || text.find("\n" + start) != std::string::npos;
}

// With -o - the configuration goes to standard output, so the log has to move to stderr to keep
// the XML whole.
TEST_F(CliOutputTest, ReadToStandardOutputLeavesTheLogOnStderr) {
    const std::string state = P("state.txt");
    const std::string sent = Config("sent.xml", nullptr, 44012500);
    ASSERT_EQ(Run({"write", "--simulate", "--sim-state", state, sent}).status, 0);

    const Result r = Run({"read", "--simulate", "--sim-state", state, "-o", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("<?xml", 0), 0u) << r.out.substr(0, 80);
    EXPECT_EQ(r.out.find("Порт COM"), std::string::npos);
    EXPECT_TRUE(HasLineStarting(r.err, "Порт COM")) << r.err;
    EXPECT_NE(r.err.find("Таблица настроек прочитана"), std::string::npos);
    // "-" is not taken as a file name.
    EXPECT_FALSE(fs::exists(dir / "-"));

    // What came out is the configuration file itself.
    {
        // The captured bytes are written to a file and opened with the normal loader, which proves
        // they form a complete configuration.
        std::ofstream file(dir / "back.xml", std::ios::binary);
        file << r.out;
    }
    ChannelsContext channels;
    SettingsContext settings;
    FlagCaptions captions = DefaultFlagCaptions();
    OpenConfigFile(dir / "back.xml", channels, settings, captions);
    EXPECT_EQ(channels.channels[3].freq_rx, 44012500);
    EXPECT_EQ(settings.Volume, 5);
}

// Each PythonJson expression is compared with the values it yields, in order and separated by
// spaces, in Python's spelling (None, True, dicts).
TEST_F(CliOutputTest, JsonDocumentsOfInfoReadAndARefusedWrite) {
    const Result info = Run({"info", "--simulate", "--json"});
    ASSERT_EQ(info.status, 0) << info.err;
    // A successful run has null error fields and exit_status 0, which matches the process status.
    EXPECT_EQ(PythonJson(info.out, "d['command'], d['result'], d['exit_status'], d['error'], "
                                   "d['link_error']"),
              "info succeeded 0 None None");
    EXPECT_EQ(PythonJson(info.out, "d['radio']['type'], d['radio']['serial_number'] > 0, "
                                   "d['radio']['ranges'], d['radio']['versions']['settings'], "
                                   "d['radio']['blocks']"),
              "Simulated True {'rx': [{'begin_hz': 33000000, 'end_hz': 48500000}], 'tx': "
              "[{'begin_hz': 33000000, 'end_hz': 48500000}]} 1.3 [0, 1, 2]");
    EXPECT_EQ(PythonJson(info.out, "d['log'][1]"), "Информация о станции получена.");
    // The log went to stderr, and no report was printed.
    EXPECT_TRUE(HasLineStarting(info.err, "Порт COM")) << info.err;
    EXPECT_EQ(info.out.find("Тип радиостанции"), std::string::npos);

    const Result read = Run({"read", "--simulate", "--json", "-o", P("r.xml")});
    ASSERT_EQ(read.status, 0) << read.err;
    // The file field holds the path exactly as given to -o; the second_table and port fields are
    // only checked for being present and true or positive.
    EXPECT_EQ(PythonJson(read.out, "d['result'], d['file'] == '" + P("r.xml") +
                                       "', d['second_table'], d['port'] > 0"),
              "succeeded True True True");
    EXPECT_TRUE(fs::exists(dir / "r.xml"));

    const FreqRange high = HighSet();
    const Result refused =
        Run({"write", "--simulate", "--json", Config("high.xml", &high, 150000000)});
    // A write built on HighSet is refused before anything is sent; the status is 1 and the error
    // text names the ranges in MHz.
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(PythonJson(refused.out, "d['result'], d['exit_status'], 'MHz' in d['error']"),
              "refused 1 True");

    // File failures before and after the operation: still one document, with the error.
    const Result missing = Run({"write", "--simulate", "--json", P("missing.xml")});
    // A configuration that cannot be read stops the run before the radio is touched: status 3,
    // result not_run, no radio and an empty log. The error begins with the path followed by ": ".
    EXPECT_EQ(missing.status, 3);
    EXPECT_EQ(PythonJson(missing.out, "d['result'], d['exit_status'], d['radio'], d['log'], "
                                      "d['error'].startswith('" +
                                          P("missing.xml") + ": ')"),
              "not_run 3 None [] True")
        << missing.out;
    // Here the read succeeds but saving to a missing folder fails, so the result is succeeded
    // while the exit status is 3.
    const Result unsaved = Run({"read", "--simulate", "--json", "-o", P("no/dir/r.xml")});
    EXPECT_EQ(unsaved.status, 3);
    EXPECT_EQ(PythonJson(unsaved.out, "d['result'], d['exit_status'], d['error'].startswith('" +
                                          P("no/dir/r.xml") + ": ')"),
              "succeeded 3 True")
        << unsaved.out;
}

// Two overrides are set, one on an existing device and one on a path that does not exist, so the
// listing shows both a present port and a missing one.
TEST_F(CliOutputTest, PortsListsAMissingOverrideAndAsJson) {
    const int present = FreeComPortNumber();
    ASSERT_TRUE(SetComPortOverride(present, "/dev/null"));
    const int missing = FreeComPortNumber();
    ASSERT_TRUE(SetComPortOverride(missing, P("unplugged")));
    const Result text = Run({"ports"});
    const Result json = Run({"ports", "--json"});
    // The overrides are cleared before any expectation runs, so later tests do not see them.
    SetComPortOverride(present, "");
    SetComPortOverride(missing, "");

    EXPECT_EQ(text.status, 0);
    EXPECT_NE(
        text.out.find("COM" + std::to_string(missing) + "\t" + P("unplugged") + "\tmissing\n"),
        std::string::npos)
        << text.out;
    EXPECT_EQ(json.status, 0);
    // The list comprehension is completed with a port number below, which picks out exactly one
    // entry; a port that is not listed gives "[]".
    const std::string select = "[(p['name'], p['device'], p['present'], p['overridden'], p['usb'], "
                               "p['by_id']) for p in d['ports'] if p['number'] == ";
    EXPECT_EQ(PythonJson(json.out, select + std::to_string(present) + "]"),
              "[('COM" + std::to_string(present) + "', '/dev/null', True, True, None, None)]")
        << json.out;
    EXPECT_EQ(PythonJson(json.out, select + std::to_string(missing) + "]"),
              "[('COM" + std::to_string(missing) + "', '" + P("unplugged") +
                  "', False, True, None, None)]");
}

// --trace adds a line to stderr for every frame sent and received, each with a millisecond time
// stamp.
TEST_F(CliOutputTest, TraceShowsEveryFrameInHexWithATimeStamp) {
    const Result r = Run({"info", "--simulate", "--trace"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The request for information block 0: C0 01 00 FCS C1, and the reply to it.
    bool sent = false, received = false;
    std::istringstream lines(r.err);
    for (std::string line; std::getline(lines, line);) {
        const std::string rest = AfterTimeStamp(line);
        // "tx 6: " is 6 characters, and six bytes in hex take 6*3 - 1 = 17, so the length pins the
        // request to exactly six bytes that end in C1.
        if (rest.rfind("tx 6: C0 01 00 ", 0) == 0 && rest.size() == 6 + 17 &&
            rest.compare(rest.size() - 3, 3, " C1") == 0 && IsHexBytes(rest.substr(6))) {
            sent = true;
        }
        if (rest.rfind("rx ", 0) == 0 && rest.find(": C0 01 00 ") != std::string::npos &&
            IsHexBytes(rest.substr(rest.find(": ") + 2))) {
            // A reply counts only if the request was already seen on an earlier line, so a reply
            // traced before its request leaves received false.
            received = received || sent;
        }
    }
    EXPECT_TRUE(sent) << r.err.substr(0, 400);
    EXPECT_TRUE(received) << r.err.substr(0, 400);
    // The exchange summary separates the 2-byte request from the 6 bytes sent on the line.
    EXPECT_NE(r.err.find("exchange: information block 0, attempt 1: request 2 bytes (6 sent), "
                         "reply 124 bytes"),
              std::string::npos)
        << r.err;
    // The standard output is as without --trace: log lines and the report.
    EXPECT_EQ(r.out.find(" ms] "), std::string::npos);
    EXPECT_NE(r.out.find("Тип радиостанции: Simulated"), std::string::npos);
}

// The first request for block 0 is dropped, so -v has to show a failed first attempt followed by a
// successful second one.
TEST_F(CliOutputTest, VerboseShowsTheRetriesAndQuietOnlyTheResult) {
    SimulatedRadio radio;
    RadioFaults faults;
    faults.only = RadioFaults::Only::Info;
    faults.dropReplies = 1; // the first request for block 0 goes unanswered
    radio.SetFaults(faults);
    PtyRadio pty(radio);
    ASSERT_TRUE(pty.Start()) << pty.Error();
    const Result verbose = Run({"info", "-d", pty.DevicePath(), "-v"});
    ASSERT_EQ(verbose.status, 0) << verbose.err;
    const size_t first = verbose.err.find(
        "exchange: information block 0, attempt 1: request 2 bytes (6 sent), no valid reply");
    const size_t second =
        verbose.err.find("exchange: information block 0, attempt 2: request 2 bytes (6 sent), "
                         "reply 124 bytes");
    EXPECT_NE(first, std::string::npos) << verbose.err;
    EXPECT_NE(second, std::string::npos) << verbose.err;
    // The failed attempt has to be logged before the one that succeeds.
    EXPECT_LT(first, second);
    // -v shows the exchanges but not the frames; frames appear only with --trace.
    EXPECT_EQ(verbose.err.find(" ms] tx"), std::string::npos); // frames only with --trace

    // -q drops the log completely, and the report becomes the first thing on standard output.
    const Result quiet = Run({"info", "--simulate", "-q"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_TRUE(quiet.err.empty()) << quiet.err;
    EXPECT_EQ(quiet.out.find("Порт COM"), std::string::npos) << quiet.out;
    EXPECT_EQ(quiet.out.rfind("Тип радиостанции: Simulated", 0), 0u) << quiet.out;

    // A quiet read has no report, so both streams stay empty, and the file is still saved.
    const Result quietRead = Run({"read", "--simulate", "-q", "-o", P("q.xml")});
    EXPECT_EQ(quietRead.status, 0);
    EXPECT_TRUE(quietRead.out.empty()) << quietRead.out;
    EXPECT_TRUE(quietRead.err.empty()) << quietRead.err;
    EXPECT_TRUE(fs::exists(dir / "q.xml"));

    // Even with -q the failure is still written on stderr.
    const Result quietFailure = Run({"info", "-q", "--device", P("no-such-tty")});
    EXPECT_EQ(quietFailure.status, 1);
    EXPECT_TRUE(quietFailure.out.empty());
    EXPECT_NE(quietFailure.err.find("cannot open COM"), std::string::npos);
}

// Each case gives a code and words that its text must contain; every text must also carry "(link
// error N): " with its own code.
TEST(FailureText, EveryLinkCodeSaysWhatHappenedAndWhatToCheck) {
    struct Case {
        int code;
        const char* words;
    };
    const Case cases[] = {
        {17, "damaged request (checksum error)"},
        {18, "reply did not fit the request"},
        {19, "reply of the wrong length"},
        {20, "signature"},
        {21, "link speed could not be set"},
        {22, "without its buffer"},
        {23, "did not match on comparison"},
        {24, "the radio did not answer (link error 24): check the cable, that the radio is "
             "switched on, and the port"},
        {25, "does not know the command"},
        {26, "not available"},
        {27, "refused the data"},
        {28, "command sequence error"},
        {29, "compatibility error"},
        {65535, "error this program does not know"},
        {12345, "the link failed (link error 12345): check"},
    };
    // Only the part before " (link error" is kept, so two codes whose wording is identical
    // collapse into one entry and the count check fails.
    std::set<std::string> texts;
    for (const Case& c : cases) {
        const std::string text = LinkFailureText(c.code);
        EXPECT_NE(text.find(c.words), std::string::npos) << text;
        EXPECT_NE(text.find("(link error " + std::to_string(c.code) + "): "), std::string::npos)
            << text;
        texts.insert(text.substr(0, text.find(" (link error")));
    }
    // 65535 and the unlisted 12345 fall back to different wordings, so they also count as
    // distinct.
    EXPECT_EQ(texts.size(), std::size(cases)) << "two codes share a text";
}

// Each case has the simulated radio answer one read request with an error code and checks how the
// tool words the link error that results.
TEST_F(CliOutputTest, FailuresOnTheLineAreSaidInWords) {
    struct Case {
        int radioCode; // error reply of the simulated radio
        int linkCode;
        const char* words;
    };
    const Case cases[] = {
        {0, TRANSFER_UNKNOWN_COMMAND, "does not know the command"},
        {1, TRANSFER_CHECKSUM, "damaged request"},
        {3, TRANSFER_DATA, "refused the data"},
        {5, TRANSFER_COMPATIBILITY, "compatibility error"},
        {9, TRANSFER_OTHER, "error this program does not know"},
    };
    // A fresh radio and pseudo-terminal for each case, so the injected error reply of one case
    // cannot carry over into the next.
    for (const Case& c : cases) {
        SimulatedRadio radio;
        RadioFaults faults;
        faults.only = RadioFaults::Only::Read;
        faults.errorReplies = 1;
        faults.errorCode = c.radioCode;
        radio.SetFaults(faults);
        PtyRadio pty(radio);
        ASSERT_TRUE(pty.Start()) << pty.Error();
        const Result r = Run({"read", "--device", pty.DevicePath(), "-o", P("never.xml")});
        EXPECT_EQ(r.status, 1);
        // The failure line has to start stderr, with no log before it.
        EXPECT_EQ(r.err.rfind("zorvex-cli: read failed: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.words), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("(link error " + std::to_string(c.linkCode) + "): "),
                  std::string::npos)
            << r.err;
    }
    // None of the five failed reads may leave the output file behind.
    EXPECT_FALSE(fs::exists(dir / "never.xml"));
}

// No reply: silence points at the radio's power, replies that arrive damaged at the cable.
TEST_F(CliOutputTest, ARadioThatNeverAnswersIsNamedAsSuch) {
    struct Case {
        const char* name;
        RadioFaults faults;
        const char* words;
    };
    // Both fault kinds end in the same link error 24; only the wording separates silence from
    // replies with a bad checksum.
    RadioFaults dead, damaged;
    dead.dead = true;
    damaged.corruptFcs = 1000;
    const Case cases[] = {
        {"silence", dead,
         "info failed: the radio did not answer (link error 24): check the cable, that the "
         "radio is switched on, and the port"},
        {"damaged replies", damaged,
         "info failed: the radio's replies arrived damaged (link error 24): check the cable and "
         "its plugs"},
    };
    for (const Case& c : cases) {
        // Names the failing case in any expectation message inside the loop.
        SCOPED_TRACE(c.name);
        SimulatedRadio radio;
        radio.SetFaults(c.faults);
        PtyRadio pty(radio);
        ASSERT_TRUE(pty.Start()) << pty.Error();
        const Result r = Run({"info", "--device", pty.DevicePath()});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.words), std::string::npos) << r.err;
    }
}

// Two disjoint pieces for receive and for transmit check how the refusal lists several ranges,
// joined by commas and in MHz.
TEST_F(CliOutputTest, ARangeRefusalNamesBothRangeSets) {
    FreqRange two;
    two.AddRx(146000000, 150000000);
    two.AddRx(160000000, 174000000);
    two.AddTx(146000000, 150000000);
    two.AddTx(160000000, 165000000);
    const std::string file = Config("two.xml", &two, 147000000);
    const Result r = Run({"write", "--simulate", file});
    EXPECT_EQ(r.status, 1);
    // The radio's set is given first, then the file's path and its receive and transmit ranges.
    EXPECT_NE(r.err.find("write refused: the radio's frequency ranges (33-48.5 MHz) differ from "
                         "those of " +
                         file + " (receive 146-150, 160-174 MHz, transmit 146-150, 160-165 MHz)"),
              std::string::npos)
        << r.err;
}

// Type and comment strings come from the radio itself; on the terminal their control bytes must be
// printed as visible \x escapes instead of reaching the terminal raw.
TEST_F(CliOutputTest, ControlCharactersFromTheRadioReachTheTerminalEscaped) {
    RadioIdentity identity;
    identity.radioType = "Evil\x1b]0;owned\x07!";
    identity.comment = "x\x1b[2J\x1b[31mred";
    SimulatedRadio radio(identity);
    PtyRadio pty(radio);
    ASSERT_TRUE(pty.Start()) << pty.Error();

    const Result r = Run({"info", "--device", pty.DevicePath()});
    ASSERT_EQ(r.status, 0) << r.err;
    // No raw ESC or BEL byte may be left anywhere in the text output.
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.out.find('\x07'), std::string::npos);
    EXPECT_NE(r.out.find("Тип радиостанции: Evil\\x1b]0;owned\\x07!\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("x\\x1b[2J\\x1b[31mred"), std::string::npos) << r.out;

    // A document keeps the text as the radio gave it: JSON escaping is the reader's.
    const Result json = Run({"info", "--device", pty.DevicePath(), "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    // repr shows the decoded string still holding ESC and BEL, while the raw JSON text holds no
    // ESC byte, so the encoder escaped them.
    EXPECT_EQ(PythonJson(json.out, "repr(d['radio']['type'])"), "'Evil\\x1b]0;owned\\x07!'");
    EXPECT_EQ(json.out.find('\x1b'), std::string::npos);
}

} // namespace
