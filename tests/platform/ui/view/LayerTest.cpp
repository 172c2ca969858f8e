/*
 * Checks the layer tree, and that a view and its layer share one set of appearance values. Adding
 * a layer either succeeds, taking it away from any earlier superlayer, or returns false and leaves
 * the tree alone. Values are written on one side and read on the other.
 */
#include "platform/ui/view/GradientLayer.h"
#include "platform/ui/view/View.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

TEST(Layer, SublayersKeepTheirOrderAndNeverFormACycle) {
    View view(Rect::make(0, 0, 1, 30));
    Layer& layer = view.layer();
    auto gradient = std::make_shared<GradientLayer>();
    gradient->setFrame(view.bounds());
    gradient->setColors({Color::clear(), Color::white(0.65, 0.3), Color::clear()});
    auto halo = std::make_shared<Layer>();
    auto inner = std::make_shared<Layer>();

    EXPECT_TRUE(layer.addSublayer(gradient));
    EXPECT_TRUE(layer.insertSublayer(halo, 0));  // the lowest sublayer
    EXPECT_EQ(layer.sublayers(), (std::vector<std::shared_ptr<Layer>>{halo, gradient}));
    EXPECT_TRUE(halo->addSublayer(inner));
    // `inner` already sits under `halo`, so accepting this would make `halo` its own ancestor.
    EXPECT_FALSE(inner->addSublayer(halo));
    EXPECT_FALSE(halo->addSublayer(halo));
    EXPECT_FALSE(halo->addSublayer(nullptr));

    EXPECT_TRUE(gradient->addSublayer(inner));  // taken from its old superlayer
    EXPECT_TRUE(halo->sublayers().empty());
    EXPECT_EQ(inner->superlayer(), gradient.get());
    halo->removeFromSuperlayer();
    EXPECT_EQ(layer.sublayers(), (std::vector<std::shared_ptr<Layer>>{gradient}));
    EXPECT_EQ(halo->superlayer(), nullptr);
}

TEST(Layer, ViewAppearanceIsItsLayer) {
    View view(Rect::make(0, 0, 40, 40));
    view.setClipsToBounds(true);
    EXPECT_TRUE(view.layer().masksToBounds());
    // Written through the layer and read through the view, which would fail if the view kept its
    // own flag.
    view.layer().setMasksToBounds(false);
    EXPECT_FALSE(view.clipsToBounds());

    view.setBackgroundColor(Color::white(0.1, 1));
    // Opacity is limited to 1, so 1.5 reads back as 1.
    view.setAlpha(1.5);
    view.layer().setBorderWidth(2);
    EXPECT_EQ(view.layer().values().backgroundColor, Color::white(0.1, 1));
    EXPECT_EQ(view.layer().values().opacity, 1);
    EXPECT_EQ(view.layer().values().borderWidth, 2);
    EXPECT_EQ(view.layer().values().frame(), view.frame());
}
