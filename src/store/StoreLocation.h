#pragma once

#include <string>

// Where the history store is: an SQLite file ("sqlite:PATH") or a PostgreSQL database (a
// libpq connection URI, "postgresql://..." or "postgres://...", with the PG* environment
// variables, ~/.pgpass and service files honoured by libpq itself).
struct StoreLocation {
    enum class Engine { Sqlite, Postgres };
    Engine engine = Engine::Sqlite;
    std::string url;  // as given; may hold a password: never show it, show Shown()
    std::string path; // SQLite: the file
    // The location with any password replaced by "***": the only form that is printed.
    std::string Shown() const;
};

// Reads a location; false with error (English, the password hidden) when it names neither
// engine.
bool ParseStoreLocation(const std::string& url, StoreLocation& location, std::string& error);

// The bench's own store: "sqlite:" + $XDG_DATA_HOME/Zorvex_Prog/zorvex.sqlite
// (~/.local/share/... without it; %APPDATA%\Zorvex_Prog\zorvex.sqlite on Windows). Empty
// when neither the variable nor a home directory is known.
std::string DefaultStoreUrl();

// The location a run uses: the one given (--store), else ZORVEX_STORE, else the default.
std::string ChooseStoreUrl(const std::string& given);

// The text with every trace of the URL's password hidden: the URL itself shown as
// Shown() gives it, and the password anywhere else (as written and percent-decoded)
// replaced by "***". The one function every message about a store goes through.
std::string HideStorePassword(const std::string& text, const std::string& url);
