#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// One of the model's favourites lists. It lives in memory only: a server refresh replaces it whole,
// and the user's likes and dislikes change it once the server has accepted them. A like or dislike
// accepted while a refresh is out is applied again on top of the refreshed list, which the server
// may have read before the change reached it.
template <class Record>
class FavouriteList {
public:
    using List = std::vector<std::shared_ptr<Record>>;
    using IdField = std::optional<std::string> Record::*;

    explicit FavouriteList(IdField id) : id_(id) {}

    const std::shared_ptr<List>& list() {
        if (!list_) list_ = std::make_shared<List>();
        return list_;
    }
    void setList(std::shared_ptr<List> list) { list_ = std::move(list); }

    // Appends without looking for duplicates; callers ask contains() first.
    void add(std::shared_ptr<Record> record) {
        list()->push_back(record);
        const auto id = record.get()->*id_;
        remember({.added = true, .record = std::move(record), .id = id});
    }
    // Removes every place of the first element matching the record's id; nothing when none matches.
    void remove(const Record& record) {
        if (const auto found = find(record.*id_)) std::erase(*list(), found);
        remember({.added = false, .record = nullptr, .id = record.*id_});
    }
    // The first element whose id is present and equal to the given present id.
    std::shared_ptr<Record> find(const std::optional<std::string>& id) {
        if (!id) return nullptr;
        const auto& items = *list();
        const auto it =
            std::find_if(items.begin(), items.end(), [&](const auto& r) { return r && r.get()->*id_ == id; });
        return it == items.end() ? nullptr : *it;
    }
    bool contains(const std::optional<std::string>& id) { return find(id) != nullptr; }
    bool isEmpty() { return list()->empty(); }

    // A refresh is a token from beginRefresh, then exactly one of completeRefresh or abandonRefresh.
    std::uint64_t beginRefresh() {
        const std::uint64_t token = nextSequence_++;
        refreshesOut_.insert(token);
        return token;
    }
    void completeRefresh(std::uint64_t token, std::shared_ptr<List> fresh) {
        refreshesOut_.erase(token);
        if (token < lastAppliedRefresh_) return;  // a newer refresh already answered
        lastAppliedRefresh_ = token;
        list_ = fresh ? std::move(fresh) : std::make_shared<List>();
        for (const Change& change : changes_) {
            if (change.sequence > token) replay(change);
        }
        forgetSettledChanges();
    }
    void abandonRefresh(std::uint64_t token) {
        refreshesOut_.erase(token);
        forgetSettledChanges();
    }

private:
    struct Change {
        bool added;
        std::shared_ptr<Record> record;  // what was added
        std::optional<std::string> id;   // what the server was told about
        std::uint64_t sequence = 0;
    };

    void remember(Change change) {
        if (refreshesOut_.empty()) return;  // nothing can overwrite the change
        change.sequence = nextSequence_++;
        changes_.push_back(std::move(change));
    }
    void replay(const Change& change) {
        const auto existing = find(change.id);
        if (change.added && !existing) list_->push_back(change.record);
        if (!change.added && existing) std::erase(*list_, existing);
    }
    void forgetSettledChanges() {
        if (refreshesOut_.empty()) changes_.clear();
    }

    IdField id_;
    std::shared_ptr<List> list_;
    std::set<std::uint64_t> refreshesOut_;
    std::vector<Change> changes_;
    std::uint64_t nextSequence_ = 1;
    std::uint64_t lastAppliedRefresh_ = 0;
};
