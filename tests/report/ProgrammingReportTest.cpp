#include <gtest/gtest.h>

#include <string>

#include "report/ProgrammingReport.h"

namespace {

// The value of the report's field label; "(none)" when the report has no such field.
std::string Field(const ProgrammingReport& report, const char* label) {
    for (const ReportField& f : ReportFields(report)) {
        if (f.label == QString::fromUtf8(label)) {
            return f.value.toStdString();
        }
    }
    return "(none)";
}

TEST(ProgrammingReport, TimeIsTheBenchsLocalTimeWithItsOffset) {
    struct Case {
        const char* utc;
        int offset;
        const char* shown;
    } cases[] = {
        {"2026-12-13T13:12:56.123Z", 180, "13.12.2026 16:12:56 (UTC+03:00)"},
        {"2026-12-13T13:12:56.123Z", -210, "13.12.2026 09:42:56 (UTC-03:30)"},
        {"2026-12-31T23:30:00.000Z", 60, "01.01.2027 00:30:00 (UTC+01:00)"},
        {"2026-12-13T13:12:56.000Z", 0, "13.12.2026 13:12:56 (UTC+00:00)"},
        {"not a time", 60, "not a time"},
    };
    for (const Case& c : cases) {
        OperationRecord r;
        r.timeUtc = c.utc;
        r.utcOffsetMinutes = c.offset;
        EXPECT_EQ(ReportTimeText(r).toStdString(), c.shown) << c.utc << " " << c.offset;
    }
}

TEST(ProgrammingReport, VerifyRowSaysWhatTheVerifyCameTo) {
    struct Case {
        bool verify;
        bool dryRun;
        const char* result;
        const char* shown;
    } cases[] = {
        {true, false, "succeeded", "пройдена: прочитанное совпало с записанным"},
        {true, false, "verify_failed", "не пройдена: прочитанное не совпало с записанным"},
        {true, false, "link_error", "не выполнена: операция не дошла до проверки"},
        {false, true, "succeeded", "не выполнялась (ничего не записано)"},
        {false, false, "succeeded", "не выполнялась (отключена)"},
    };
    for (const Case& c : cases) {
        ProgrammingReport report;
        report.record.operation = "write";
        report.record.verify = c.verify;
        report.record.dryRun = c.dryRun;
        report.record.result = c.result;
        EXPECT_EQ(Field(report, "Проверка записи"), c.shown) << c.result;
    }
}

TEST(ProgrammingReport, WriteAndRestoreShowTheirOwnFields) {
    ProgrammingReport write;
    write.record.operation = "write";
    write.record.result = "succeeded";
    write.record.file = "district.xml";
    write.record.fileSha256 = std::string(64, 'a');
    write.record.tablesWritten = "channels_0_99,settings";
    write.record.tablesSkipped = "channels_100_199";
    write.record.changedChannels = 3;
    write.record.backupId = 12;
    write.backupFolder = "/backups/170001/20261213-131256";
    EXPECT_EQ(ReportTitle(write).toStdString(), "Отчёт о программировании радиостанции");
    EXPECT_EQ(Field(write, "SHA-256 файла"), std::string(64, 'a'));
    EXPECT_EQ(Field(write, "Записанные таблицы"), "каналы 0–99, настройки");
    EXPECT_EQ(Field(write, "Таблицы без изменений"), "каналы 100–199");
    EXPECT_EQ(Field(write, "Изменено каналов"), "3");
    EXPECT_EQ(Field(write, "Изменено параметров настроек"), "—"); // not counted
    EXPECT_EQ(Field(write, "Резервная копия перед записью"),
              "/backups/170001/20261213-131256\nstore:12");
    EXPECT_EQ(Field(write, "Серийный номер"), "не сообщён радиостанцией");
    EXPECT_EQ(Field(write, "Ошибка"), "(none)");
    EXPECT_EQ(Field(write, "Восстановлено из резервной копии"), "(none)");

    ProgrammingReport restore;
    restore.record.operation = "restore";
    restore.record.result = "refused";
    restore.record.serial = 170001;
    restore.record.error = "restore refused: the backup is of another radio";
    restore.restoredFrom = "store:7";
    EXPECT_EQ(ReportTitle(restore).toStdString(), "Отчёт о восстановлении радиостанции");
    EXPECT_EQ(Field(restore, "Восстановлено из резервной копии"), "store:7");
    EXPECT_EQ(Field(restore, "SHA-256 файла"), "(none)");
    EXPECT_EQ(Field(restore, "Изменено каналов"), "(none)");
    EXPECT_EQ(Field(restore, "Резервная копия перед записью"), "не сделана");
    EXPECT_EQ(Field(restore, "Результат"), "отказано, в радиостанцию ничего не записано");
    EXPECT_EQ(Field(restore, "Ошибка"), restore.record.error);
    EXPECT_EQ(Field(restore, "Серийный номер"), "170001");
}

} // namespace
