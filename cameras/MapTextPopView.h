#pragma once
#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace platform {
class Label;
}

// What the event and enforcement-camera pop views of the map share: a type line over an inner area
// that shows the text.
class MapTextPopView : public platform::View {
public:
    // The shared layout (the interface file of each kind), built into a new view of class T.
    template <class T>
    static std::shared_ptr<T> buildLayout() {
        auto view = std::make_shared<T>();
        layOut(*view);
        return view;
    }

    void setTypeString(const std::string& type);

    std::shared_ptr<platform::View> innerContentView;
    std::shared_ptr<platform::Label> lbType;

    // After loading: a clear inner area and an empty type line.
    void awakeFromNib() override;

private:
    static void layOut(MapTextPopView& view);
};
