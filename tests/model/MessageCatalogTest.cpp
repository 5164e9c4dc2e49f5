/*
 * Tests the reader for the `.po` subset, the printf-conversion lister, and the message catalog
 * built on them. `ReadPoCatalog` turns catalog text into `PoMessage` records holding context, id,
 * translation and line. On failure it returns false, gives a line-numbered error and leaves the
 * vector empty. The English catalog compiled into the program is checked against its source file,
 * and each translation is checked against its id. `MessageCatalog` then maps Russian source text
 * to the chosen language, keeps text the catalog lacks unchanged, and gives Windows-1251 output
 * through `Format` and `Cp1251`.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/Cp1251.h"
#include "model/MessageCatalog.h"
#include "model/PoCatalog.h"

namespace {

// ---- The reader of the .po subset

TEST(PoCatalog, ReadsEscapesMultiLineStringsContextsAndComments) {
    // The sample covers several cases. It has a header entry with an empty msgid and a msgid
    // joined from three quoted pieces. It uses the escapes \r \n \t \" and \\, has a msgctxt, and
    // has reference and flag comments that are skipped. It ends with obsolete "#~" lines, which
    // the expected count of three shows are not read as a message.
    const std::string po = "# translator's comment\n"
                           "msgid \"\"\n"
                           "msgstr \"\"\n"
                           "\"Language: en\\n\"\n"
                           "\n"
                           "#: src/x.cpp\n"
                           "#, c-format\n"
                           "msgid \"\"\n"
                           "\"\\r\\nПервая строка\\r\\n\"\n"
                           "\"вторая %d\\t\\\"в кавычках\\\" \\\\\"\n"
                           "msgstr \"\\r\\nFirst line\\r\\nsecond %d\\t\\\"quoted\\\" \\\\\"\n"
                           "\n"
                           "msgctxt \"filter\"\n"
                           "msgid \"Да\"\n"
                           "msgstr \"\"\n"
                           "\"Y\"\n"
                           "\"es\"\n"
                           "#~ msgid \"старое\"\n"
                           "#~ msgstr \"old\"\n";
    std::vector<PoMessage> messages;
    std::string error;
    // This is an ASSERT so that the indexing below never runs on a failed or short read.
    ASSERT_TRUE(ReadPoCatalog(po, messages, error)) << error;
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].id, "");
    EXPECT_EQ(messages[0].str, "Language: en\n");
    EXPECT_EQ(messages[1].id, "\r\nПервая строка\r\nвторая %d\t\"в кавычках\" \\");
    EXPECT_EQ(messages[1].str, "\r\nFirst line\r\nsecond %d\t\"quoted\" \\");
    EXPECT_EQ(messages[1].line, 8);
    EXPECT_EQ(messages[2].context, "filter");
    EXPECT_EQ(messages[2].id, "Да");
    // Strings continuing a msgstr are appended in order, so "" + "Y" + "es" gives "Yes".
    EXPECT_EQ(messages[2].str, "Yes");
}

TEST(PoCatalog, RefusesWhatItDoesNotKnowSayingWhere) {
    const struct {
        const char* po;
        const char* error;
    } cases[] = {
        {"msgid \"a\"\nmsgstr \"b\\q\"\n", "line 2: unknown escape \\q"},
        {"msgid \"a\"\nmsgstr \"b\n", "line 2: a quoted string expected"},
        {"msgid \"a\"\nmsgid_plural \"as\"\n", "line 2: plural forms are not used in this catalog"},
        {"msgid \"a\"\n", "line 2: the last msgid has no msgstr"},
        {"\"dangling\"\n", "line 1: a string continues no msgid, msgstr or msgctxt"},
        {"msgstr \"b\"\n", "line 1: msgstr without a msgid"},
        {"msgid \"a\"\nmsgstr \"b\"\nmsgfoo \"c\"\n", "line 3: unknown keyword msgfoo"},
        {"msgid \"a \"b\" \"\nmsgstr \"\"\n", "line 1: a quote inside a string is not escaped"},
    };
    for (const auto& c : cases) {
        std::vector<PoMessage> messages;
        std::string error;
        EXPECT_FALSE(ReadPoCatalog(c.po, messages, error)) << c.po;
        EXPECT_EQ(error, c.error) << c.po;
        EXPECT_TRUE(messages.empty());
    }
}

// %% is listed like any conversion. Flags, width, precision and length stay part of each item, as
// in "%08X", "%.1f" and "%lu". Text with no % gives an empty list.
TEST(PoCatalog, PrintfConversionsInOrder) {
    EXPECT_EQ(PrintfConversions("Порт COM%d открыт, %s: %08X %% %.1f%lu"),
              (std::vector<std::string>{"%d", "%s", "%08X", "%%", "%.1f", "%lu"}));
    EXPECT_TRUE(PrintfConversions("нет").empty());
}

// ---- The core's English catalog as compiled in

std::vector<PoMessage> EnglishMessages() {
    // A parse failure is recorded as a non-fatal failure, and the caller then gets the empty
    // vector the reader leaves on error.
    std::vector<PoMessage> messages;
    std::string error;
    EXPECT_TRUE(ReadPoCatalog(MessageCatalog::EnglishCatalogText(), messages, error)) << error;
    return messages;
}

TEST(CoreCatalog, TheCompiledCatalogIsTheFile) {
#ifdef _WIN32
    // The check reads the file from the source tree, so it does not run on Windows.
    GTEST_SKIP() << "the source tree is on the other side of the Windows run";
#endif
    std::ifstream in(ZORVEX_SOURCE_DIR "/translations/zorvex_core_en.po", std::ios::binary);
    // The file is read in binary so that line endings and every byte take part in the comparison.
    const std::string file((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(file.empty());
    // Byte equality means the embedded text is the current file, so a build that kept an old copy
    // fails here.
    EXPECT_TRUE(MessageCatalog::EnglishCatalogText() == file)
        << "the build did not compile the catalog in again after it changed";
}

TEST(CoreCatalog, EveryTranslationIsEnglishAndKeepsTheConversionsInOrder) {
    const std::vector<PoMessage> messages = EnglishMessages();
    // More than 50 entries guards against a catalog that parses but comes out nearly empty.
    ASSERT_GT(messages.size(), 50u);
    for (const PoMessage& m : messages) {
        // The single entry with an empty msgid is the header, and it must declare UTF-8.
        if (m.id.empty()) {
            EXPECT_NE(m.str.find("charset=UTF-8"), std::string::npos) << "the header";
            continue;
        }
        EXPECT_FALSE(m.str.empty()) << "line " << m.line << ": " << m.id;
        // `Format` applies the caller's arguments to the translation, so the translation needs the
        // same conversions in the same order. For example, a swapped %d and %s would read an
        // integer as a string.
        EXPECT_EQ(PrintfConversions(m.str), PrintfConversions(m.id))
            << "line " << m.line << ": " << m.id;
        // English in Windows-1251 is ASCII: no Cyrillic left, nothing the log cannot carry.
        for (const char c : m.str) {
            EXPECT_LT(static_cast<unsigned char>(c), 0x80u) << "line " << m.line << ": " << m.str;
        }
        // The log's line breaks are part of the message: a translation keeps them.
        EXPECT_EQ(m.id.rfind("\r\n", 0) == 0, m.str.rfind("\r\n", 0) == 0) << m.id;
    }
}

// ---- Lookup

TEST(MessageCatalog, RussianIsTheSourceTextAndEnglishComesFromTheCatalog) {
    const char* const text = "Порт COM%d открыт.";
    // `EXPECT_EQ` on two `const char*` compares pointers, so in Russian `Tr` returns the very
    // pointer it was given. The default catalog behaves like Russian.
    EXPECT_EQ(MessageCatalog().Tr(text), text);
    EXPECT_EQ(MessageCatalog(Language::Russian).Tr(text), text);
    // English text comes from the catalog's own storage, so only the characters are compared here.
    EXPECT_STREQ(MessageCatalog(Language::English).Tr(text), "Port COM%d open.");
    // A text the catalog does not hold stays as it is rather than vanish.
    EXPECT_STREQ(MessageCatalog(Language::English).Tr("Нет в каталоге"), "Нет в каталоге");

    // `Format` also converts its result to Windows-1251, so even Russian output differs from the
    // UTF-8 source bytes.
    EXPECT_EQ(MessageCatalog(Language::Russian).Format(text, 3), Utf8ToCp1251("Порт COM3 открыт."));
    EXPECT_EQ(MessageCatalog(Language::English).Format(text, 3), "Port COM3 open.");
    // %s arguments are Windows-1251 already and go through untouched.
    const std::string folder = Utf8ToCp1251("/копии/1");
    EXPECT_EQ(MessageCatalog(Language::English).Format("Резервная копия: %s", folder.c_str()),
              "Backup: " + folder);
    // `Cp1251` translates and converts without formatting, and the Russian case only changes the
    // encoding.
    EXPECT_EQ(MessageCatalog(Language::English).Cp1251("Запись ..."), "Writing ...");
    EXPECT_EQ(MessageCatalog(Language::Russian).Cp1251("Запись ..."), Utf8ToCp1251("Запись ..."));
}

TEST(MessageCatalog, LongLinesAreNotCut) {
    // A 3000-character argument must come back whole, so `Format` cannot rely on a fixed-size
    // output buffer.
    const std::string folder(3000, 'x');
    const std::string line =
        MessageCatalog(Language::English).Format("Резервная копия: %s", folder.c_str());
    EXPECT_EQ(line, "Backup: " + folder);
}

} // namespace
