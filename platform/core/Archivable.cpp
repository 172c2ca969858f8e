/*
 * Maps class names to factories in one process-wide table. Registration takes the lock
 * exclusively, while lookups share it and copy the factory out.
 */
#include "platform/core/Archivable.h"

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace platform {

namespace {

struct NameHash {
    using is_transparent = void;
    // Together with equal_to<>, the transparent hash lets find take a string_view without building
    // a string.
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct Registry {
    std::shared_mutex mutex;
    std::unordered_map<std::string, Archivable::Factory, NameHash, std::equal_to<>> factories;
};

// Created on first use, so classes can register from static initialisers in any order.
Registry& registry() {
    static Registry shared;
    return shared;
}

}  // namespace

bool Archivable::registerClass(std::string name, Factory makeEmpty) {
    auto& shared = registry();
    std::unique_lock lock(shared.mutex);
    return shared.factories.insert_or_assign(std::move(name), std::move(makeEmpty)).second;
}

std::shared_ptr<Archivable> Archivable::makeEmpty(std::string_view name) {
    Factory factory;
    {
        auto& shared = registry();
        std::shared_lock lock(shared.mutex);
        const auto found = shared.factories.find(name);
        if (found == shared.factories.end()) return nullptr;
        factory = found->second;
    }
    // Running the factory after the lock is released lets it call registerClass or makeEmpty
    // itself without deadlock. Calling an empty std::function would throw, hence the check.
    return factory ? factory() : nullptr;
}

}  // namespace platform
