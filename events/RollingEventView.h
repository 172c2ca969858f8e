#pragma once
#include "platform/ui/view/View.h"

#include <any>

// A plain view that carries one object of any kind for whoever shows it.
class RollingEventView : public platform::View {
public:
    using View::View;

    std::any bringObj;
};
