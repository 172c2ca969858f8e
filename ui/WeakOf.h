#pragma once
#include <memory>

// A weak handle to a view or controller of type T that a shared pointer owns, for callbacks that may
// arrive after it has gone.
template <class T>
std::weak_ptr<T> weakOf(T& object) {
    return std::static_pointer_cast<T>(object.shared_from_this());
}
