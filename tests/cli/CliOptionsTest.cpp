/*
 * Tests the argument parsing and top-level dispatch of zorvex-cli. ParseCliOptions fills a
 * CliOptions from an argument vector and reports problems through its error string; the cases
 * check port, device, output, the output levels, help and operands. RunCli takes the same vector
 * with a CliContext holding the two streams and returns the exit code. A usage error must exit 2
 * with nothing on stdout and a hint to --help on stderr, while --version must exit 0 with only the
 * version line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/CliMain.h"
#include "cli/CliOptions.h"
#include "link/ComPorts.h"

namespace {

// Each argument is followed by a space, so {"info", "-p", "5"} gives "info -p 5 ". The result only
// labels failing cases.
std::string Joined(const std::vector<std::string>& args) {
    std::string line;
    for (const auto& a : args) {
        line += a + " ";
    }
    return line;
}

// The rows accept "--name value", "--name=value", "-x value" and "-xvalue", and an option before
// the command. Fields left unset stay 0 or empty. "--device=/dev/a=b" shows that only the first
// '=' splits the name from the value, and "-o -" takes the dash as the output name.
TEST(CliOptions, LongShortAttachedAndSeparateFormsMeanTheSame) {
    struct Case {
        std::vector<std::string> args;
        int port;
        std::string device;
        std::string output;
    };
    const Case cases[] = {
        {{"info", "--port", "5"}, 5, "", ""},
        {{"info", "--port=5"}, 5, "", ""},
        {{"info", "-p", "5"}, 5, "", ""},
        {{"info", "-p5"}, 5, "", ""},
        {{"-p", "7", "info"}, 7, "", ""},
        {{"info", "--device", "/dev/ttyUSB0"}, 0, "/dev/ttyUSB0", ""},
        {{"info", "--device=/dev/a=b"}, 0, "/dev/a=b", ""},
        {{"info", "-d", "/dev/ttyUSB0"}, 0, "/dev/ttyUSB0", ""},
        {{"info", "-d/dev/ttyUSB0"}, 0, "/dev/ttyUSB0", ""},
        {{"read", "--simulate", "-o", "a.xml"}, 0, "", "a.xml"},
        {{"read", "--simulate", "-oa.xml"}, 0, "", "a.xml"},
        {{"read", "--simulate", "--output=a.xml"}, 0, "", "a.xml"},
        {{"read", "--simulate", "-o", "-"}, 0, "", "-"},
        // "--" ends the options: a file name that looks like one is an operand.
        {{"read", "--simulate", "-o", "x.xml", "--"}, 0, "", "x.xml"},
    };
    for (const Case& c : cases) {
        CliOptions o;
        std::string error;
        ASSERT_TRUE(ParseCliOptions(c.args, o, error)) << Joined(c.args) << error;
        EXPECT_EQ(o.port, c.port) << Joined(c.args);
        EXPECT_EQ(o.device, c.device) << Joined(c.args);
        EXPECT_EQ(o.output, c.output) << Joined(c.args);
    }
}

// The same CliOptions is reused. The second parse's operands equal exactly {"--help", "-q"}, so
// they replace the first parse's rather than adding to them.
TEST(CliOptions, DoubleDashEndsOptions) {
    CliOptions o;
    std::string error;
    ASSERT_TRUE(ParseCliOptions({"write", "--simulate", "--", "--odd-name.xml"}, o, error))
        << error;
    ASSERT_EQ(o.operands.size(), 1u);
    EXPECT_EQ(o.operands[0], "--odd-name.xml");
    // After "--" even --help is a file name.
    ASSERT_TRUE(ParseCliOptions({"export", "--", "--help", "-q"}, o, error)) << error;
    EXPECT_FALSE(o.help);
    EXPECT_FALSE(o.quiet);
    EXPECT_EQ(o.operands, (std::vector<std::string>{"--help", "-q"}));
}

// --verbose and --trace may appear together, and --json is accepted for info and for ports.
TEST(CliOptions, OutputLevelsAndJson) {
    struct Case {
        std::vector<std::string> args;
        bool quiet, verbose, trace, json;
    };
    const Case cases[] = {
        {{"info", "--simulate"}, false, false, false, false},
        {{"info", "--simulate", "-q"}, true, false, false, false},
        {{"info", "--simulate", "--quiet"}, true, false, false, false},
        {{"info", "--simulate", "-v"}, false, true, false, false},
        {{"info", "--simulate", "--verbose", "--trace"}, false, true, true, false},
        {{"info", "--simulate", "--json"}, false, false, false, true},
        {{"ports", "--json"}, false, false, false, true},
        {{"export", "a.xml", "b.xlsx", "-q"}, true, false, false, false},
    };
    for (const Case& c : cases) {
        CliOptions o;
        std::string error;
        ASSERT_TRUE(ParseCliOptions(c.args, o, error)) << Joined(c.args) << error;
        EXPECT_EQ(o.quiet, c.quiet) << Joined(c.args);
        EXPECT_EQ(o.verbose, c.verbose) << Joined(c.args);
        EXPECT_EQ(o.trace, c.trace) << Joined(c.args);
        EXPECT_EQ(o.json, c.json) << Joined(c.args);
    }
}

// Each row goes through RunCli rather than the parser alone. Whatever step refuses it, the exit
// must be 2, stdout empty and the hint on stderr. The unlabelled "5x" row shows a number with
// trailing characters is refused.
TEST(CliOptions, FormErrorsAreUsageErrors) {
    const std::vector<std::vector<std::string>> cases = {
        {"info", "--simulate=yes"},         // a switch with a value
        {"info", "-p"},                     // a value missing
        {"info", "--port="},                // an empty number
        {"info", "-p", "5x"},               //
        {"info", "-x", "--simulate"},       // unknown short option
        {"info", "--simulate", "-qv"},      // switches are not bundled
        {"info", "--simulate", "-q", "-v"}, // quiet and verbose exclude each other
        {"info", "--simulate", "--trace", "--quiet"},
        {"read", "--simulate", "-o", "-", "--json"}, // both on standard output
        {"export", "a.xml", "b.xlsx", "--json"},     // not for export
        {"export", "a.xml", "b.xlsx", "-v"},
        {"frobnicate", "--help"}, // an unknown command even with --help
        {"--", "--help"},         // "--help" after "--" is a command name
    };
    for (const auto& args : cases) {
        std::ostringstream out, err;
        CliContext context{out, err, {}, false, nullptr};
        EXPECT_EQ(RunCli(args, context), 2) << Joined(args);
        EXPECT_TRUE(out.str().empty()) << Joined(args);
        EXPECT_NE(err.str().find("Try 'zorvex-cli --help'."), std::string::npos) << Joined(args);
    }
}

// The same radio named twice in one command is a mistake in the command, whatever the
// spellings: refused before any port is opened, not reported as "in use" by itself.
TEST(CliOptions, TheSameRadioGivenTwiceIsAUsageError) {
    // mkdtemp fills in XXXXXX with a unique name and creates the folder. "by-id" is a symlink to
    // "tty" and "dir/./tty" is another spelling of it, so the duplicate check must resolve paths
    // rather than compare strings. Port 33 and ComPortDevice(33) likewise count as one radio.
    char pattern[] = "/tmp/zorvex-twice-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    std::ofstream(dir / "tty") << "";
    std::filesystem::create_symlink(dir / "tty", dir / "by-id");
    const std::string tty = (dir / "tty").string();
    struct Case {
        std::vector<std::string> args;
        std::string named; // how the error names the pair
    };
    const Case cases[] = {
        {{"info", "--port", "33", "--port", "33"}, "--port 33 and --port 33"},
        {{"read", "-o", "r-{port}.xml", "--port", "33", "--device", ComPortDevice(33)},
         "--port 33 and --device " + ComPortDevice(33)},
        {{"write", "a.xml", "--device", tty, "--device", (dir / "." / "tty").string()},
         "the same radio is given twice"},
        {{"info", "--device", (dir / "by-id").string(), "--device", tty},
         "the same radio is given twice"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        CliContext context{out, err, {}, false, nullptr};
        EXPECT_EQ(RunCli(c.args, context), 2) << Joined(c.args);
        EXPECT_NE(err.str().find(c.named), std::string::npos) << err.str();
    }
    // Two radios of their own are fine as far as the options go.
    CliOptions options;
    std::string error;
    // Two different port numbers pass the parser.
    EXPECT_TRUE(ParseCliOptions({"info", "--port", "33", "--port", "34"}, options, error)) << error;
    std::filesystem::remove_all(dir);
}

// The version is printed in any position, even after an unknown command, with exit 0 and stderr
// empty.
TEST(CliOptions, VersionWinsOverEverythingElse) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--version"}, {"-V"}, {"info", "-V"}, {"frobnicate", "--version"}}) {
        std::ostringstream out, err;
        CliContext context{out, err, {}, false, nullptr};
        EXPECT_EQ(RunCli(args, context), 0) << Joined(args);
        const std::string text = out.str();
        // number is the text after "zorvex-cli ". It must hold exactly two dots, and its first
        // character that is neither a digit nor a dot must be the final newline.
        const std::string number = text.substr(std::string("zorvex-cli ").size());
        EXPECT_EQ(text.rfind("zorvex-cli ", 0), 0u) << text;
        EXPECT_EQ(std::count(number.begin(), number.end(), '.'), 2) << text;
        EXPECT_EQ(number.find_first_not_of("0123456789."), number.size() - 1) << text;
        EXPECT_EQ(text.back(), '\n');
        EXPECT_TRUE(err.str().empty());
    }
}

} // namespace
