#pragma once
#include "platform/ui/view/Geometry.h"

#include <memory>

namespace platform {
class View;
}

// Single-value frame accessors and autoresizing shortcuts for views. Setters rewrite one component of
// the frame and keep the rest.

float left(const platform::View&);
float top(const platform::View&);
float width(const platform::View&);
float height(const platform::View&);
float bottom(const platform::View&);  // top + height
float right(const platform::View&);   // left + width
void setLeft(platform::View&, float x);
void setTop(platform::View&, float y);
void setWidth(platform::View&, float w);
void setHeight(platform::View&, float h);
platform::Size size(const platform::View&);
platform::Point origin(const platform::View&);
void setSize(platform::View&, platform::Size);
void setOrigin(platform::View&, platform::Point);

// Autoresizing mask 63: the view follows its parent's size.
void setFullAdjust(platform::View&);
void clearColor(platform::View&);
// The child takes the view's bounds, follows its size and goes on top.
void adjustAddSubView(platform::View& view, std::shared_ptr<platform::View> child);

// Parts of the autoresizing mask by mode; only the bits of that part change.
// Align: 0 keeps the left (top) distance, 1 the right (bottom) one, 2 stays centred, other values neither.
// Adjust: 1 flexible width (height), any other value fixed.
int horizontalAlignMode(const platform::View&);
void setHorizontalAlignMode(platform::View&, int mode);
int verticalAlignMode(const platform::View&);
void setVerticalAlignMode(platform::View&, int mode);
int horizontalAdjustMode(const platform::View&);
void setHorizontalAdjustMode(platform::View&, int mode);
int verticalAdjustMode(const platform::View&);
void setVerticalAdjustMode(platform::View&, int mode);
