#pragma once
#include "platform/ui/text/Font.h"
#include "platform/ui/view/Color.h"
#include "platform/ui/view/Geometry.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class ImageView;
class Label;
class TableViewCell;
class View;
}  // namespace platform

// The parts the event rows and the event page are made of, in one look: dark text, a muted time, a
// picture that keeps its shape, a hairline under each row.
namespace EventRowParts {

inline const platform::Color kInk{0.10, 0.16, 0.22, 1};
inline const platform::Color kMuted{0.45, 0.50, 0.56, 1};
inline const platform::Color kAccent{0.0, 118 / 255.0, 191 / 255.0, 1};

std::shared_ptr<platform::Label> label(platform::Rect frame, platform::Font font, platform::Color colour);
// A row shows a few lines of its text; this many characters (UTF-16 units, as the phone counts them)
// fill more than any row shows.
inline constexpr std::size_t kRowTextCharacters = 300;
// The text as a row takes it: its first kRowTextCharacters characters, never half of one. A row laid
// out with the whole of a text of megabytes would keep the app busy for seconds, for lines it never
// shows.
std::string rowText(std::string_view text);
// A time label that stays at the foot of its row as the row grows.
std::shared_ptr<platform::Label> timeLabel(double x, double rowHeight);
std::shared_ptr<platform::ImageView> icon(platform::Rect frame);
// A picture that shows the whole image in its frame and grows with its row.
std::shared_ptr<platform::ImageView> picture(platform::Rect frame);
// Makes the row `rowHeight` points tall with the parts in it and along its foot the line the lists draw
// instead of the table's separators. The parts keep their places as the table sizes the row.
void fillRow(platform::TableViewCell& row, std::initializer_list<std::shared_ptr<platform::View>> parts,
             double rowHeight);

}  // namespace EventRowParts
