#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "CommandOutput.h"
#include "cli/CliMain.h"
#include "files/ConfigFile.h"
#include "model/ChannelsContext.h"
#include "model/FlagCaptions.h"
#include "model/FreqRange.h"
#include "model/SettingsContext.h"

// A scratch directory for runs of the command-line tool in this process: the executable's
// directory (range-list file) and a per-user configuration directory live in it.
class CliRunTest : public ::testing::Test {
protected:
    struct Result {
        int status = -1;
        std::string out;
        std::string err;
    };

    void SetUp() override {
        char pattern[] = "/tmp/zorvex-cli-run-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        std::filesystem::create_directories(dir / "exe");
        std::filesystem::create_directories(dir / "user");
        setenv("XDG_CONFIG_HOME", (dir / "user").c_str(), 1);
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1); // backups of the writes
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    Result Run(const std::vector<std::string>& args, const std::atomic<bool>* cancel = nullptr) {
        std::ostringstream out, err;
        CliContext context{out, err, dir / "exe", terminal, cancel};
        context.cursorMoves = terminal;
        context.columns = 80;
        Result r;
        r.status = RunCli(args, context);
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    std::string P(const std::string& name) const { return (dir / name).string(); }

    // Saves a configuration file in the scratch directory on the range set given (the radio's
    // default set when none), with the channels and settings fill sets; returns its path.
    std::string SaveConfig(const std::string& name, const FreqRange* set,
                           const std::function<void(ChannelsContext&, SettingsContext&)>& fill) {
        ChannelsContext channels;
        SettingsContext settings;
        FreqRange range;
        if (set != nullptr) {
            range = *set;
        } else {
            range.SetDefault();
        }
        channels.ranges.Select(channels.ranges.Add(range));
        fill(channels, settings);
        SaveConfigFile(P(name), channels, settings, DefaultFlagCaptions());
        return P(name);
    }

    // Runs the shell script in the scratch directory with $CLI naming the built tool (a
    // process of its own: pipes, limits and signals are real); returns what it prints on
    // stdout and stderr.
    std::string Shell(const std::string& script) {
        const std::string command = "cd '" + dir.string() +
                                    "' && CLI='" ZORVEX_BINARY_DIR
                                    "/src/cli/zorvex-cli' /bin/bash -c '" +
                                    script + "' 2>&1";
        return CommandOutput(command);
    }

    std::filesystem::path dir;
    // Runs as if the error stream were a terminal taking cursor moves, 80 columns wide.
    bool terminal = false;
};
