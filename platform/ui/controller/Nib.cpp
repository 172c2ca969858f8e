#include "platform/ui/controller/Nib.h"

namespace platform {

namespace {

void collectTree(const std::shared_ptr<View>& view, std::vector<std::shared_ptr<View>>& into) {
    into.push_back(view);
    for (const auto& subview : view->subviews()) collectTree(subview, into);
}

}  // namespace

void NibObjects::addTopLevelObject(std::shared_ptr<View> view) {
    if (view) topLevel_.push_back(std::move(view));
}

void NibObjects::setOutlet(std::string name, std::shared_ptr<View> view) {
    outlets_[std::move(name)] = std::move(view);
}

NibRegistry& NibRegistry::shared() {
    static NibRegistry registry;
    return registry;
}

void NibRegistry::registerNib(std::string name, Builder builder) {
    if (builder) builders_[std::move(name)] = std::move(builder);
}

std::optional<NibObjects> NibRegistry::loadNibNamed(const std::string& name) const {
    const auto found = builders_.find(name);
    if (found == builders_.end()) return std::nullopt;
    NibObjects objects;
    found->second(objects);
    if (objects.topLevelObjects().empty()) return std::nullopt;
    // Take the list before waking anyone: a view that adds subviews while waking must not wake them too,
    // and must not disturb the walk.
    std::vector<std::shared_ptr<View>> loaded;
    for (const auto& top : objects.topLevelObjects()) collectTree(top, loaded);
    for (const auto& view : loaded) view->awakeFromNib();
    return objects;
}

}  // namespace platform
