#include <gtest/gtest.h>

#include <fstream>

#include "cli/CliRun.h"
#include "files/ConfigFile.h"
#include "model/ChannelsContext.h"
#include "model/FlagCaptions.h"
#include "model/SettingsContext.h"
#include "sim/PtyRadio.h"
#include "sim/SimulatedRadio.h"

namespace fs = std::filesystem;

namespace {

// Runs the built zorvex-cli through a shell, so that pipes, limits and signals are real.
class CliProcessTest : public CliRunTest {
protected:
    std::vector<std::string> Temporaries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().filename().string().find(".tmp") != std::string::npos) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }
};

TEST_F(CliProcessTest, AClosedPipeDoesNotStopTheRead) {
    // head leaves after the first log line; the read still saves and reports success.
    const std::string out = Shell("$CLI read --simulate -o x.xml | head -n1 >/dev/null; "
                                  "echo \"status ${PIPESTATUS[0]}\"");
    EXPECT_NE(out.find("status 0"), std::string::npos) << out;
    ASSERT_TRUE(fs::exists(dir / "x.xml")) << out;
    ChannelsContext channels;
    SettingsContext settings;
    FlagCaptions captions;
    EXPECT_NO_THROW(OpenConfigFile(dir / "x.xml", channels, settings, captions));
}

TEST_F(CliProcessTest, AFileSizeLimitIsAFileErrorWithoutTemporaries) {
    const std::string out =
        Shell("ulimit -f 1; $CLI read --simulate -o y.xml >/dev/null; echo \"status $?\"");
    EXPECT_NE(out.find("status 3"), std::string::npos) << out;
    EXPECT_NE(out.find("y.xml"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(dir / "y.xml"));
    EXPECT_TRUE(Temporaries().empty()) << Temporaries()[0];
}

TEST_F(CliProcessTest, HangUpClosesTheOperationLikeAnInterrupt) {
    SimulatedRadio radio;
    RadioFaults faults;
    // A device that talks without a reply: the identification waits out its longest
    // time-outs (three times four seconds), whatever the machine's load.
    faults.babble = true;
    radio.SetFaults(faults);
    PtyRadio pty(radio);
    ASSERT_TRUE(pty.Start()) << pty.Error();
    // Hang up once the port is open (its log line is out, the signal handled from then on),
    // however long the start takes.
    const std::string out =
        Shell("$CLI info --device " + pty.DevicePath() +
              " >log 2>err & pid=$!; "
              "while kill -0 $pid 2>/dev/null && ! grep -q COM log; do sleep 0.05; done; "
              "kill -HUP $pid; wait $pid; echo \"status $?\"; cat err");
    EXPECT_NE(out.find("status 1"), std::string::npos) << out;
    EXPECT_NE(out.find("zorvex-cli: interrupted"), std::string::npos) << out;
}

} // namespace
