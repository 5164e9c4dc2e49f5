#include "store/PgConnection.h"

#include <libpq-fe.h>

#include <cstdlib>

#include "store/StoreError.h"
#include "store/StoreLocation.h"

namespace {

// Type oids of the columns the store reads.
constexpr Oid OID_BYTEA = 17;
constexpr Oid OID_INT8 = 20;
constexpr Oid OID_INT2 = 21;
constexpr Oid OID_INT4 = 23;

class PgConnection : public SqlConnection {
public:
    PgConnection(PGconn* conn, std::string url, std::string shown)
        : conn_(conn), url_(std::move(url)), shown_(std::move(shown)) {}
    ~PgConnection() override { PQfinish(conn_); }

    bool IsPostgres() const override { return true; }

    std::vector<SqlRow> Query(const std::string& sql,
                              const std::vector<SqlValue>& params) override {
        // '?' placeholders become $1, $2, ...: the store's SQL has no '?' of its own.
        std::string text;
        int n = 0;
        for (char ch : sql) {
            if (ch == '?') {
                text += "$" + std::to_string(++n);
            } else {
                text += ch;
            }
        }
        std::vector<std::string> holders(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        std::vector<int> lengths(params.size(), 0);
        std::vector<int> formats(params.size(), 0);
        for (size_t i = 0; i < params.size(); ++i) {
            const SqlValue& v = params[i];
            switch (v.kind) {
            case SqlValue::Kind::Integer:
                holders[i] = std::to_string(v.integer);
                break;
            case SqlValue::Kind::Text:
                holders[i] = v.text;
                break;
            case SqlValue::Kind::Bytes:
                holders[i].assign(v.bytes.begin(), v.bytes.end());
                formats[i] = 1; // bytes go as they are
                break;
            default:
                continue; // null
            }
            values[i] = holders[i].data();
            lengths[i] = static_cast<int>(holders[i].size());
        }
        PGresult* result = PQexecParams(conn_, text.c_str(), static_cast<int>(params.size()),
                                        nullptr, values.data(), lengths.data(), formats.data(), 0);
        std::unique_ptr<PGresult, void (*)(PGresult*)> owned(result, PQclear);
        const ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            Fail(result);
        }
        std::vector<SqlRow> rows;
        const int columns = PQnfields(result);
        for (int r = 0; r < PQntuples(result); ++r) {
            SqlRow row;
            row.resize(static_cast<size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                if (!PQgetisnull(result, r, c)) {
                    row[static_cast<size_t>(c)] = Cell(result, r, c);
                }
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    void Execute(const std::string& sql) override { Query(sql, {}); }

    // One non-null cell as the store's value: integers, bytes, or text.
    SqlValue Cell(const PGresult* result, int r, int c) {
        const char* cell = PQgetvalue(result, r, c);
        const Oid type = PQftype(result, c);
        if (type == OID_INT8 || type == OID_INT4 || type == OID_INT2) {
            return static_cast<int64_t>(std::strtoll(cell, nullptr, 10));
        }
        if (type == OID_BYTEA) {
            size_t size = 0;
            unsigned char* bytes =
                PQunescapeBytea(reinterpret_cast<const unsigned char*>(cell), &size);
            if (bytes == nullptr) {
                throw StoreError(shown_ + ": out of memory reading a backup");
            }
            SqlBlob blob{std::vector<uint8_t>(bytes, bytes + size)};
            PQfreemem(bytes);
            return blob;
        }
        return std::string(cell, static_cast<size_t>(PQgetlength(result, r, c)));
    }

    void BeginSchemaChange() override {
        Execute("BEGIN");
        // One program at a time builds or upgrades the schema; the lock ends with the
        // transaction.
        Query("SELECT pg_advisory_xact_lock(?)", {int64_t{0x5A6F7276}});
    }

    bool HasTable(const std::string& name) override {
        // Read from the catalog table itself, not through the server's cache of names: a
        // table another program created while this one waited for the schema lock is seen.
        return !Query("SELECT 1 FROM pg_catalog.pg_tables WHERE schemaname = current_schema() "
                      "AND tablename = ?",
                      {name})
                    .empty();
    }

private:
    [[noreturn]] void Fail(const PGresult* result) {
        std::string message = result != nullptr ? PQresultErrorMessage(result) : "";
        if (message.empty()) {
            message = PQerrorMessage(conn_);
        }
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
            message.pop_back();
        }
        throw StoreError(HideStorePassword(shown_ + ": " + message, url_));
    }

    PGconn* conn_;
    std::string url_;
    std::string shown_;
};

} // namespace

std::unique_ptr<SqlConnection> OpenPgConnection(const std::string& url, const std::string& shown) {
    // A store that does not answer is given up after ten seconds unless the URI or
    // PGCONNECT_TIMEOUT says otherwise: the URI comes after the default and overrides it.
    const char* timeout = std::getenv("PGCONNECT_TIMEOUT");
    const char* keywords[] = {"connect_timeout", "dbname", "application_name", nullptr};
    const char* values[] = {timeout != nullptr ? timeout : "10", url.c_str(), "zorvex", nullptr};
    PGconn* conn = PQconnectdbParams(keywords, values, 1);
    if (conn == nullptr) {
        throw StoreError(shown + ": out of memory");
    }
    if (PQstatus(conn) != CONNECTION_OK) {
        std::string message = PQerrorMessage(conn);
        PQfinish(conn);
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
            message.pop_back();
        }
        for (size_t at = message.find('\n'); at != std::string::npos; at = message.find('\n')) {
            message.replace(at, 1, "; ");
        }
        throw StoreError(HideStorePassword(shown + ": " + message, url));
    }
    PQsetClientEncoding(conn, "UTF8");
    // The server's notices (a table that exists already, ...) are not the user's business.
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    auto connection = std::make_unique<PgConnection>(conn, url, shown);
    return connection;
}
