#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class KeyedEncoder;
class KeyedDecoder;

// A class whose objects can go into a keyed archive: it writes its fields under string keys and
// reads the same keys back into a new empty object made by the factory registered for its name.
class Archivable {
public:
    virtual ~Archivable() = default;

    // The name stored in the archive; decoding finds the factory by it.
    virtual std::string_view className() const = 0;
    virtual void encodeWithCoder(KeyedEncoder& coder) const = 0;
    // Called once on a new empty object; keys that are missing leave their fields as they are.
    virtual void initWithCoder(const KeyedDecoder& coder) = 0;

    using Factory = std::function<std::shared_ptr<Archivable>()>;
    // Safe from static initialisers and from any thread. True when the name was not known yet; a
    // second registration replaces the first.
    static bool registerClass(std::string name, Factory makeEmpty);
    // A new empty object of the registered class, or null when the name is unknown.
    static std::shared_ptr<Archivable> makeEmpty(std::string_view name);
};

}  // namespace platform
