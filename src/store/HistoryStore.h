#pragma once

#include <memory>
#include <string>
#include <vector>

#include "store/OperationRecord.h"
#include "store/StoreError.h"
#include "store/StoreLocation.h"

// The schema versions this program knows; a store is upgraded in order up to the last.
inline constexpr int STORE_SCHEMA_FIRST = 1;
inline constexpr int STORE_SCHEMA_CURRENT = 2;

// The history of radio operations and the backups kept with it. Records and backups are
// only ever added: nothing here changes or deletes them (the records waiting on a bench for
// another store are the one exception: they leave once delivered). Every failure is a
// StoreError whose message names the store with its password hidden.
class HistoryStore {
public:
    virtual ~HistoryStore() = default;

    // The store's location as it may be shown.
    virtual std::string Shown() const = 0;
    virtual int SchemaVersion() const = 0;

    // Adds a record; returns its id. A record whose uid is in the store already is not added
    // again (its id is returned).
    virtual int64_t AddRecord(const OperationRecord& record) = 0;
    // Adds several records at once, all or none (a generated store, records delivered
    // together).
    virtual void AddRecords(const std::vector<OperationRecord>& records) = 0;
    virtual std::vector<OperationRecord> Records(const HistoryQuery& query) = 0;

    // Adds a backup; returns its id (the one already there for a uid seen before).
    virtual int64_t AddBackup(const StoredBackup& backup) = 0;
    // The backups (of one radio when given), newest first, without their images' bytes
    // beyond what a listing needs (all of them are read: the images are small).
    virtual std::vector<StoredBackup> Backups(std::optional<uint32_t> serial) = 0;
    // A backup with this uid is in the store.
    virtual bool HasBackup(const std::string& uid) = 0;
    // One backup; false when there is none with this id.
    virtual bool Backup(int64_t id, StoredBackup& backup) = 0;

    // Records kept on this bench for the store target (its Shown() form) until it can be
    // reached: add one, list them oldest first, remove one once delivered.
    virtual void AddWaiting(const std::string& target, const OperationRecord& record) = 0;
    virtual std::vector<OperationRecord> Waiting(const std::string& target) = 0;
    virtual void RemoveWaiting(const std::string& uid) = 0;
};

// Opens (creating and upgrading the schema on first use) the store at the location. The
// SQLite file and its folder are created when missing, readable by their owner only.
// schemaVersion: build the schema only up to this version (tests of the upgrade).
std::unique_ptr<HistoryStore> OpenHistoryStore(const StoreLocation& location,
                                               int schemaVersion = STORE_SCHEMA_CURRENT);
