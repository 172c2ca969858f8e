#pragma once
#include "model/EtyCCTV.h"
#include "model/EtyMyRoute.h"
#include "model/EtyRoad.h"
#include "platform/ui/scroll/ScrollViewDelegate.h"
#include "platform/ui/view/View.h"
#include "ui/ZelExpanderHelper.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class ActivityIndicatorView;
class Button;
class Image;
class ImageView;
class Label;
class ScrollView;
}  // namespace platform
class CustomImageView;
class PictureStrip;
class ZelTableView;

// The route camera picker. The user first ticks the roads to take cameras from; a strip then shows
// the snapshots of the current source one camera a page (all ticked roads, or one road from the panel
// that opens on the right; pulling the strip past an end moves to the next or previous road), and a
// tap on an empty numbered slot flies the current snapshot into it. A camera stands in one slot only.
// The strip holds views only for the pages near the one shown and fetches the snapshot of the page
// that comes to rest, so a source of any length costs what shows.
class CreateMyRouteCCTVView : public platform::View, private platform::ScrollViewDelegate {
public:
    static constexpr const char* kClassName = "CreateMyRouteCCTVView";
    static constexpr int kSlotCount = 8;
    static constexpr double kPanelWidth = 160;
    static constexpr double kPanelSeconds = 0.3;
    static constexpr double kFlightSeconds = 0.25;
    static constexpr double kSlotsTop = 289;  // where the slots' panel starts in the picker
    static constexpr double kTabLeftClosed = 278;
    static constexpr double kTabLeftOpen = 118;

    void awakeFromNib() override;
    void layoutSubviews() override;

    // Editing a route: its cameras go into their slots, each with its picture (by position).
    void setIsModify(bool modify) { isModify_ = modify; }
    bool isModify() const { return isModify_; }
    void setAttachMyRoute(std::shared_ptr<EtyMyRoute> route) { attachMyRoute_ = std::move(route); }
    const std::shared_ptr<EtyMyRoute>& attachMyRoute() const { return attachMyRoute_; }
    void setInitCustomImg(const std::vector<std::shared_ptr<const platform::Image>>& images);
    std::function<void()> selectMutiRoadsBlock;  // the user confirmed the roads

    // The chosen cameras: in the order they were placed, in slot order after reListIdArray, which
    // also numbers them by slot.
    const EtyCCTVList& getIdArray() const { return idArray; }
    void reListIdArray();

    // The road panel.
    void selectRoadClick();
    void expandRoadSelect();
    void unExpandRoadSelect();
    void swipeRight() { unExpandRoadSelect(); }

    // Sources and the strip.
    void changeRoad(std::shared_ptr<EtyRoad> road);
    void setRoads(EtyRoadList roads);
    EtyRoadList handleArray(const EtyRoadList& roads);
    void getData();
    void setCctvEtys(EtyCCTVList cameras);
    void fillData();
    void clearPre();
    void setSelectedIndex(int index);

    // The road chooser.
    void getMutiRoadDatas();
    void confiMutiRoadAction();

    // Slots.
    void slotTapped(CustomImageView& slot);
    void removeCameraOfSlot(CustomImageView& slot);
    bool checkIDIsExist(const std::optional<std::string>& cctvID) const;
    int checkIndexIDIsExist(const std::optional<std::string>& cctvID) const;
    void setCustomImageView(CustomImageView& slot, std::shared_ptr<const platform::Image> image,
                            const std::shared_ptr<EtyCCTV>& camera);

    // Views of the layout.
    std::shared_ptr<platform::View> backView;
    std::shared_ptr<platform::ScrollView> topScroll;
    std::shared_ptr<platform::Label> lbcctvName;
    std::shared_ptr<platform::View> slotsView;
    std::array<std::shared_ptr<CustomImageView>, kSlotCount> imgv;  // slots 1 to 8
    std::shared_ptr<platform::Label> slotsHint;
    std::shared_ptr<platform::View> tbRoadView;
    std::shared_ptr<platform::View> expanderContainer;
    std::shared_ptr<platform::ImageView> expanderImageV;
    std::shared_ptr<platform::View> tbChoosenRoadTBView;
    std::shared_ptr<platform::View> tbChoosenRoadTBContainerV;
    std::shared_ptr<platform::Button> btnChooseConfirmRoad;
    std::shared_ptr<platform::ActivityIndicatorView> actChooseMutiRoad;
    // Made in code.
    std::shared_ptr<ZelTableView> tbRoad;
    std::shared_ptr<ZelTableView> tbChooseMutiRoads;
    std::shared_ptr<platform::View> overlayView;
    std::shared_ptr<platform::ImageView> imageView;  // the picture in flight
    std::shared_ptr<PictureStrip> strip;             // the snapshots in topScroll

    // State.
    EtyRoadList totalChooseRoads;
    EtyRoadList chooselist;
    EtyRoadList attachRoadList;
    std::shared_ptr<EtyRoad> attachRoad;
    EtyCCTVList cctvEtys;
    int currentSelectedIndex = -1;
    std::shared_ptr<EtyCCTV> currentSelectedEty;
    EtyCCTVList idArray;
    std::unique_ptr<ZelExpanderHelper> roadPanel;  // the road panel's slide
    bool isExpanded() const { return roadPanel->currentExpandState(); }
    bool isAnimating = false;
    bool markScrolling = false;

private:
    void configerateUI();
    void configerateRoadList();
    void configerateChooser();
    void configerateCustomImageViewBlock(CustomImageView& slot);
    void toggleChosen(const std::shared_ptr<EtyRoad>& road);
    void flyIntoSlot(CustomImageView& slot);
    void askToRemove(CustomImageView& slot);
    void pulledPastAnEnd(double offsetX);
    std::optional<size_t> sourceIndex() const;
    void confiRoadPanel();

    void scrollViewWillBeginDragging(platform::ScrollView&) override { markScrolling = true; }
    void scrollViewDidScroll(platform::ScrollView&) override;
    void scrollViewDidEndDragging(platform::ScrollView&, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(platform::ScrollView&) override;
    void stripRested(const platform::ScrollView& scroll);

    std::shared_ptr<EtyMyRoute> attachMyRoute_;
    bool isModify_ = false;
    int sourceGeneration_ = 0;
};
