#pragma once
#include "platform/core/Archivable.h"

#include <memory>
#include <optional>
#include <string>

// The user of the device.
class EtyUser : public platform::Archivable {
public:
    // The first argument is the nickname.
    static std::shared_ptr<EtyUser> createNewWithFileName(std::optional<std::string> nikyName,
                                                          std::optional<std::string> phoneNumber,
                                                          bool isLogin, bool isInnerUser);

    std::string_view className() const override { return "EtyUser"; }
    void encodeWithCoder(platform::KeyedEncoder& coder) const override;
    void initWithCoder(const platform::KeyedDecoder& coder) override;
    static void registerArchiveClass();

    std::optional<std::string> nikyName;  // nickname
    std::optional<std::string> phoneNumber;
    bool isLogin = false;
    bool isInnerUser = false;  // staff user; the report uploads send it as the report source
};
