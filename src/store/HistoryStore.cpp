/*
 * Opens the history store at a location: a Postgres engine gets a connection to its URL, any other
 * engine a SQLite connection to its path, and either is wrapped in SqlHistoryStore up to
 * schemaVersion.
 */
#include "store/HistoryStore.h"

#include "store/PgConnection.h"
#include "store/SqlHistoryStore.h"
#include "store/SqliteConnection.h"

std::unique_ptr<HistoryStore> OpenHistoryStore(const StoreLocation& location, int schemaVersion) {
    const std::string shown = location.Shown();
    std::unique_ptr<SqlConnection> connection = location.engine == StoreLocation::Engine::Postgres
                                                    ? OpenPgConnection(location.url, shown)
                                                    : OpenSqliteConnection(location.path, shown);
    return std::make_unique<SqlHistoryStore>(std::move(connection), shown, schemaVersion);
}
