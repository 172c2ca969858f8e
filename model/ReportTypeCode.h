#pragma once
#include <array>
#include <string_view>

// The type of a user report: 301 to 308 are traffic reports, 311 to 314 faults of roadside devices.
struct ReportTypeCode {
    std::string_view code;
    std::string_view displayName;

    static constexpr std::array<ReportTypeCode, 12> all() {
        return {{{"301", "行车缓慢"},
                 {"302", "严重拥堵"},
                 {"303", "不文明交通行为"},
                 {"304", "碰撞追尾"},
                 {"305", "人员伤亡"},
                 {"306", "车辆故障"},
                 {"307", "超员超载"},
                 {"308", "其他事故"},
                 {"311", "交通灯故障"},
                 {"312", "道路标志、标线"},
                 {"313", "道路标牌"},
                 {"314", "交通诱导屏"}}};
    }
};
