#include "store/SqliteConnection.h"

#include <sqlite3.h>

#include <filesystem>

#include "store/StoreError.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

class SqliteConnection : public SqlConnection {
public:
    SqliteConnection(sqlite3* db, std::string shown) : db_(db), shown_(std::move(shown)) {}
    ~SqliteConnection() override { sqlite3_close_v2(db_); }

    bool IsPostgres() const override { return false; }

    std::vector<SqlRow> Query(const std::string& sql,
                              const std::vector<SqlValue>& params) override {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) !=
            SQLITE_OK) {
            Fail();
        }
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(stmt, sqlite3_finalize);
        for (size_t i = 0; i < params.size(); ++i) {
            const int at = static_cast<int>(i) + 1;
            const SqlValue& v = params[i];
            int rc = SQLITE_OK;
            switch (v.kind) {
            case SqlValue::Kind::Integer:
                rc = sqlite3_bind_int64(stmt, at, v.integer);
                break;
            case SqlValue::Kind::Text:
                rc = sqlite3_bind_text(stmt, at, v.text.data(), static_cast<int>(v.text.size()),
                                       SQLITE_TRANSIENT);
                break;
            case SqlValue::Kind::Bytes:
                rc = sqlite3_bind_blob(stmt, at, v.bytes.data(), static_cast<int>(v.bytes.size()),
                                       SQLITE_TRANSIENT);
                break;
            default:
                rc = sqlite3_bind_null(stmt, at);
                break;
            }
            if (rc != SQLITE_OK) {
                Fail();
            }
        }
        std::vector<SqlRow> rows;
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) {
                break;
            }
            if (rc != SQLITE_ROW) {
                Fail();
            }
            SqlRow row;
            const int columns = sqlite3_column_count(stmt);
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    row.emplace_back(static_cast<int64_t>(sqlite3_column_int64(stmt, c)));
                    break;
                case SQLITE_TEXT:
                    row.emplace_back(
                        std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                    static_cast<size_t>(sqlite3_column_bytes(stmt, c))));
                    break;
                case SQLITE_BLOB: {
                    const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, c));
                    const int size = sqlite3_column_bytes(stmt, c);
                    row.emplace_back(SqlBlob{std::vector<uint8_t>(p, p + size)});
                    break;
                }
                case SQLITE_NULL:
                    row.emplace_back(SqlValue{});
                    break;
                default:
                    row.emplace_back(std::to_string(sqlite3_column_double(stmt, c)));
                    break;
                }
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    void Execute(const std::string& sql) override {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = message != nullptr ? message : sqlite3_errmsg(db_);
            sqlite3_free(message);
            throw StoreError(shown_ + ": " + text);
        }
    }

    void BeginSchemaChange() override { Execute("BEGIN IMMEDIATE"); }

    bool HasTable(const std::string& name) override {
        return !Query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", {name})
                    .empty();
    }

private:
    [[noreturn]] void Fail() { throw StoreError(shown_ + ": " + sqlite3_errmsg(db_)); }

    sqlite3* db_;
    std::string shown_;
};

// Creates the file empty, readable and writable by its owner only, before SQLite opens it
// (SQLite would create it with the process's umask).
void CreateOwnerOnly(const std::filesystem::path& path, const std::string& shown) {
    std::error_code ec;
    if (path.has_parent_path() && !std::filesystem::exists(path.parent_path(), ec)) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            throw StoreError(shown + ": cannot create the folder: " + ec.message());
        }
#ifndef _WIN32
        ::chmod(path.parent_path().c_str(), 0700);
#endif
    }
#ifndef _WIN32
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
    }
#endif
}

} // namespace

std::unique_ptr<SqlConnection> OpenSqliteConnection(const std::string& path,
                                                    const std::string& shown) {
    CreateOwnerOnly(std::filesystem::u8path(path), shown);
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        throw StoreError(shown + ": " + message);
    }
    sqlite3_busy_timeout(db, 30000);
    auto connection = std::make_unique<SqliteConnection>(db, shown);
    connection->Execute("PRAGMA foreign_keys = ON");
    return connection;
}
