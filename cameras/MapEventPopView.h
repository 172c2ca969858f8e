#pragma once
#include "cameras/MapTextPopView.h"

class EtyEvent;
class ZelScrollLabel;

// The event pop view of the map: "突发事件" or "计划事件" over the event's text, which scrolls when long.
class MapEventPopView : public MapTextPopView {
public:
    static constexpr const char* kClassName = "MapEventPopView";

    void setAttachEvent(std::shared_ptr<EtyEvent> event);  // its content; the empty text without one

    std::shared_ptr<ZelScrollLabel> slb;
    std::shared_ptr<EtyEvent> myAttachEty;

    void awakeFromNib() override;
};
