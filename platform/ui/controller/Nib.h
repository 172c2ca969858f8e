#pragma once
#include "platform/ui/view/View.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What loading an interface file made: the top-level views in the order the layout made them, and the
// views it named as outlets. A layout builder fills one; the caller reads it.
class NibObjects {
public:
    void addTopLevelObject(std::shared_ptr<View> view);  // null is ignored
    void setOutlet(std::string name, std::shared_ptr<View> view);

    std::shared_ptr<View> firstObject() const { return topLevel_.empty() ? nullptr : topLevel_.front(); }
    const std::vector<std::shared_ptr<View>>& topLevelObjects() const { return topLevel_; }
    // The named outlet as the type the caller expects; null when absent or of another type.
    template <class T = View>
    std::shared_ptr<T> outlet(const std::string& name) const {
        const auto found = outlets_.find(name);
        return found == outlets_.end() ? nullptr : std::dynamic_pointer_cast<T>(found->second);
    }

private:
    std::vector<std::shared_ptr<View>> topLevel_;
    std::map<std::string, std::shared_ptr<View>> outlets_;
};

// The app's interface files: layouts written as C++ builders, registered under the class name they
// belong to, so loading "the interface file named after the class" finds them. Main thread only.
class NibRegistry {
public:
    using Builder = std::function<void(NibObjects&)>;

    static NibRegistry& shared();

    void registerNib(std::string name, Builder builder);  // replaces an earlier one of the same name
    bool hasNib(const std::string& name) const { return builders_.count(name) != 0; }
    // Runs the builder, then awakeFromNib on every view of the top-level trees, each tree in order,
    // parents before children. Nothing for an unknown name or a layout that made no top-level view.
    std::optional<NibObjects> loadNibNamed(const std::string& name) const;

private:
    std::map<std::string, Builder> builders_;
};

// Registers an interface file when the program starts. Define one in the .cpp of the class the layout
// belongs to, so the layout is there whenever the class is linked in.
struct NibRegistration {
    NibRegistration(std::string name, NibRegistry::Builder builder) {
        NibRegistry::shared().registerNib(std::move(name), std::move(builder));
    }
};

}  // namespace platform
