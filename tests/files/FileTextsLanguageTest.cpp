// The file layer's messages in the language shown: Russian exactly as before, English from
// the catalog (or the English half of a pair). The files themselves never change.
#include <gtest/gtest.h>

#include <string>

#include "files/ChannelCsv.h"
#include "files/ChannelExport.h"
#include "files/ConfigFile.h"
#include "files/ConfigProblem.h"
#include "files/FleetPlan.h"
#include "model/Cp1251.h"
#include "model/MessageCatalog.h"

namespace {

// The Russian text comes back in CP1251 and is converted before comparing, while the English text
// is compared as it is. Each removed channel gets one line, with frequencies grouped by thousands:
// 46000000 is written as "46 000 000". A transmit frequency of 0, as for channel 2, is written as
// "нет" or "none" rather than "0 Hz".
TEST(FileTextsLanguage, RemovedChannelsWarning) {
    const std::vector<RemovedChannel> removed = {{1, 46000000, 150000000}, {2, 20000000, 0}};
    EXPECT_EQ(Cp1251ToUtf8(RemovedChannelsWarning(removed, Language::Russian)),
              "При загрузке файла были удалены каналы, не соответствующие диапазону частот.\n"
              "Канал 1: прием 46 000 000 Гц, передача 150 000 000 Гц\n"
              "Канал 2: прием 20 000 000 Гц, передача нет");
    EXPECT_EQ(RemovedChannelsWarning(removed, Language::English),
              "Channels outside the frequency range were removed when the file was loaded.\n"
              "Channel 1: receive 46 000 000 Hz, transmit 150 000 000 Hz\n"
              "Channel 2: receive 20 000 000 Hz, transmit none");
}

// Each problem type has a Russian-only text function (the …Ru form) and a one-argument form. The
// overload that takes a language must return exactly one of these two, so switching language never
// changes the Russian wording.
TEST(FileTextsLanguage, ProblemListsTakeTheHalfOfTheirPair) {
    ConfigProblem config;
    config.channel = 5;
    config.field = "freq_rx";
    config.text = "41.000";
    config.readAs = "0";
    CsvProblem csv;
    csv.row = 3;
    csv.column = "Slot";
    csv.value = "300";
    csv.kind = CsvProblemKind::SlotRange;
    PlanProblem plan;
    plan.row = 2;
    plan.column = "Volume";
    plan.value = "99";
    plan.kind = PlanProblemKind::OutOfRange;
    plan.accepted = "0 to 15";

    EXPECT_EQ(ConfigProblemText(config, Language::Russian), ConfigProblemTextRu(config));
    EXPECT_EQ(ConfigProblemText(config, Language::English), ConfigProblemText(config));
    EXPECT_EQ(CsvProblemText(csv, Language::Russian), CsvProblemTextRu(csv));
    EXPECT_EQ(CsvProblemText(csv, Language::English), CsvProblemText(csv));
    EXPECT_EQ(PlanProblemText(plan, Language::Russian), PlanProblemTextRu(plan));
    // The English plan text is checked word for word. It gives the row, the quoted column and
    // value, the kind of problem, and then the accepted range in parentheses.
    EXPECT_EQ(PlanProblemText(plan, Language::English),
              "row 2, column \"Volume\", value \"99\": out of range (accepted: 0 to 15)");
}

// Each filter string is its own catalog key. Russian gives the key back unchanged. English
// replaces only the description before the bar, and the "|*.ext" pattern after it must stay the
// same for the dialog to keep matching the files.
TEST(FileTextsLanguage, DialogFiltersKeepTheirPatterns) {
    const struct {
        const char* filter;
        const char* english;
    } cases[] = {
        {CONFIG_OPEN_FILTER, "Settings (*.xml)|*.xml"},
        {CONFIG_SAVE_FILTER, "Radio settings (*.xml)|*.xml"},
        {CHANNEL_CSV_FILTER, "CSV channel list (*.csv)|*.csv"},
        {EXPORT_FILTER, "Excel workbook (*.xlsx)|*.xlsx"},
        {FLEET_PLAN_FILTER, "CSV fleet plan (*.csv)|*.csv"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageCatalog(Language::Russian).Tr(c.filter), c.filter);
        EXPECT_STREQ(MessageCatalog(Language::English).Tr(c.filter), c.english);
    }
}

// One channel is set to 33012500 Hz for both receive and transmit, and the same channels are
// exported once in each language into the test's temporary folder. If an export fails, its reason
// is printed. Both the caption and the message follow the language, and the Russian ones arrive in
// CP1251.
TEST(FileTextsLanguage, ExportSaysHowItWentInTheLanguage) {
    ChannelsContext channels;
    channels.channels[0].freq_rx = 33012500;
    channels.channels[0].freq_tx = 33012500;
    const std::string dir = ::testing::TempDir();
    const ExportResult ru = ExportChannels(channels, dir + "/ru.xlsx", Language::Russian);
    const ExportResult en = ExportChannels(channels, dir + "/en.xlsx", Language::English);
    ASSERT_TRUE(ru.ok) << ru.reason;
    ASSERT_TRUE(en.ok) << en.reason;
    EXPECT_EQ(Cp1251ToUtf8(ru.caption), "Экспорт в Excel");
    EXPECT_EQ(Cp1251ToUtf8(ru.message), "Экспорт прошел успешно.");
    EXPECT_EQ(en.caption, "Export to Excel");
    EXPECT_EQ(en.message, "Export completed successfully.");
    // A file under folders that do not exist cannot be written, so ok is false and the message is
    // the English failure text.
    const ExportResult failed =
        ExportChannels(channels, dir + "/no/such/dir/x.xlsx", Language::English);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.message, "Export failed!!!");
}

} // namespace
