#pragma once
#include "platform/core/Archivable.h"

#include <memory>
#include <optional>
#include <string>

// The version of one local data file; a file without a stored version gets a plain new record.
class EtyVerson : public platform::Archivable {
public:
    static std::shared_ptr<EtyVerson> createNewWithFileName(std::optional<std::string> fileName,
                                                            std::optional<std::string> verson);

    std::string_view className() const override { return "EtyVerson"; }
    void encodeWithCoder(platform::KeyedEncoder& coder) const override;
    void initWithCoder(const platform::KeyedDecoder& coder) override;
    static void registerArchiveClass();

    std::optional<std::string> fileName;  // the local data file the version belongs to
    std::optional<std::string> currentVerson;
};
