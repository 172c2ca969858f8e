#pragma once
#include "model/EtyCCTV.h"
#include "model/EtyRoad.h"
#include "ui/CommonController.h"

#include <functional>
#include <memory>

class NearRoadCCTVView;

// The snapshots of one road's cameras, titled with the road's name. Its opener may give it a back
// action, which runs once as the user leaves, before the screen is popped.
class NearRoadCCTVController : public CommonController {
public:
    static constexpr const char* kClassName = "NearRoadCCTVController";

    static std::shared_ptr<NearRoadCCTVController> initWithRoad(std::shared_ptr<EtyRoad> road);
    // Type 0 finds the cameras by the road's name, 1 takes the name as a spoken keyword.
    static std::shared_ptr<NearRoadCCTVController> initWithRoad(std::shared_ptr<EtyRoad> road,
                                                                int keyWordType);
    // The list is not used: the grid loads the road's cameras itself.
    static std::shared_ptr<NearRoadCCTVController> initWithCCTVList(const std::shared_ptr<EtyCCTVList>& list,
                                                                    std::shared_ptr<EtyRoad> road);

    void backAction() override;

    std::function<void()> backActionBlock;
    const std::shared_ptr<NearRoadCCTVView>& mainV() const { return mainV_; }

private:
    NearRoadCCTVController() = default;

    std::shared_ptr<NearRoadCCTVView> mainV_;
};
