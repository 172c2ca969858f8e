#pragma once
#include <memory>
#include <typeinfo>

// A row object of a list: a shared record of any type, compared by identity, as lists hold their
// entities. as<T>() gives the record back as its own type, or null when it is of another type, so a
// list mixing entities and a load-more marker tells them apart safely.
class ZelRowObject {
public:
    ZelRowObject() = default;
    template <class T>
    ZelRowObject(std::shared_ptr<T> object) : object_(std::move(object)), type_(&typeid(T)) {}

    template <class T>
    std::shared_ptr<T> as() const {
        return object_ && *type_ == typeid(T) ? std::static_pointer_cast<T>(object_) : nullptr;
    }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const ZelRowObject& other) const { return object_ == other.object_; }

private:
    std::shared_ptr<void> object_;
    const std::type_info* type_ = nullptr;
};
