#pragma once
#include "model/GlobalFunction.h"
#include "platform/ui/view/View.h"

#include <memory>

// A fresh object of class T from the interface file named after it (T::kClassName): the file's first
// top-level object, as T. Null when the file is missing or makes something else.
template <class T>
std::shared_ptr<T> inits() {
    return std::dynamic_pointer_cast<T>(GlobalFunction::getNibFromNibName(T::kClassName));
}
