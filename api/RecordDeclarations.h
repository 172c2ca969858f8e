#pragma once

// The records the data operations take and return, declared for the headers that only name them.
class EtyAd;
class EtyBanShiDaDui;
class EtyBanShiJJTC;
class EtyBanShiKuaiPei;
class EtyBanShiZhongDui;
class EtyBianmin;
class EtyCCTV;
class EtyEvent;
class EtyGlobalVersonData;
class EtyLocalRenderLink;
class EtyLocalRenderSimPic;
class EtyMyRoute;
class EtyNews;
class EtyRamp;
class EtyRegion;
class EtyReportNew;
class EtyRoad;
class EtyServiceSimPic;
class EtySimPicRoadRelation;
class EtySimplyPic;
class EtyTraffOrder;
class EtyTrafficEyes;
class EtyUser;
class EtyUserReport;
class EtyVMS;
class EtyVMSRoad;
class EtyVerson;
class EtyVideo;
class EtyWeather;
class EventReportNearbyEty;
namespace platform {
class Image;
}
