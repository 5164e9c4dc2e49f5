/*
 * Keeps operation records in the main history store, and uses the bench's own store as a waiting
 * queue when the main one cannot be reached. Store() opens the main store lazily on first use. A
 * failed open is remembered and rethrown on later calls without trying again. BenchStore opens the
 * bench store lazily, and only for a bench URL that differs from the main one. Record first
 * delivers waiting records and then adds the new one, while History merges stored and waiting
 * records. Error messages that carry the main URL pass through HideStorePassword.
 */
#include "store/HistoryRecorder.h"

#include <algorithm>

#include "store/BenchIdentity.h"

HistoryRecorder::HistoryRecorder(std::string url, std::string benchUrl)
    : benchUrl_(std::move(benchUrl)) {
    // With no URL, locationError_ is set for good, and every later Store call throws it.
    if (url.empty()) {
        locationError_ = "no place for the history store (neither XDG_DATA_HOME nor HOME is "
                         "set); give --store URL or set ZORVEX_STORE";
        return;
    }
    // A URL that cannot be parsed leaves its message in locationError_, which Usable and Store
    // report.
    ParseStoreLocation(url, location_, locationError_);
}

bool HistoryRecorder::Usable(std::string& error) const {
    error = locationError_;
    return locationError_.empty();
}

HistoryStore& HistoryRecorder::Store() {
    if (!locationError_.empty()) {
        throw StoreError(locationError_);
    }
    if (!tried_) {
        // tried_ is set before the attempt, so a failed open is not repeated. Later calls rethrow
        // openError_.
        tried_ = true;
        try {
            store_ = OpenHistoryStore(location_);
        } catch (const StoreError& e) {
            openError_ = HideStorePassword(e.what(), location_.url);
        }
    }
    if (!store_) {
        throw StoreError(openError_);
    }
    return *store_;
}

BackupKeeping HistoryRecorder::KeepBackup(const BackupContent& content, uint32_t serial,
                                          std::time_t when) {
    BackupKeeping kept;
    StoredBackup backup;
    backup.uid = NewRecordUid();
    if (serial != NO_SERIAL) {
        backup.serial = serial;
    }
    backup.timeUtc = StoreTimeText(when, 0);
    const BenchIdentity bench = CurrentBench();
    backup.bench = bench.bench;
    backup.user = bench.user;
    backup.images = content.images;
    backup.infoText = content.infoText;
    backup.configXml = content.configXml;
    try {
        // The stored backup's id is made from the value AddBackup returns. Any store failure is
        // turned into kept.error instead of being thrown.
        kept.id = StoredBackupId(Store().AddBackup(backup));
        kept.kept = true;
    } catch (const StoreError& e) {
        kept.error = "history store " + HideStorePassword(e.what(), location_.url);
    }
    return kept;
}

HistoryStore* HistoryRecorder::BenchStore(std::string& problem) {
    // A bench URL equal to the main one counts as none, so records are never queued in the store
    // they would be delivered to.
    if (benchUrl_.empty() || benchUrl_ == location_.url) {
        problem = "this bench has no store of its own besides " + Shown();
        return nullptr;
    }
    // Only a successful open is kept. A failed parse or open is tried again on the next call.
    if (!bench_) {
        StoreLocation bench;
        if (!ParseStoreLocation(benchUrl_, bench, problem)) {
            return nullptr;
        }
        try {
            bench_ = OpenHistoryStore(bench);
        } catch (const StoreError& e) {
            problem = e.what();
            return nullptr;
        }
    }
    return bench_.get();
}

int HistoryRecorder::DeliverWaiting(HistoryStore& store) {
    std::string problem;
    HistoryStore* bench = BenchStore(problem);
    if (bench == nullptr) {
        return 0;
    }
    int delivered = 0;
    try {
        for (const OperationRecord& record : bench->Waiting(Shown())) {
            store.AddRecord(record); // a record that went in before is not added again
            // A record leaves the queue only after it has been added. The first store error ends
            // the loop, and the rest stays queued.
            bench->RemoveWaiting(record.uid);
            ++delivered;
        }
    } catch (const StoreError&) {
        // What was not delivered waits for the next run.
    }
    return delivered;
}

HistoryRecorder::Delivery HistoryRecorder::Record(const OperationRecord& record) {
    Delivery d;
    try {
        HistoryStore& store = Store();
        // Waiting records are delivered before the new one. DeliverWaiting catches its own store
        // errors, so only failures of Store or AddRecord reach the handler below.
        d.delivered = DeliverWaiting(store);
        store.AddRecord(record);
        d.stored = true;
        return d;
    } catch (const StoreError& e) {
        d.problem = HideStorePassword(e.what(), location_.url);
    }
    // If the main store failed, the record is queued in the bench store under the main store's
    // shown name.
    std::string problem;
    if (HistoryStore* bench = BenchStore(problem)) {
        try {
            bench->AddWaiting(Shown(), record);
            d.waiting = true;
            return d;
        } catch (const StoreError& e) {
            problem = e.what();
        }
    }
    // Both failures end up in one message. If the bench store could not be used at all, problem
    // holds BenchStore's reason.
    d.problem += "; the record could not be kept on this bench either: " + problem;
    return d;
}

bool HistoryRecorder::StoredRecord(const OperationRecord& made, OperationRecord& stored) {
    HistoryQuery query;
    // The query narrows the search to the record's serial and time. The record itself is then
    // found by uid.
    query.serial = made.serial;
    query.sinceUtc = made.timeUtc;
    try {
        for (const OperationRecord& record : Store().Records(query)) {
            if (record.uid == made.uid) {
                stored = record;
                return true;
            }
        }
    } catch (const StoreError&) {
        // Not in the store: the record as made stands.
    }
    return false;
}

std::vector<OperationRecord> HistoryRecorder::WaitingRecords(std::string& problem) {
    problem.clear();
    HistoryStore* bench = BenchStore(problem);
    if (bench == nullptr) {
        return {};
    }
    problem.clear();
    try {
        return bench->Waiting(Shown());
    } catch (const StoreError& e) {
        problem = e.what();
        return {};
    }
}

// A failure of the main store is reported through storeProblem, and waiting records are still
// returned.
std::vector<OperationRecord> HistoryRecorder::History(const HistoryQuery& query,
                                                      std::string& storeProblem) {
    std::vector<OperationRecord> records;
    try {
        records = Store().Records(query);
    } catch (const StoreError& e) {
        storeProblem = e.what();
    }
    std::string benchProblem;
    for (OperationRecord& r : WaitingRecords(benchProblem)) {
        // Waiting records are filtered by the same serial and since conditions as the store query.
        if ((!query.serial || r.serial == query.serial) &&
            (query.sinceUtc.empty() || r.timeUtc >= query.sinceUtc)) {
            records.push_back(std::move(r));
        }
    }
    // Newest first, by comparing the fixed-width UTC text directly. stable_sort keeps the existing
    // order of records with equal times.
    std::stable_sort(
        records.begin(), records.end(),
        [](const OperationRecord& a, const OperationRecord& b) { return a.timeUtc > b.timeUtc; });
    // The limit is applied after the merge. A negative limit means no limit.
    if (query.limit >= 0 && records.size() > static_cast<size_t>(query.limit)) {
        records.resize(static_cast<size_t>(query.limit));
    }
    return records;
}
