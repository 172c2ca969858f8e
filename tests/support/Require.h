#pragma once
#include <stdexcept>
#include <string>

namespace testsupport {

// Thrown by require(). GoogleTest reports it as a failure of the running test and goes on with the
// next, where a null dereferenced would crash the whole test program.
class MissingInTest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What `pointer` points to; a null fails the running test, naming `what` was missing.
template <class T>
T& require(T* pointer, const std::string& what) {
    if (!pointer) throw MissingInTest("missing: " + what);
    return *pointer;
}

}  // namespace testsupport
