/*
 * Runs `OperationDriver` in its identify, read and write modes against a simulated radio behind a
 * pseudo-terminal, set up by `DriverHarness`. Each test first gives the radio an identity, table
 * images or faults, then runs one mode. It then compares the exact log lines, the outcome,
 * progress and bar color, and the radio's request counts. The round-trip test shows the calling
 * pattern: `Start`, then pump the queue the driver posts its calls to until `Finished`. The
 * closing tests check that `Close` during a reply ends the operation without a log line and that
 * the port can be opened again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "link/ComPorts.h"
#include "link/SerialPort.h"
#include "model/Cp1251.h"
#include "operations/DriverHarness.h"

namespace {

using Lines = std::vector<std::string>;

// This is the start of the line that names a programmer other than the accepted one; the tests
// append " [id]".
const char* const OTHER_PROGRAMMER =
    "Для программирования радиостанции необходим другой программатор";

// Only the three table versions are set, with the high byte as major and the low byte as minor, so
// 0x0103 is logged as version 1.3.
RadioIdentity Identity(uint16_t channels, uint16_t channels2, uint16_t settings) {
    RadioIdentity id;
    id.channelsVersion = channels;
    id.channels2Version = channels2;
    id.settingsVersion = settings;
    return id;
}

bool Contains(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Every field is set away from its default, so the round trip compares more than frequencies.
Channel TestChannel(int32_t rx, int32_t tx, int32_t number) {
    Channel c;
    c.freq_rx = rx;
    c.freq_tx = tx;
    c.number = number;
    c.tone_tx = 1750;
    c.subtone_rx = 12;
    c.tx_power_low = 1;
    c.tx_power_high = 2;
    c.squelch = 3;
    c.scan = false;
    c.flag3 = true;
    return c;
}

// ---- Opening the port

TEST(OperationDriverOpen, PortZeroLogsTwoLinesAndKeepsThePreset) {
    struct Case {
        int32_t mode;
        int32_t percent;
        uint32_t color;
    };
    // Each mode sets its own progress and color before the port is opened. Identify and read start
    // at 35% in 0x008000, and write starts at 70% in 0x0000FF, and a failed open leaves these as
    // they were.
    for (const Case& c : {Case{MODE_IDENTIFY, 35, 0x008000}, Case{MODE_READ, 35, 0x008000},
                          Case{MODE_WRITE, 70, 0x0000FF}}) {
        DriverHarness h;
        h.driver->port_number = 0;
        EXPECT_EQ(h.Run(c.mode), OperationOutcome::PortNotOpened);
        EXPECT_EQ(h.log.lines,
                  (Lines{"Не удалось открыть порт COM0 !!!", "Процесс остановлен!!!"}));
        EXPECT_EQ(h.driver->percent, c.percent);
        EXPECT_EQ(h.driver->bar_color, c.color);
        EXPECT_EQ(h.driver->state, STATE_DONE);
        // No request reached the radio, because the failure comes before any exchange.
        EXPECT_EQ(h.radio.Stats().requests, 0u);
    }
}

// The line after the specified one tells a technician what to do about it.
TEST(OperationDriverOpen, PortThatCannotBeOpenedIsReportedWithItsNumberAndTheReason) {
    DriverHarness h;
    // Holding the simulated radio's device open makes the harness's own port number busy.
    SerialPort holder; // another program on the simulated radio's port
    ASSERT_TRUE(holder.Open(h.pty.DevicePath())) << holder.LastOpenError();
    const struct {
        const char* name;
        const char* device; // behind a free number; nullptr: the harness's busy port
        PortOpenFailure failure;
        const char* reason;
    } cases[] = {
        {"absent", "/nonexistent/tty-zorvex", PortOpenFailure::Absent,
         "Нет такого устройства — адаптер не подключён?"},
        {"in use", nullptr, PortOpenFailure::InUse, "Порт занят другой программой."},
        {"no device behind the number", "", PortOpenFailure::NoDevice, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The absent and no-device cases map a free COM number; the in-use case uses the harness's
        // port, which the holder has open.
        const int number = c.device ? FreeComPortNumber() : h.port;
        ASSERT_NE(number, 0);
        // An empty device string sets no override, so the free number has nothing behind it and
        // gives NoDevice.
        if (c.device && *c.device) {
            ASSERT_TRUE(SetComPortOverride(number, c.device));
        }
        h.driver->port_number = number;
        EXPECT_EQ(h.Run(MODE_READ), OperationOutcome::PortNotOpened);
        const std::string n = std::to_string(number);
        const std::string reason =
            c.reason ? c.reason : "Номеру COM" + n + " не соответствует ни одно устройство.";
        EXPECT_EQ(h.log.lines, (Lines{"Не удалось открыть порт COM" + n + " !!!", reason,
                                      "Процесс остановлен!!!"}));
        EXPECT_FALSE(h.driver->OpenError().empty());
        EXPECT_EQ(h.driver->OpenFailure().failure, c.failure);
        // The number is set back to an empty device before the next case picks its own free
        // number.
        if (c.device)
            SetComPortOverride(number, "");
    }
    EXPECT_EQ(h.radio.Stats().requests, 0u);
}

// ---- Identification

TEST(OperationDriverIdentify, ReportsRadioAndCountsTheProgramming) {
    RadioIdentity id;
    id.programmingCount = 41;
    DriverHarness h(id);
    // This stale line is absent from the expected lines, so a run starts with an empty log.
    h.log.lines.push_back("left over from the last operation");
    EXPECT_EQ(h.Run(MODE_IDENTIFY), OperationOutcome::Succeeded)
        << ::testing::PrintToString(h.log.lines);
    EXPECT_EQ(h.log.lines,
              (Lines{PortOpened(h.port), "Информация о станции получена.", PortClosed(h.port)}));
    EXPECT_TRUE(h.info.HasIdentity());
    EXPECT_TRUE(h.info.has_block2);
    // Identification adds one to the programming count: the radio reports 41 and the settings get
    // 42.
    EXPECT_EQ(h.settings.ProgramCount, 42);
    EXPECT_EQ(h.driver->percent, 100);
    // Each mode ends in its own color: 0xC0C000 for identify, 0x00C000 for read and 0x0000C0 for
    // write.
    EXPECT_EQ(h.driver->bar_color, 0xC0C000u);
    ASSERT_FALSE(h.percents.empty());
    EXPECT_EQ(h.percents.front(), 0);
    EXPECT_EQ(h.percents.back(), 100);
    // Progress is reported from 0 up to 100 and never goes back.
    EXPECT_TRUE(std::is_sorted(h.percents.begin(), h.percents.end()));
}

TEST(OperationDriverIdentify, DifferingRangesAndOtherProgrammerAreOnlyReported) {
    RadioIdentity id;
    ASSERT_TRUE(id.SetRange(1, 33000000, 40000000));
    id.programmerId = "QQ123";
    DriverHarness h(id);
    EXPECT_EQ(h.Run(MODE_IDENTIFY), OperationOutcome::Succeeded)
        << ::testing::PrintToString(h.log.lines);
    // Mismatched ranges and a foreign programmer are each framed by blank lines, and
    // identification still succeeds.
    EXPECT_EQ(h.log.lines,
              (Lines{PortOpened(h.port), "Информация о станции получена.", "",
                     "Диапазон частот в станции и файле не совпадают!!!", "", "",
                     std::string(OTHER_PROGRAMMER) + " [QQ123]", "", PortClosed(h.port)}));
}

TEST(OperationDriverIdentify, ErrorReplyEndsWithItsMessage) {
    struct Case {
        int radioCode;
        const char* message;
    };
    // Radio code 3 gives the data-error line and code 1 the checksum line. Any other code, such as
    // 9, gives the plain error line.
    for (const Case& c : {Case{3, "Ошибка данных!!!"}, Case{1, "Ошибка контрольной суммы !!!"},
                          Case{9, "Ошибка !!!"}}) {
        DriverHarness h;
        RadioFaults faults;
        // Only identification requests are affected, and the first of them gets an error reply.
        faults.only = RadioFaults::Only::Info;
        faults.errorReplies = 1;
        faults.errorCode = c.radioCode;
        h.radio.SetFaults(faults);
        EXPECT_EQ(h.Run(MODE_READ), OperationOutcome::LinkError);
        EXPECT_EQ(h.log.lines, (Lines{PortOpened(h.port), c.message, PortClosed(h.port)}));
        EXPECT_FALSE(h.info.has_block0);
        // After the failed identification, read mode sends no read request.
        EXPECT_EQ(h.radio.Stats().readRequests, 0u);
    }
}

// "No reply" says what did arrive: reply frames spoilt on the line (the cable), bytes that
// never formed a frame (another device on the port), or nothing at all (the radio's power).
TEST(OperationDriverIdentify, WhatArrivedInsteadOfAReplyIsToldAfterTheNoReplyLine) {
    const std::string damagedLine = "Ответы станции приходили искажёнными (ошибка контрольной "
                                    "суммы кадра): проверьте кабель и разъёмы.";
    const std::string strayLine = "Получены данные без правильного ответа (к порту подключено "
                                  "другое устройство?)";
    struct Case {
        const char* name;
        RadioFaults faults;
        const char* extra; // the line after the no-reply line, or none
    };
    RadioFaults damaged, babbling, dead;
    damaged.corruptFcs = 1000;
    babbling.babble = true;
    dead.dead = true;
    const Case cases[] = {
        {"damaged replies", damaged, damagedLine.c_str()},
        {"another device", babbling, strayLine.c_str()},
        {"silence", dead, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DriverHarness h;
        h.radio.SetFaults(c.faults);
        EXPECT_EQ(h.Run(MODE_IDENTIFY), OperationOutcome::LinkError);
        // All three cases share link error 24; the two flags below tell them apart.
        EXPECT_EQ(h.driver->LinkError(), 24);
        // `c.extra` is compared by address, so it matches only the case that used that very
        // string.
        EXPECT_EQ(h.driver->DamagedReplies(), c.extra == damagedLine.c_str());
        EXPECT_EQ(h.driver->DataWithoutReply(), c.extra == strayLine.c_str());
        const auto at = std::find(h.log.lines.begin(), h.log.lines.end(),
                                  "Ошибка Ответ не получен за отведенное время!!!");
        ASSERT_NE(at, h.log.lines.end());
        ASSERT_NE(at + 1, h.log.lines.end());
        // In the silence case the no-reply line is followed directly by the closing of the port.
        EXPECT_EQ(at[1], c.extra != nullptr ? std::string(c.extra) : PortClosed(h.port));
    }
}

TEST(OperationDriverIdentify, BlockZeroThatArrivedBeforeAnErrorIsStillDecoded) {
    RadioIdentity id;
    id.programmerId = "QQ123";
    DriverHarness h(id);
    RadioFaults faults;
    faults.only = RadioFaults::Only::Info;
    faults.skipReplies = 1; // block 0 arrives, block 1 is refused
    faults.errorReplies = 1;
    faults.errorCode = 2;
    h.radio.SetFaults(faults);
    EXPECT_EQ(h.Run(MODE_WRITE), OperationOutcome::LinkError);
    // The refused second block with code 2 gives `LinkError` 26 and the "not available" line,
    // where the no-reply cases give 24.
    EXPECT_EQ(h.driver->LinkError(), 26);
    // Block 0 carries the programmer, so the foreign-programmer line is logged before the error.
    // Write mode then sends nothing.
    EXPECT_EQ(h.log.lines,
              (Lines{PortOpened(h.port), "", std::string(OTHER_PROGRAMMER) + " [QQ123]", "",
                     "Ошибка не доступно!!!", PortClosed(h.port)}));
    EXPECT_TRUE(h.info.has_block0);
    EXPECT_FALSE(h.info.has_block1);
    EXPECT_EQ(h.radio.Stats().writeRequests, 0u);
}

TEST(OperationDriverIdentify, ErrorBeforeBlockZeroNamesNoProgrammerOfAnEarlierRadio) {
    RadioIdentity id;
    id.programmerId = "QQ123";
    DriverHarness h(id);
    // This first identification leaves QQ123 in the shared info. The second run must not print it
    // when its own block 0 is refused.
    ASSERT_EQ(h.Run(MODE_IDENTIFY), OperationOutcome::Succeeded);
    ASSERT_EQ(Cp1251ToUtf8(h.info.programmer_id), "QQ123");

    RadioFaults faults;
    faults.only = RadioFaults::Only::Info;
    faults.errorReplies = 1; // block 0 of the next identification is refused
    faults.errorCode = 3;
    h.radio.SetFaults(faults);
    EXPECT_EQ(h.Run(MODE_IDENTIFY), OperationOutcome::LinkError);
    EXPECT_EQ(h.log.lines, (Lines{PortOpened(h.port), "Ошибка данных!!!", PortClosed(h.port)}));
}

// A radio that names no programmer is never accepted: after a good identification the
// message shows empty brackets (read goes on, write is refused); after an error it is not
// logged at all.
TEST(OperationDriverIdentify, RadioNamingNoProgrammerIsNeverAccepted) {
    // An empty programmer id is shown as empty brackets.
    const std::string other = std::string(OTHER_PROGRAMMER) + " []";
    struct Case {
        const char* name;
        int32_t mode;
        bool errorAfterBlockZero;
        OperationOutcome outcome;
        std::vector<std::string> middle; // the lines between the port's opening and closing
    };
    const Case cases[] = {
        {"identify",
         MODE_IDENTIFY,
         false,
         OperationOutcome::Succeeded,
         {"Информация о станции получена.", "", other, ""}},
        {"read",
         MODE_READ,
         false,
         OperationOutcome::Succeeded,
         {"Информация о станции получена.", "", other, "", "Чтение ...",
          "Таблица каналов   0-99 прочитана (версия 2.0).",
          "Таблица каналов 100-199 прочитана (версия 2.0).",
          "Таблица настроек прочитана (версия 1.3)."}},
        {"write",
         MODE_WRITE,
         false,
         OperationOutcome::Refused,
         {"Информация о станции получена.", "", other, ""}},
        {"error after block 0", MODE_READ, true, OperationOutcome::LinkError, {"Ошибка данных!!!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RadioIdentity id;
        id.programmerId = "";
        DriverHarness h(id);
        // Block 0 arrives with the empty programmer and block 1 is refused with code 3. In that
        // case only the data-error line appears, without the programmer line.
        if (c.errorAfterBlockZero) {
            RadioFaults faults;
            faults.only = RadioFaults::Only::Info;
            faults.skipReplies = 1;
            faults.errorReplies = 1;
            faults.errorCode = 3;
            h.radio.SetFaults(faults);
        }
        EXPECT_EQ(h.Run(c.mode), c.outcome);
        Lines expected = {PortOpened(h.port)};
        expected.insert(expected.end(), c.middle.begin(), c.middle.end());
        expected.push_back(PortClosed(h.port));
        EXPECT_EQ(h.log.lines, expected);
        EXPECT_TRUE(h.info.has_block0);
        EXPECT_EQ(h.radio.Stats().writeRequests, 0u);
    }
}

// ---- Reading

TEST(OperationDriverRead, BothTablesAndSettings) {
    // The radio reports versions 2.0 and 2.0 for the two channel tables and 1.3 for settings.
    DriverHarness h(Identity(0x0200, 0x0200, 0x0103));
    EXPECT_EQ(h.Run(MODE_READ), OperationOutcome::Succeeded);
    EXPECT_EQ(h.log.lines, (Lines{PortOpened(h.port), "Информация о станции получена.",
                                  "Чтение ...", "Таблица каналов   0-99 прочитана (версия 2.0).",
                                  "Таблица каналов 100-199 прочитана (версия 2.0).",
                                  "Таблица настроек прочитана (версия 1.3).", PortClosed(h.port)}));
    EXPECT_EQ(h.driver->bar_color, 0x00C000u);
    EXPECT_EQ(h.driver->percent, 100);
    EXPECT_TRUE(h.driver->SecondTable());
    EXPECT_EQ(h.radio.Stats().readRequests, 9u); // 4 + 4 pieces of channels, 1 of settings
    const auto table3 = h.radio.Table(3);
    // The buffer for channels 100-199 must match the radio's table 3 byte for byte over its 2048
    // bytes.
    EXPECT_EQ(std::memcmp(h.driver->Buffer(BUFFER_CHANNELS_100_199), table3.data(), 2048), 0);
}

TEST(OperationDriverRead, RadioWithoutSecondTableReadsTwoTables) {
    DriverHarness h(Identity(0x0100, 0, 0x0101));
    for (auto& c : h.channels.channels) {
        c.freq_rx = 40000000; // slots 100-199 must not keep these: the radio has no table
    }
    EXPECT_EQ(h.Run(MODE_READ), OperationOutcome::Succeeded);
    EXPECT_EQ(h.log.lines, (Lines{PortOpened(h.port), "Информация о станции получена.",
                                  "Чтение ...", "Таблица каналов   0-99 прочитана (версия 1.0).",
                                  "В станции нет таблицы каналов 100-199, каналы 100-199 очищены.",
                                  "Таблица настроек прочитана (версия 1.1).", PortClosed(h.port)}));
    // There are 4 channel pieces and 1 settings piece, with nothing for the missing second table.
    EXPECT_EQ(h.radio.Stats().readRequests, 5u);
    EXPECT_FALSE(h.driver->SecondTable());
    EXPECT_FALSE(h.channels.channels[0].IsUsed());
    EXPECT_FALSE(h.channels.channels[100].IsUsed());
    // Cleared slots keep their numbering: slot 150 gets number 50.
    EXPECT_EQ(h.channels.channels[150].number, 50);
}

TEST(OperationDriverRead, ProgrammerNotAcceptedStillReads) {
    RadioIdentity id;
    id.programmerId = AlternativeProgrammerId();
    DriverHarness h(id);
    // `AcceptSecondType` is a global and false here. Reading goes on even though this programmer
    // is not accepted.
    ASSERT_FALSE(AcceptSecondType);
    EXPECT_EQ(h.Run(MODE_READ), OperationOutcome::Succeeded);
    const Lines& l = h.log.lines;
    ASSERT_GE(l.size(), 6u);
    EXPECT_EQ(l[1], "Информация о станции получена.");
    EXPECT_EQ(l[2], "");
    EXPECT_EQ(l[3], std::string(OTHER_PROGRAMMER) + " [" + Cp1251ToUtf8(id.programmerId) + "]");
    EXPECT_EQ(l[4], "");
    EXPECT_EQ(l[5], "Чтение ...");
    EXPECT_TRUE(Contains(l, "Таблица настроек прочитана (версия 1.3)."));
    EXPECT_EQ(l.back(), PortClosed(h.port));
}

TEST(OperationDriverRead, BadTableIsReportedAndTheOthersAreStillParsed) {
    DriverHarness h;
    auto image = h.radio.Table(0);
    // Flipping one bit of byte 4 changes the contents so the stored checksum no longer matches.
    image[4] ^= 0x01; // checksum no longer matches
    h.radio.SetTable(0, image);
    h.channels.channels[5].freq_rx = 41000000;
    EXPECT_EQ(h.Run(MODE_READ), OperationOutcome::TableError);
    const Lines& l = h.log.lines;
    // There are eight lines: opened, info, reading, two lines for the bad table, the second
    // channel table, settings and closed.
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[3], "Ошибки в таблице каналов 0-99 !!!");
    EXPECT_EQ(l[4].rfind("Ошибка контрольной суммы!!! Рассчитано: ", 0), 0u) << l[4];
    EXPECT_EQ(l[5], "Таблица каналов 100-199 прочитана (версия 2.0).");
    EXPECT_EQ(l[6], "Таблица настроек прочитана (версия 1.3).");
    EXPECT_EQ(l[7], PortClosed(h.port));
    // Channel 5 keeps its value because a table that fails to parse does not overwrite the
    // channels.
    EXPECT_EQ(h.channels.channels[5].freq_rx, 41000000); // a failed parse leaves the channels
}

// Each table that fails to parse has its own lines; the tables around it are still parsed.
TEST(OperationDriverRead, SecondChannelTableOrSettingsThatFailAreReportedInTheirPlace) {
    struct Case {
        const char* name;
        // In these cases the radio's table 3 holds channels 100-199 and table 1 holds settings. A
        // failing settings table gets one line and no reason line.
        int table; // the simulated radio's table number
        Lines reported;
    };
    const Case cases[] = {
        {"channels 100-199",
         3,
         {"Таблица каналов   0-99 прочитана (версия 2.0).", "Ошибки в таблице каналов 100-199 !!!",
          "(reason)", "Таблица настроек прочитана (версия 1.3)."}},
        {"settings",
         1,
         {"Таблица каналов   0-99 прочитана (версия 2.0).",
          "Таблица каналов 100-199 прочитана (версия 2.0).", "Ошибки в таблице настроек!!!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DriverHarness h;
        auto image = h.radio.Table(c.table);
        image[4] ^= 0x01; // checksum no longer matches
        h.radio.SetTable(c.table, image);
        EXPECT_EQ(h.Run(MODE_READ), OperationOutcome::TableError);
        Lines expected = {PortOpened(h.port), "Информация о станции получена.", "Чтение ..."};
        expected.insert(expected.end(), c.reported.begin(), c.reported.end());
        expected.push_back(PortClosed(h.port));
        Lines got = h.log.lines;
        // The checksum reason names computed values; only its beginning is fixed.
        for (std::string& line : got) {
            if (line.rfind("Ошибка контрольной суммы!!! Рассчитано: ", 0) == 0) {
                line = "(reason)";
            }
        }
        EXPECT_EQ(got, expected);
    }
}

TEST(OperationDriverRead, LinkErrorDuringTheReadEndsIt) {
    DriverHarness h;
    RadioFaults faults;
    faults.only = RadioFaults::Only::Read;
    faults.dead = false;
    // Every read reply is dropped while identification still works, so the failure comes only
    // during the reading phase.
    faults.dropReplies = 1000; // no read reply at all
    h.radio.SetFaults(faults);
    EXPECT_EQ(h.Run(MODE_READ), OperationOutcome::LinkError);
    EXPECT_EQ(h.driver->LinkError(), 24);
    const Lines& l = h.log.lines;
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[l.size() - 2], "Ошибка Ответ не получен за отведенное время!!!");
    EXPECT_EQ(l.back(), PortClosed(h.port));
}

// ---- Writing

TEST(OperationDriverWrite, VersionsFollowTheRadio) {
    struct Case {
        uint16_t channels, channels2, settings;
        Lines built; // the lines naming the versions built
        std::vector<uint32_t> pieces;
    };
    // A channel table goes out in four pieces, 512+512+512+476 = 2012 bytes. The settings piece
    // depends on its version: 48 bytes for 1.3, 46 for 1.2 and 38 for 1.1.
    const std::vector<uint32_t> table = {512, 512, 512, 476};
    auto concat = [](std::vector<uint32_t> a, const std::vector<uint32_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {0x0200,
         0x0200,
         0x0103,
         {"Таблица каналов   0-99 сформирована (версия 2.0).",
          "Таблица каналов 100-199 сформирована (версия 2.0).",
          "Таблица настроек сформирована (версия 1.3)."},
         concat(concat(table, table), {48})},
        {0x0100,
         0,
         0x0101,
         {"Таблица каналов   0-99 сформирована (версия 1.0).",
          "Таблица настроек сформирована (версия 1.1)."},
         concat(table, {38})},
        {0x0200,
         0x0100,
         0x0102,
         {"Таблица каналов   0-99 сформирована (версия 2.0).",
          "Таблица каналов 100-199 сформирована (версия 1.0).",
          "Таблица настроек сформирована (версия 1.2)."},
         concat(concat(table, table), {46})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        DriverHarness h(Identity(c.channels, c.channels2, c.settings));
        EXPECT_EQ(h.Run(MODE_WRITE), OperationOutcome::Succeeded);
        Lines expected = {PortOpened(h.port), "Информация о станции получена."};
        expected.insert(expected.end(), c.built.begin(), c.built.end());
        expected.insert(expected.end(), {"Запись ...", "Таблица каналов записана.",
                                         "Таблица настроек записана.", PortClosed(h.port)});
        EXPECT_EQ(h.log.lines, expected);
        EXPECT_EQ(h.radio.Stats().writeLengths, c.pieces);
        // Two tables are written when the radio has no second channel table, and three otherwise.
        EXPECT_EQ(h.radio.Stats().tablesWritten, c.channels2 == 0 ? 2u : 3u);
        EXPECT_EQ(h.driver->bar_color, 0x0000C0u);
    }
}

TEST(OperationDriverWrite, ReportedSettingsVersionZeroIsWrittenAsOnePointZero) {
    // Settings version 0 is built as 1.0. With no second table, pieces 0-3 are channels and piece
    // 4 is the 34-byte settings image. The settings' own version becomes 0x0100.
    DriverHarness h(Identity(0x0200, 0, 0));
    h.Run(MODE_WRITE);
    const Lines& l = h.log.lines;
    ASSERT_GE(l.size(), 5u);
    EXPECT_EQ(l[3], "Таблица настроек сформирована (версия 1.0).");
    EXPECT_EQ(l[4], "Запись ...");
    const std::vector<uint32_t> pieces = h.radio.Stats().writeLengths;
    ASSERT_GE(pieces.size(), 5u);
    EXPECT_EQ(pieces[4], 34u);
    EXPECT_EQ(h.settings.version, 0x0100);
}

TEST(OperationDriverWrite, DifferingRangesWriteNothing) {
    RadioIdentity id;
    ASSERT_TRUE(id.SetRange(1, 33000000, 40000000));
    DriverHarness h(id);
    // The write stops after identification: the stop line, no write request and no table list.
    EXPECT_EQ(h.Run(MODE_WRITE), OperationOutcome::Refused);
    EXPECT_EQ(h.log.lines, (Lines{PortOpened(h.port), "Информация о станции получена.", "",
                                  "Диапазон частот в станции и файле не совпадают!!!",
                                  "Запись прервана!!!", "", PortClosed(h.port)}));
    EXPECT_EQ(h.radio.Stats().writeRequests, 0u);
    EXPECT_FALSE(h.driver->TablesListed());
}

TEST(OperationDriverWrite, ProgrammerRefusedUnlessTheSecondTypeIsAccepted) {
    RadioIdentity id;
    id.programmerId = AlternativeProgrammerId();
    {
        DriverHarness h(id);
        EXPECT_EQ(h.Run(MODE_WRITE), OperationOutcome::Refused);
        EXPECT_EQ(h.radio.Stats().writeRequests, 0u);
        EXPECT_TRUE(Contains(h.log.lines, std::string(OTHER_PROGRAMMER) + " [" +
                                              Cp1251ToUtf8(id.programmerId) + "]"));
    }
    {
        DriverHarness h(id);
        // The global is reset before any check, so later tests see false even if this run fails.
        AcceptSecondType = true;
        const OperationOutcome outcome = h.Run(MODE_WRITE);
        AcceptSecondType = false;
        EXPECT_EQ(outcome, OperationOutcome::Succeeded);
        EXPECT_EQ(h.radio.Stats().tablesWritten, 3u);
    }
}

// An image that cannot be built refuses the whole write before anything is sent.
TEST(OperationDriverWrite, ImageThatCannotBeBuiltRefusesTheWrite) {
    struct Case {
        const char* name;
        uint16_t channels, settings;
        std::function<void(DriverHarness&)> setup;
        std::string failedLine;
    };
    const Case cases[] = {
        {"frequency beyond a 1.0 record", 0x0100, 0x0103,
         [](DriverHarness& h) {
             // 880 MHz does not fit a version 1.0 channel record, so building that table fails.
             h.channels.channels[7].freq_rx = 880000000;
             h.channels.channels[7].freq_tx = 880000000;
         },
         "Таблица каналов   0-99 не сформирована (версия 1.0) !!!"},
        {"password wider than 16 bits", 0x0200, 0x0101,
         [](DriverHarness& h) { h.settings.TxPowerPassword = 70000; },
         "Таблица настроек не сформирована (версия 1.1) !!!"},
        {"unknown settings version", 0x0200, 0x0104, [](DriverHarness&) {},
         "Таблица настроек не сформирована (версия 1.4) !!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The harness starts from a buildable identity, and then the radio's reported settings
        // version is replaced per case.
        DriverHarness h(Identity(c.channels, 0x0200, 0x0103));
        RadioIdentity id = h.radio.Identity();
        id.settingsVersion = c.settings;
        h.radio.SetIdentity(id);
        c.setup(h);
        EXPECT_EQ(h.Run(MODE_WRITE), OperationOutcome::Refused);
        const Lines& l = h.log.lines;
        EXPECT_TRUE(Contains(l, c.failedLine));
        ASSERT_GE(l.size(), 3u);
        // The stop line comes just before the closing of the port, and no "Запись ..." line
        // appears.
        EXPECT_EQ(l[l.size() - 2], "Запись прервана!!!");
        EXPECT_EQ(l.back(), PortClosed(h.port));
        EXPECT_FALSE(Contains(l, "Запись ..."));
        EXPECT_EQ(h.radio.Stats().writeRequests, 0u);
        EXPECT_FALSE(h.driver->TablesListed());
        EXPECT_EQ(h.driver->state, STATE_DONE);
    }
}

// ---- Round trip

TEST(OperationDriverRoundTrip, WriteThenReadGivesTheSameConfiguration) {
    DriverHarness h;
    h.channels.channels[0] = TestChannel(33012500, 33012500, 1);
    h.channels.channels[57] = TestChannel(41912500, 40000000, 58);
    h.channels.channels[57].band_tx = false;
    h.channels.channels[57].subtone_tx = 60;
    // These cover both tables and a zero frequency on either side of a channel.
    h.channels.channels[120] = TestChannel(48500000, 0, 21);
    h.channels.channels[199] = TestChannel(0, 33000000, 99);
    h.settings.Volume = 7;
    h.settings.TxLimit = 180;
    h.settings.ScanPause = 300;
    h.settings.ID = 4242;
    h.settings.SpecChannel_2 = 150;
    h.settings.KeyLock = true;
    ASSERT_EQ(h.Run(MODE_WRITE), OperationOutcome::Succeeded);
    EXPECT_EQ(h.radio.Stats().tablesWritten, 3u);

    ChannelsContext readChannels;
    SettingsContext readSettings;
    TInfoContext readInfo;
    // The reader's channel table gets one default frequency range, selected, before it can read.
    FreqRange set;
    set.SetDefault();
    readChannels.ranges.Select(readChannels.ranges.Add(set));
    // The second driver posts its calls to the same queue, so pumping that queue runs it.
    OperationDriver reader(readChannels, readSettings, readInfo,
                           [&](std::function<void()> call) { h.queue.Post(std::move(call)); });
    reader.port_number = h.port;
    reader.Start(MODE_READ);
    // The loop runs at most 600 rounds of `RunFor(100)`, stopping as soon as the read finishes.
    for (int i = 0; i < 600 && !reader.Finished(); ++i) {
        h.queue.RunFor(100);
    }
    ASSERT_EQ(reader.Outcome(), OperationOutcome::Succeeded);
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        // Unused slots are only checked to be unused after the read, not compared field by field.
        if (h.channels.channels[i].IsUsed()) {
            EXPECT_EQ(readChannels.channels[i], h.channels.channels[i]) << "channel " << i;
        } else {
            EXPECT_FALSE(readChannels.channels[i].IsUsed()) << "channel " << i;
        }
    }

    uint8_t written[2048], read[2048];
    ASSERT_TRUE(h.settings.BuildSettingsImage(written, 0x0103));
    ASSERT_TRUE(readSettings.BuildSettingsImage(read, 0x0103));
    // Offsets 12..15 carry the programming counter, which is never read back.
    EXPECT_EQ(std::memcmp(written + 16, read + 16, 48 - 16), 0);
    // The read starts with an identification, which adds one to the count the write left in the
    // radio.
    EXPECT_EQ(readSettings.ProgramCount, h.settings.ProgramCount + 1);
}

// ---- Closing

TEST(OperationDriverClose, ClosingMidReadStopsTheWorkerWithoutALogLine) {
    // Line9600 pacing makes the read slow enough to stop partway.
    DriverHarness h(RadioIdentity(), Pacing::Line9600);
    ASSERT_TRUE(h.RunUntil(
        MODE_READ, [&] { return h.driver->state == STATE_READING && h.driver->percent > 5; }));

    // Hold the radio's next answer half-sent for a while, so that the operation is closed
    // in the middle of a reply rather than in the gap between two exchanges.
    RadioFaults slow;
    // The next reply is sent in two parts with 700 ms between them.
    slow.splitParts = 2;
    slow.splitPauseMs = 700;
    h.radio.SetFaults(slow);
    const unsigned asked = h.radio.Stats().requests;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The loop waits up to 10 s for one more request, so `Close` lands while that reply is held.
    while (h.radio.Stats().requests <= asked && std::chrono::steady_clock::now() < deadline) {
        h.queue.RunFor(5);
    }
    ASSERT_GT(h.radio.Stats().requests, asked);

    const Lines before = h.log.lines;
    h.driver->Close();
    EXPECT_EQ(h.driver->state, STATE_DONE);
    EXPECT_EQ(h.driver->Outcome(), OperationOutcome::Cancelled);
    // `Drain` runs the queued notifications, and the log must stay as it was before `Close`.
    h.Drain(); // notifications posted before the worker ended change nothing
    EXPECT_EQ(h.log.lines, before);
    EXPECT_EQ(before.back(), "Чтение ...");
    const unsigned requests = h.radio.Stats().requests;

    // The radio still answers the interrupted request; let that answer arrive, as it does
    // while a technician starts the next operation.
    const int fd = ::open(h.pty.DevicePath().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    pollfd p{fd, POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 3000), 1);
    ::close(fd);
    h.radio.SetFaults(RadioFaults());

    // The port was closed: the next operation opens it again and talks to the radio, and
    // the stale answer waiting on the port is not taken for a reply.
    h.pty.SetPacing(Pacing::Instant);
    EXPECT_EQ(h.Run(MODE_IDENTIFY), OperationOutcome::Succeeded)
        << ::testing::PrintToString(h.log.lines);
    EXPECT_GT(h.radio.Stats().requests, requests);
    EXPECT_EQ(h.log.lines.front(), PortOpened(h.port));
}

TEST(OperationDriverClose, FinishedHookRunsOnceAndLateNotificationsDoNothing) {
    DriverHarness h;
    int finished = 0;
    h.driver->onFinished = [&] { ++finished; };
    EXPECT_EQ(h.Run(MODE_IDENTIFY), OperationOutcome::Succeeded)
        << ::testing::PrintToString(h.log.lines);
    // `RunStateMachine` and `Close` are called again after the operation finished, and
    // `onFinished` must still have run only once.
    h.driver->RunStateMachine();
    h.driver->Close();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(h.log.lines.back(), PortClosed(h.port));
    EXPECT_EQ(h.driver->state, STATE_DONE);
}

} // namespace
