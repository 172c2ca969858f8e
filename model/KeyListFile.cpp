#include "model/KeyListFile.h"

#include "platform/core/ArchiveValue.h"
#include "platform/core/Dispatch.h"
#include "platform/core/KeyedArchiver.h"

#include <mutex>
#include <optional>
#include <utility>

// The changes noted since the last write and whether a background job is on its way to write them,
// under `mutex`; the written copy of the list and the file, under `writer`, so the writes happen one at
// a time, each with every change noted before it.
struct KeyListFile::Ledger {
    struct Change {
        Kind kind;
        std::string key;
    };

    std::filesystem::path file;
    std::mutex mutex;
    std::vector<Change> pending;
    bool jobQueued = false;
    std::mutex writer;
    std::vector<std::string> keys;

    // Applies the changes noted so far and writes the list; whether the write succeeded. The background
    // job (`byJob`) writes only when something changed: finding nothing ends it, under the same lock
    // that found nothing, so a change noted after that look queues a job of its own.
    std::optional<bool> writeLatest(bool byJob) {
        std::lock_guard writing(writer);
        std::vector<Change> changes;
        {
            std::lock_guard lock(mutex);
            if (byJob && pending.empty()) {
                jobQueued = false;
                return std::nullopt;
            }
            changes = std::exchange(pending, {});
        }
        apply(std::move(changes));
        return write();
    }

    void apply(std::vector<Change> changes) {
        for (auto& change : changes) {
            switch (change.kind) {
                case Kind::Append:
                    keys.push_back(std::move(change.key));
                    break;
                case Kind::Remove:
                    std::erase(keys, change.key);
                    break;
                case Kind::Clear:
                    keys.clear();
                    break;
            }
        }
    }

    bool write() const {
        platform::ArchiveList items(keys.begin(), keys.end());
        return platform::KeyedArchiver::archiveToFile(file, platform::ArchiveValue::list(std::move(items)),
                                                      kMaxFileLength);
    }
};

KeyListFile::KeyListFile(std::filesystem::path file, std::vector<std::string> saved)
    : ledger_(std::make_shared<Ledger>()) {
    ledger_->file = std::move(file);
    ledger_->keys = std::move(saved);
}

void KeyListFile::append(std::string key) {
    note(Kind::Append, std::move(key));
}

void KeyListFile::remove(std::string key) {
    note(Kind::Remove, std::move(key));
}

void KeyListFile::clear() {
    note(Kind::Clear, {});
}

void KeyListFile::note(Kind kind, std::string key) {
    {
        std::lock_guard lock(ledger_->mutex);
        ledger_->pending.push_back({kind, std::move(key)});
        if (ledger_->jobQueued) return;  // the job on its way takes the change up before it ends
        ledger_->jobQueued = true;
    }
    platform::dispatchBackground([ledger = ledger_] {
        while (ledger->writeLatest(true)) {
        }
    });
}

bool KeyListFile::flush() {
    return *ledger_->writeLatest(false);
}
