#pragma once

#include <memory>
#include <string>

#include "store/SqlConnection.h"

// A PostgreSQL database (libpq) reached through a connection URI; libpq itself honours the
// PG* environment variables, ~/.pgpass and service files. Messages name the store as
// shown, never its password.
std::unique_ptr<SqlConnection> OpenPgConnection(const std::string& url, const std::string& shown);
