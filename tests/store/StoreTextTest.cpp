// SHA-256 against the published vectors, and where the store is and how it is shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "store/HistoryStore.h"
#include "store/OperationRecord.h"
#include "store/Sha256.h"
#include "store/StoreLocation.h"

TEST(Sha256, KnownVectors) {
    struct Case {
        std::string input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        // 64 bytes: the padding takes a block of its own.
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sha256Hex(c.input), c.digest) << c.input.size() << " bytes";
    }
    // Fed in uneven pieces, the same digest.
    Sha256 sha;
    const std::string text(1000, 'x');
    for (size_t at = 0; at < text.size(); at += 7) {
        sha.Add(text.data() + at, std::min<size_t>(7, text.size() - at));
    }
    std::string hex;
    for (uint8_t byte : sha.Finish()) {
        hex += "0123456789abcdef"[byte >> 4];
        hex += "0123456789abcdef"[byte & 15];
    }
    EXPECT_EQ(hex, Sha256Hex(text));
}

TEST(StoreLocation, PasswordsAreNeverShown) {
    struct Case {
        const char* url;
        const char* shown;
    };
    const Case cases[] = {
        {"postgresql://tech:s3cret@db.example:5432/zorvex",
         "postgresql://tech:***@db.example:5432/zorvex"},
        {"postgres://tech:p%40ss@db/zorvex?sslmode=require",
         "postgres://tech:***@db/zorvex?sslmode=require"},
        {"postgresql://db/zorvex?user=tech&password=s3cret&sslmode=require",
         "postgresql://db/zorvex?user=tech&password=***&sslmode=require"},
        {"postgresql://tech@db/zorvex", "postgresql://tech@db/zorvex"},
        {"postgresql://", "postgresql://"},
        {"sqlite:/var/lib/zorvex.sqlite", "sqlite:/var/lib/zorvex.sqlite"},
    };
    for (const Case& c : cases) {
        StoreLocation location;
        std::string error;
        ASSERT_TRUE(ParseStoreLocation(c.url, location, error)) << c.url << ": " << error;
        EXPECT_EQ(location.Shown(), c.shown);
    }
    // A message that repeats the password on its own, plain or decoded, hides it too.
    const std::string url = "postgresql://tech:p%40ss@db/zorvex";
    EXPECT_EQ(HideStorePassword("connect " + url + " failed for p@ss and p%40ss", url),
              "connect postgresql://tech:***@db/zorvex failed for *** and ***");

    StoreLocation location;
    std::string error;
    EXPECT_FALSE(ParseStoreLocation("mysql://root:hunter2@db/x", location, error));
    EXPECT_EQ(error.find("hunter2"), std::string::npos) << error;
    EXPECT_FALSE(ParseStoreLocation("sqlite:", location, error));
}

TEST(StoreLocation, OptionThenEnvironmentThenTheBenchsOwnFile) {
    setenv("XDG_DATA_HOME", "/data/home", 1);
    unsetenv("ZORVEX_STORE");
    EXPECT_EQ(DefaultStoreUrl(), "sqlite:/data/home/Zorvex_Prog/zorvex.sqlite");
    EXPECT_EQ(ChooseStoreUrl(""), "sqlite:/data/home/Zorvex_Prog/zorvex.sqlite");
    setenv("ZORVEX_STORE", "postgresql://db/zorvex", 1);
    EXPECT_EQ(ChooseStoreUrl(""), "postgresql://db/zorvex");
    EXPECT_EQ(ChooseStoreUrl("sqlite:/x.sqlite"), "sqlite:/x.sqlite");
    unsetenv("ZORVEX_STORE");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/tech", 1);
    EXPECT_EQ(DefaultStoreUrl(), "sqlite:/home/tech/.local/share/Zorvex_Prog/zorvex.sqlite");
}

TEST(StoreLocation, BackupIds) {
    int64_t id = 0;
    EXPECT_TRUE(ParseStoredBackupId("store:42", id));
    EXPECT_EQ(id, 42);
    EXPECT_EQ(StoredBackupId(42), "store:42");
    for (const char* bad : {"store:", "store:0", "store:-1", "store:1x", "/backups/170001", "42"}) {
        EXPECT_FALSE(ParseStoredBackupId(bad, id)) << bad;
    }
}
