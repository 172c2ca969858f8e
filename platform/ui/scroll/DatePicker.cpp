/*
 * Keeps one moment, date_, and translates it into wheel rows and back. Setters change date_ or
 * what frames it, then call rebuild or showDate, which turn the date's fields into row numbers. A
 * wheel that settles comes back through didSelectRow, which builds a new date from the rows,
 * clamps it and shows it again. fields_ says which field a component index stands for; the data
 * source and delegate methods look it up, so it has to be filled before the picker reloads.
 */
#include "platform/ui/scroll/DatePicker.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/scroll/PickerView.h"
#include "platform/ui/scroll/ScrollView.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

constexpr double kDatePickerWidth = 320;

// A date's fields on the wall clock of a zone; the seconds' fraction is kept aside so that a date put
// together again from its fields is the same moment.
struct Fields : DateComponents {
    double fraction = 0;
};

// Floor, unlike truncation, keeps the fraction between 0 and 1 before 1970 too: -0.25 seconds has
// floor -1 and so fraction 0.75.
Fields fieldsOf(Date date, TimeZone zone) {
    return {componentsOf(date, zone), date.secondsSince1970 - std::floor(date.secondsSince1970)};
}

Date dateOf(const Fields& f, TimeZone zone) {
    return Date::fromComponents(f.year, f.month, f.day, f.hour, f.minute, f.second, zone)
        .addingSeconds(f.fraction);
}

// Takes a month from 1 to 12. The calendar type accounts for leap years: February gives 29 in 2024
// and 28 in 2023.
int daysInMonth(int year, int month) {
    using namespace std::chrono;
    const year_month_day_last last{std::chrono::year{year} / std::chrono::month{unsigned(month)} /
                                   std::chrono::last};
    return int(unsigned(last.day()));
}

std::string twoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

DatePicker::DatePicker(Rect frame)
    : Control(frame), picker_(std::make_shared<PickerView>(bounds())), date_(RunLoop::main().currentDate()) {
    picker_->setDataSource(this);
    picker_->setDelegate(this);
    addSubview(picker_);
    rebuild();
}

// The picker is shared and may outlive this object, so it must not keep pointers to it.
DatePicker::~DatePicker() {
    picker_->setDataSource(nullptr);
    picker_->setDelegate(nullptr);
}

void DatePicker::setDatePickerMode(DatePickerMode mode) {
    mode_ = mode;
    rebuild();
}

void DatePicker::setDate(Date date, bool animated) {
    date_ = clamped(date);
    showDate(animated);
}

// The minimum's year is row 0 of the year wheel, so a new minimum shifts the wheel's titles and
// count and needs a rebuild. Clamping comes first: a date in 2005 under a minimum in 2010 would
// otherwise ask for row -5.
void DatePicker::setMinimumDate(std::optional<Date> date) {
    minimumDate_ = date;
    date_ = clamped(date_);
    rebuild();
}

void DatePicker::setMaximumDate(std::optional<Date> date) {
    maximumDate_ = date;
    date_ = clamped(date_);
    rebuild();
}

// date_ stays the same moment and just its fields change. The limits' years are read in this zone
// as well, so the year wheel's range can move with it.
void DatePicker::setTimeZone(std::optional<TimeZone> zone) {
    timeZone_ = zone;
    rebuild();
}

void DatePicker::layoutSubviews() {
    picker_->setFrame(bounds());
}

Size DatePicker::sizeThatFits(Size size) const {
    return {size.width > 0 ? size.width : kDatePickerWidth, PickerView::kDefaultHeight};
}

void DatePicker::rebuild() {
    switch (mode_) {
        case DatePickerMode::Date:
            fields_ = {Field::Year, Field::Month, Field::Day};
            break;
        case DatePickerMode::DateAndTime:
            fields_ = {Field::Year, Field::Month, Field::Day, Field::Hour, Field::Minute};
            break;
        case DatePickerMode::Time:
        case DatePickerMode::CountDownTimer:
            fields_ = {Field::Hour, Field::Minute};
            break;
    }
    // The reload calls back for counts and titles, which need the new fields_. Rows are chosen
    // after it, because a wheel limits a chosen row to the count it has loaded.
    picker_->reloadAllComponents();
    showDate(false);
}

// Turns the wheels to the date. Wheels the user is still moving are left alone: they tell when they settle.
void DatePicker::showDate(bool animated) {
    const Fields f = fieldsOf(date_, timeZone());
    for (size_t i = 0; i < fields_.size(); ++i) {
        const int component = static_cast<int>(i);
        const ScrollView* wheel = picker_->componentView(component);
        if (animated && wheel && (wheel->isDragging() || wheel->isMoving())) continue;
        int row = 0;
        switch (fields_[i]) {
            case Field::Year:
                row = f.year - firstYear();
                break;
            case Field::Month:
                row = f.month - 1;
                break;
            case Field::Day:
                // The day count follows the month, and the row must be chosen after the reload:
                // going from 28 February to 31 March, row 30 would be cut to 27 by the old count.
                // The reload reads date_, which callers have already updated.
                if (picker_->numberOfRowsInComponent(component) != daysInMonth(f.year, f.month)) {
                    picker_->reloadComponent(component);
                }
                row = f.day - 1;
                break;
            case Field::Hour:
                row = f.hour;
                break;
            case Field::Minute:
                row = f.minute;
                break;
        }
        picker_->selectRow(row, component, animated);
    }
}

// The maximum is applied last, so it wins if the limits cross.
Date DatePicker::clamped(Date date) const {
    if (minimumDate_ && date < *minimumDate_) date = *minimumDate_;
    if (maximumDate_ && date > *maximumDate_) date = *maximumDate_;
    return date;
}

int DatePicker::firstYear() const {
    return minimumDate_ ? fieldsOf(*minimumDate_, timeZone()).year : kFirstYear;
}

// Never earlier than the first year, so the year wheel has at least one row.
int DatePicker::lastYear() const {
    return std::max(firstYear(), maximumDate_ ? fieldsOf(*maximumDate_, timeZone()).year : kLastYear);
}

int DatePicker::numberOfComponentsInPickerView(PickerView&) {
    return static_cast<int>(fields_.size());
}

int DatePicker::numberOfRowsInComponent(PickerView&, int component) {
    if (component < 0 || component >= static_cast<int>(fields_.size())) return 0;
    switch (fields_[static_cast<size_t>(component)]) {
        case Field::Year:
            return lastYear() - firstYear() + 1;
        case Field::Month:
            return 12;
        case Field::Day: {
            const Fields f = fieldsOf(date_, timeZone());
            return daysInMonth(f.year, f.month);
        }
        case Field::Hour:
            return 24;
        case Field::Minute:
            return 60;
    }
    return 0;
}

// Rows count from 0 while years, months and days do not: row 4 of the day wheel reads "5日", and
// with a first year of 2010 row 4 of the year wheel reads "2014年".
std::optional<std::string> DatePicker::titleForRow(PickerView&, int row, int component) {
    if (component < 0 || component >= static_cast<int>(fields_.size())) return std::nullopt;
    switch (fields_[static_cast<size_t>(component)]) {
        case Field::Year:
            return std::to_string(firstYear() + row) + "年";
        case Field::Month:
            return std::to_string(row + 1) + "月";
        case Field::Day:
            return std::to_string(row + 1) + "日";
        case Field::Hour:
        case Field::Minute:
            return twoDigits(row);
    }
    return std::nullopt;
}

// A wheel came to rest: the date takes the fields the wheels show.
void DatePicker::didSelectRow(PickerView& picker, int, int) {
    // Starting from the current fields keeps the seconds and their fraction. Every wheel is read,
    // not just the one that settled; one still turning under a finger gives its last selected row.
    Fields f = fieldsOf(date_, timeZone());
    for (size_t i = 0; i < fields_.size(); ++i) {
        const int row = picker.selectedRowInComponent(static_cast<int>(i));
        // An empty or absent wheel reports -1, and its field is left as it was.
        if (row < 0) continue;
        switch (fields_[i]) {
            case Field::Year:
                f.year = firstYear() + row;
                break;
            case Field::Month:
                f.month = row + 1;
                break;
            case Field::Day:
                f.day = row + 1;
                break;
            case Field::Hour:
                f.hour = row;
                break;
            case Field::Minute:
                f.minute = row;
                break;
        }
    }
    // Done after the loop, since the limit needs the final year and month: 31 January turned to
    // February 2023 becomes day 28.
    f.day = std::min(f.day, daysInMonth(f.year, f.month));
    const Date next = clamped(dateOf(f, timeZone()));
    const bool changed = next != date_;
    date_ = next;
    // Needed even when the date is unchanged: a wheel turned past a limit yields the same clamped
    // date and has to turn back. The action goes out last, so its receivers read the new date.
    showDate(true);
    if (changed) sendActionsForControlEvents(ControlEventValueChanged);
}

}  // namespace platform
