// Wall time of reading N simulated radios at once, each on its own pseudo-terminal paced as a
// 9600 Bd line, against reading one: several radios in one command should cost about the
// time of one. Prints the times and their ratio for N = 1, 2 and 4.
// Then the fleet job: a write (backup and verify on) of a radio that already holds the
// channel tables against the first write of them (goal: at most 0.5), and 16 radios written
// from one template and a plan at once against one radio (goal: at most 1.10).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/CliMain.h"
#include "files/ConfigFile.h"
#include "model/ChannelsContext.h"
#include "model/SettingsContext.h"
#include "sim/PtyRadio.h"
#include "sim/SimulatedRadio.h"

namespace fs = std::filesystem;

namespace {

struct Station {
    SimulatedRadio radio;
    PtyRadio pty{radio, Pacing::Line9600};
};

double ReadAll(int n, const fs::path& dir) {
    std::vector<std::unique_ptr<Station>> stations;
    std::vector<std::string> args = {"read", "--quiet", "-o", (dir / "radio-{port}.xml").string()};
    for (int i = 0; i < n; ++i) {
        stations.push_back(std::make_unique<Station>());
        if (!stations.back()->pty.Start()) {
            std::fprintf(stderr, "no pseudo-terminal: %s\n", stations.back()->pty.Error().c_str());
            std::exit(1);
        }
        args.push_back("--device");
        args.push_back(stations.back()->pty.DevicePath());
    }
    std::ostringstream out, err;
    CliContext context{out, err, dir, false, nullptr};
    const auto start = std::chrono::steady_clock::now();
    const int status = RunCli(args, context);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status != 0) {
        std::fprintf(stderr, "read of %d radios failed (%d): %s\n", n, status, err.str().c_str());
        std::exit(1);
    }
    return seconds;
}

double RunTimed(const std::vector<std::string>& args, const fs::path& dir, const char* what) {
    std::ostringstream out, err;
    CliContext context{out, err, dir, false, nullptr};
    const auto start = std::chrono::steady_clock::now();
    const int status = RunCli(args, context);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status != 0) {
        std::fprintf(stderr, "%s failed (%d): %s\n", what, status, err.str().c_str());
        std::exit(1);
    }
    return seconds;
}

// A template with channels in both tables, as a shop's channel plan would have.
std::string Template(const fs::path& dir) {
    ChannelsContext channels;
    SettingsContext settings;
    FreqRange range;
    range.SetDefault();
    channels.ranges.Select(channels.ranges.Add(range));
    for (int slot = 0; slot < 200; slot += 3) {
        channels.channels[static_cast<size_t>(slot)].freq_rx = 33000000 + 12500 * slot;
        channels.channels[static_cast<size_t>(slot)].freq_tx = 33000000 + 12500 * slot;
    }
    const fs::path file = dir / "template.xml";
    SaveConfigFile(file, channels, settings, DefaultFlagCaptions());
    return file.string();
}

std::vector<std::unique_ptr<Station>> Stations(int n, uint32_t firstSerial) {
    std::vector<std::unique_ptr<Station>> stations;
    for (int i = 0; i < n; ++i) {
        stations.push_back(std::make_unique<Station>());
        RadioIdentity id = stations.back()->radio.Identity();
        id.serialNumber = firstSerial + static_cast<uint32_t>(i);
        stations.back()->radio.SetIdentity(id);
        if (!stations.back()->pty.Start()) {
            std::fprintf(stderr, "no pseudo-terminal: %s\n", stations.back()->pty.Error().c_str());
            std::exit(1);
        }
    }
    return stations;
}

// Writes the template with the plan into every station at once (backup and verify on).
double WriteWithPlan(const std::vector<std::unique_ptr<Station>>& stations,
                     const std::string& config, const std::string& plan, const fs::path& dir) {
    std::vector<std::string> args = {
        "write", config, "--quiet", "--plan", plan, "--backup-dir", (dir / "backups").string()};
    for (const auto& s : stations) {
        args.push_back("--device");
        args.push_back(s->pty.DevicePath());
    }
    return RunTimed(args, dir, "write");
}

void FleetWrites(const fs::path& dir) {
    const std::string config = Template(dir);
    const fs::path plan = dir / "plan.csv";
    {
        std::ofstream text(plan);
        text << "Serial,ID\n";
        for (int i = 0; i < 16; ++i) {
            text << 50000 + i << "," << 1 + i << "\n";
        }
    }
    // One radio: the first write of the channel tables, then the rewrite with a new ID.
    const auto one = Stations(1, 50000);
    const double first = WriteWithPlan(one, config, plan.string(), dir);
    const fs::path plan2 = dir / "plan2.csv";
    std::ofstream(plan2) << "Serial,ID\n50000,99\n";
    const double rewrite = WriteWithPlan(one, config, plan2.string(), dir);
    std::printf("write, 9600 Bd, backup+verify, first write        %7.3f s\n", first);
    std::printf("write, 9600 Bd, backup+verify, channels unchanged %7.3f s  ratio %.4f "
                "(goal <= 0.5)\n",
                rewrite, rewrite / first);

    // Sixteen radios from one plan at once against one.
    const auto sixteen = Stations(16, 50000);
    const double many = WriteWithPlan(sixteen, config, plan.string(), dir);
    std::printf("write, 9600 Bd, plan, 16 radios %7.3f s  ratio to one radio %.4f "
                "(goal <= 1.10)\n",
                many, many / first);
}

} // namespace

int main() {
    const fs::path dir =
        fs::temp_directory_path() / ("zorvex-bench-fleet-" + std::to_string(getpid()));
    fs::create_directories(dir);
    setenv("ZORVEX_RANGE_LIST", (dir / "ranges.xml").c_str(), 1);
    const double one = ReadAll(1, dir);
    std::printf("read, 9600 Bd, 1 radio   %7.3f s\n", one);
    for (int n : {2, 4}) {
        const double many = ReadAll(n, dir);
        std::printf("read, 9600 Bd, %d radios  %7.3f s  ratio to one radio %.4f\n", n, many,
                    many / one);
    }
    FleetWrites(dir);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
