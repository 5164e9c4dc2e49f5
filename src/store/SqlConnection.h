#pragma once

#include <string>
#include <vector>

#include "store/SqlValue.h"

// What the history store needs of a database engine: statements with bound parameters,
// written with '?' placeholders, and transactions. Each engine turns its own failures into
// StoreError. Only the store's own code uses this.
class SqlConnection {
public:
    virtual ~SqlConnection() = default;

    // Which dialect the schema is written in.
    virtual bool IsPostgres() const = 0;
    // Runs one statement with its parameters bound in order; returns the rows it gave.
    virtual std::vector<SqlRow> Query(const std::string& sql,
                                      const std::vector<SqlValue>& params) = 0;
    // Runs one statement without parameters and without rows (schema, transactions).
    virtual void Execute(const std::string& sql) = 0;
    // Begins a transaction that no other connection can build a schema beside: the first
    // use of an empty store by several programs at once creates it once.
    virtual void BeginSchemaChange() = 0;
    // Whether a table exists.
    virtual bool HasTable(const std::string& name) = 0;
};
