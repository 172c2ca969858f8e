#pragma once
#include "model/EtyEvent.h"

#include <memory>

namespace platform {
class TableViewCell;
}

// An event row of the traffic-information lists: the remark, the time and two lines of text, with the
// event's picture at the left when it has one. Unfolded, the row grows to the whole text. A tap on a
// row with a picture opens "事件详情"; the lists unfold the others.
namespace TrafficEventRow {

constexpr double kHeight = 95;
constexpr double kTextWidth = 300;
constexpr double kTextWidthBesidePicture = 234;
constexpr double kSpace = 55;  // an unfolded row over its text

double textWidth(const EtyEvent& item);
double height(const EtyEvent& item, bool unfolded);
// `pictureLimit`: the longer side the row keeps its picture at, in points (0 keeps it whole).
std::shared_ptr<platform::TableViewCell> cell(const std::shared_ptr<EtyEvent>& item, bool unfolded,
                                              int pictureLimit = 0);
// Pushes the event's detail page when it has a picture; false (nothing shown) when it has none.
bool openDetail(const std::shared_ptr<EtyEvent>& item);

}  // namespace TrafficEventRow
