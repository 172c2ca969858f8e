#pragma once
#include "model/EtyEvent.h"
#include "platform/ui/view/View.h"

#include <memory>

class ZelTableView;

// The travel times of "交通资讯": one row per road and direction with the time it takes now, marked by
// its traffic state. It loads once, when made; a failed load leaves it empty. Taps do nothing.
class CrossTimeView : public platform::View {
public:
    static constexpr const char* kClassName = "CrossTimeView";
    static constexpr double kRowHeight = 60;

    static std::shared_ptr<CrossTimeView> initView();

    void getData();
    void setEventEtys(EtyEventList events);
    const EtyEventList& eventEtys() const { return eventEtys_; }
    // The mark of a traffic state, "crossTime1" to "crossTime3"; none for any other state.
    static const char* stateImageName(const std::string& state);

    std::shared_ptr<ZelTableView> theTableView;

private:
    void buildTable();

    EtyEventList eventEtys_;
};
