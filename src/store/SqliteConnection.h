#pragma once

#include <memory>
#include <string>

#include "store/SqlConnection.h"

// An SQLite database file (libsqlite3). The file and its folder are created when missing,
// readable by their owner only. Waits up to half a minute for another program's write.
std::unique_ptr<SqlConnection> OpenSqliteConnection(const std::string& path,
                                                    const std::string& shown);
