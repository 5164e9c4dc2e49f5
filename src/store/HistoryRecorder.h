#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "operations/OperationDriver.h"
#include "store/HistoryStore.h"

// Keeps the records and backups of one program run in its history store. The store is
// opened on first need, once. A record that cannot reach the store waits in the bench's
// own SQLite store and is delivered by the next run that reaches it; a backup that cannot
// reach it is refused (the write must not go on).
class HistoryRecorder {
public:
    // url: the store chosen for the run (ChooseStoreUrl); benchUrl: the bench's own SQLite
    // store, where records wait (DefaultStoreUrl()).
    explicit HistoryRecorder(std::string url, std::string benchUrl = DefaultStoreUrl());

    // The store chosen, as it may be shown.
    std::string Shown() const { return location_.Shown(); }
    // The location could be read; false with the reason (password hidden).
    bool Usable(std::string& error) const;

    // For the driver's keepBackup: the backup kept in the store.
    BackupKeeping KeepBackup(const BackupContent& content, uint32_t serial, std::time_t when);

    struct Delivery {
        bool stored = false;  // the record is in the store
        bool waiting = false; // it waits on this bench instead
        int delivered = 0;    // records that had waited and went in with it
        std::string problem;  // why the store was not reached (or the record not kept)
    };
    Delivery Record(const OperationRecord& record);
    // The record made as the store keeps it (with its id), for what is shown of it after
    // the operation (the programming report); false when the store does not hold it.
    bool StoredRecord(const OperationRecord& made, OperationRecord& stored);

    // The store, opened on first call; throws StoreError.
    HistoryStore& Store();
    // The records waiting on this bench for the chosen store, oldest first; empty (with the
    // problem set) when the bench's store cannot be read.
    std::vector<OperationRecord> WaitingRecords(std::string& problem);
    // The records the query asks for, newest first: the store's and those waiting on this
    // bench for it. storeProblem: why the store could not be read (its records are missing
    // then); the waiting ones are there whenever the bench's store can be read.
    std::vector<OperationRecord> History(const HistoryQuery& query, std::string& storeProblem);

private:
    // The bench's own store when it is not the chosen one; nullptr (with problem) otherwise.
    HistoryStore* BenchStore(std::string& problem);
    int DeliverWaiting(HistoryStore& store);

    StoreLocation location_;
    std::string locationError_;
    std::string benchUrl_;
    std::unique_ptr<HistoryStore> store_;
    std::unique_ptr<HistoryStore> bench_;
    std::string openError_;
    bool tried_ = false;
};
