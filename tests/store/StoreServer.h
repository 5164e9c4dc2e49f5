#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// The database server a store test runs against. test_store uses SQLite files in a scratch
// folder; test_store_pg (built with ZORVEX_TEST_POSTGRES) a PostgreSQL cluster that
// pg_virtualenv started for the test run, reached through the PG* variables it set, with a
// new database for each store the test asks for (made with createdb, no SQL here).
class StoreServer {
public:
    static bool Postgres() {
#ifdef ZORVEX_TEST_POSTGRES
        return true;
#else
        return false;
#endif
    }

    // scratch: the folder SQLite stores go in (read when a store is asked for).
    explicit StoreServer(const std::filesystem::path& scratch) : scratch_(scratch) {}

    // The location of a new, empty store named after name.
    std::string NewStore(const std::string& name) {
        if (!Postgres()) {
            return "sqlite:" + (scratch_ / (name + ".sqlite")).string();
        }
        const std::string db = Database(name);
        EXPECT_EQ(std::system(("createdb " + db).c_str()), 0) << "createdb " << db;
        return "postgresql:///" + db;
    }

    // A location that does not exist yet; Create makes it.
    std::string Absent(const std::string& name) {
        if (!Postgres()) {
            // The store's folder is a file: SQLite cannot create the store there.
            const std::filesystem::path folder = scratch_ / (name + "-folder");
            std::ofstream(folder) << "in the way";
            return "sqlite:" + (folder / "zorvex.sqlite").string();
        }
        return "postgresql:///" + Database(name);
    }
    void Create(const std::string& url) {
        if (!Postgres()) {
            const std::filesystem::path file = url.substr(7);
            std::filesystem::remove(file.parent_path());
            return;
        }
        EXPECT_EQ(std::system(("createdb " + url.substr(url.rfind('/') + 1)).c_str()), 0);
    }

    // Runs psql on the store's database with the given arguments; its exit status.
    static int Psql(const std::string& url, const std::string& arguments) {
        const std::string db = url.substr(url.rfind('/') + 1);
        return std::system(
            ("psql -q -X -v ON_ERROR_STOP=1 -d " + db + " " + arguments + " >/dev/null 2>&1")
                .c_str());
    }

private:
    std::string Database(const std::string& name) {
        static std::atomic<int> counter{0};
        std::string db =
            "zt_" + std::to_string(::getpid()) + "_" + std::to_string(++counter) + "_" + name;
        for (char& ch : db) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return db;
    }

    const std::filesystem::path& scratch_;
};
