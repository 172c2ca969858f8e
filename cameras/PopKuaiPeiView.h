#pragma once
#include "platform/core/Json.h"
#include "platform/ui/view/View.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Label;
}
class EtyBanShiJJTC;
class EtyBanShiKuaiPei;
class EtyBanShiZhongDui;
class EtyBianmin;
class EtyUserReport;

// The callout of a service place on the maps: its name, "地址: ..." and a row of its phone numbers,
// each of which dials itself when touched. The view grows to hold what it shows.
class PopKuaiPeiView : public platform::View {
public:
    static constexpr const char* kClassName = "PopKuaiPeiView";

    static std::shared_ptr<PopKuaiPeiView> initView();

    void confiWithName(const platform::Json& name, const platform::Json& address,
                       const platform::Json& phone);
    // One fill per kind of record.
    void confiEty(const EtyBianmin& place);
    void confiEty(const EtyBanShiKuaiPei& place);
    void confiZhongDuiEty(const EtyBanShiZhongDui& office);
    void confiJJTCEty(const EtyBanShiJJTC& place);
    void confiTJYYEty(const EtyBanShiJJTC& place) { confiJJTCEty(place); }
    void confiJKKCEty(const EtyBanShiJJTC& place) { confiJJTCEty(place); }
    void confiCGSEty(const EtyBanShiJJTC& place) { confiJJTCEty(place); }
    void confiUserReportEty(const EtyUserReport& report);

    void showPhoneHead();
    void hidePhoneHead();
    void clearPrePhone();

    std::shared_ptr<platform::Label> lbTitle;
    std::shared_ptr<platform::Label> lbAddress;
    std::shared_ptr<platform::View> phoneView;
    std::shared_ptr<platform::Label> lbPhoneHead;
    std::vector<std::shared_ptr<platform::Label>> currentPhoneViewList;

private:
    void confiWithPhoneRow(const platform::Json& name, const platform::Json& address,
                           const platform::Json& phone);
    void confiWithOptionalPhone(const platform::Json& name, const platform::Json& address,
                                const platform::Json& phone);
    void fitHeight();
};
