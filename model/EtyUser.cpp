/*
 * Builds the user record and archives it in two parts: the texts go through a key table, the two
 * flags through their own keys. Encoding and decoding use the same table and key constants, so a
 * field added to one side has to be added to the other.
 */
#include "model/EtyUser.h"

#include "model/RecordArchiving.h"

namespace {

constexpr ArchivedText<EtyUser> kEtyUserArchivedTexts[] = {
    {"kCodingNikyName", &EtyUser::nikyName},
    {"kCodingphoneNumber", &EtyUser::phoneNumber},
};
// The flags have separate keys because the table holds text members only.
constexpr std::string_view kInnerUserKey = "kCodingisinner";
constexpr std::string_view kLoginKey = "kCodingislogin";

}  // namespace

// The two flags are neighbouring bools, login first and staff second; swapping them at a call
// still compiles.
std::shared_ptr<EtyUser> EtyUser::createNewWithFileName(std::optional<std::string> nikyName,
                                                        std::optional<std::string> phoneNumber, bool isLogin,
                                                        bool isInnerUser) {
    auto user = std::make_shared<EtyUser>();
    user->nikyName = std::move(nikyName);
    user->phoneNumber = std::move(phoneNumber);
    user->isLogin = isLogin;
    user->isInnerUser = isInnerUser;
    return user;
}

// Older files were written with the staff flag before the login flag; keep that order.
void EtyUser::encodeWithCoder(platform::KeyedEncoder& coder) const {
    encodeTexts<EtyUser>(coder, *this, kEtyUserArchivedTexts);
    coder.encodeBool(kInnerUserKey, isInnerUser);
    coder.encodeBool(kLoginKey, isLogin);
}

void EtyUser::initWithCoder(const platform::KeyedDecoder& coder) {
    decodeTexts<EtyUser>(coder, *this, kEtyUserArchivedTexts);
    // Both flags are overwritten here, whatever the record held before decoding.
    isInnerUser = coder.decodeBool(kInnerUserKey);
    isLogin = coder.decodeBool(kLoginKey);
}

void EtyUser::registerArchiveClass() {
    platform::Archivable::registerClass("EtyUser", [] { return std::make_shared<EtyUser>(); });
}
