#pragma once
#include "platform/ui/controller/Nib.h"

#include <memory>
#include <string>

// Loads the widget's interface file, registering its layout builder first when nobody has yet; the
// first top-level view as T, or null.
template <class T>
std::shared_ptr<T> loadWidgetNib(const std::string& name, const platform::NibRegistry::Builder& builder) {
    auto& registry = platform::NibRegistry::shared();
    if (!registry.hasNib(name)) registry.registerNib(name, builder);
    const auto objects = registry.loadNibNamed(name);
    return objects ? std::dynamic_pointer_cast<T>(objects->firstObject()) : nullptr;
}
