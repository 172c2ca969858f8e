#pragma once
#include "platform/ui/view/View.h"

#include <memory>
#include <string>

namespace platform {
class Label;
}

// What the event and enforcement-camera pop views of the map share: a type line over an inner area
// that shows the text.
class MapTextPopView : public platform::View {
public:
    // The layout every kind shares (the interface file of each), built into a view just made.
    static void layOut(MapTextPopView& view);

    void setTypeString(const std::string& type);

    std::shared_ptr<platform::View> innerContentView;
    std::shared_ptr<platform::Label> lbType;

    // After loading: a clear inner area and an empty type line.
    void awakeFromNib() override;
};
