/*
 * Decodes a file's root into a plain list or a version record, leaving the output untouched when
 * the kind does not match.
 */
#include "model/LocalDataFile.h"

#include "model/EtyVerson.h"

bool decodeLocalValue(const platform::ArchiveValue& root, platform::ArchiveList& out) {
    const auto items = root.asList();
    if (!items) return false;
    out = *items;
    return true;
}

bool decodeLocalValue(const platform::ArchiveValue& root, EtyVerson& out) {
    const auto version = root.asObject<EtyVerson>();
    if (!version) return false;
    out = *version;
    return true;
}
