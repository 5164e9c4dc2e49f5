#pragma once

#include <memory>

#include "store/HistoryStore.h"
#include "store/SqlConnection.h"

// The history store over either engine: all of the store's SQL (schema, its upgrades, the
// statements) is here, written once with '?' placeholders and every value bound.
class SqlHistoryStore : public HistoryStore {
public:
    // Builds or upgrades the schema up to schemaVersion.
    SqlHistoryStore(std::unique_ptr<SqlConnection> connection, std::string shown,
                    int schemaVersion);

    std::string Shown() const override { return shown_; }
    int SchemaVersion() const override { return version_; }
    int64_t AddRecord(const OperationRecord& record) override;
    void AddRecords(const std::vector<OperationRecord>& records) override;
    std::vector<OperationRecord> Records(const HistoryQuery& query) override;
    int64_t AddBackup(const StoredBackup& backup) override;
    std::vector<StoredBackup> Backups(std::optional<uint32_t> serial) override;
    bool HasBackup(const std::string& uid) override;
    bool Backup(int64_t id, StoredBackup& backup) override;
    void AddWaiting(const std::string& target, const OperationRecord& record) override;
    std::vector<OperationRecord> Waiting(const std::string& target) override;
    void RemoveWaiting(const std::string& uid) override;

private:
    void BuildSchema(int target);
    void Upgrade(int to);
    int64_t InsertReturningId(const std::string& sql, const std::vector<SqlValue>& params,
                              const std::string& table, const std::string& uid);

    std::unique_ptr<SqlConnection> db_;
    std::string shown_;
    int version_ = 0;
};
