#pragma once
#include "model/EtyBianmin.h"
#include "ui/CommonView.h"

#include <memory>
#include <optional>

class ZelTableView;

// The convenience-point kinds, sent as "poitype".
enum BianMinPoiType : int {
    BianMinPoiTypeYongDu = 401,    // congestion points
    BianMinPoiTypeNeiLao = 402,    // waterlogging points
    BianMinPoiTypeKuaiPei = 403,   // quick-claim points
    BianMinPoiTypeWeiZhang = 404,  // violation-capture points
};

// One list page of the convenience services: the places of one kind with name and address (quick-claim
// points with their phone and a call button), each with a map button to the place's own map. The four
// pages differ only in their kind, so one class serves them all.
class ItemConvientListView : public CommonView {
public:
    static constexpr const char* kClassName = "ItemConvientListView";

    static std::shared_ptr<ItemConvientListView> initView(BianMinPoiType kind);

    // Loads the page's places unless it has them or is loading them.
    void tryGetData();
    void getData();

    BianMinPoiType kind() const { return kind_; }
    bool beenTryGetData = false;
    std::shared_ptr<ZelTableView> tbV;
    std::optional<EtyBianminList> datas;  // of the last good load

private:
    void initUIAndEvent();
    void showPlaces(EtyBianminList places);
    void loadFailed(const std::string& text);

    BianMinPoiType kind_ = BianMinPoiTypeYongDu;
};
