#pragma once
#include "platform/core/Json.h"
#include "platform/ui/controls/TextFieldDelegate.h"
#include "ui/CommonView.h"
#include "ui/SendingGuard.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Button;
class ImageView;
class TextField;
}  // namespace platform
class ZelTextField;

// "违停拖车查询": plate type and province from two choosers, the rest of the plate and a captcha typed;
// the query goes to the tow service, and a found record opens its detail.
class ItemIllParkTrailSearchView : public CommonView, private platform::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "ItemIllParkTrailSearchView";
    static constexpr int kPlateLength = 6;

    static std::shared_ptr<ItemIllParkTrailSearchView> initView();

    void initUIAndEvent();
    void selectCarTypeAction();
    void selectCarNumHeadAction();
    void refreshUI();
    // A new captcha picture; a failed fetch keeps the one shown.
    void getCaptureImage();
    void commitAction();

    // The plate-type code of a title, "" for any other text; the first title of a code, "" for none.
    static std::string convertCodeByType(const std::string& type);
    static std::string convertTypeByCode(const platform::Json& code);
    // The 28 plate-type titles in chooser order; the city's own province first, then the others.
    static std::vector<std::string> plateTypeTitles();
    static std::vector<std::string> provinceAbbreviations();

    const std::string& getCurrentSelectedType() const { return currentSelectedType; }
    const std::string& getCurrentSelectedCarHead() const { return currentSelectedCarHead; }

    std::shared_ptr<platform::View> tfCarTypeView;
    std::shared_ptr<platform::TextField> tfCarType;
    std::shared_ptr<platform::View> tfCarNumHeadView;
    std::shared_ptr<platform::TextField> tfCarNumHead;
    std::shared_ptr<platform::View> tfCarNumView;
    std::shared_ptr<ZelTextField> tfCarNum;
    std::shared_ptr<platform::View> tfYanZhengView;
    std::shared_ptr<platform::TextField> tfYanZheng;
    std::shared_ptr<platform::ImageView> imgVYanZheng;
    std::shared_ptr<platform::Button> btnSearch;

    std::vector<std::string> listCarType;
    std::vector<std::string> listCarHead;
    std::string currentSelectedType;
    std::string currentSelectedCarHead;

private:
    using Choice = std::string ItemIllParkTrailSearchView::*;
    void choose(const std::vector<std::string>& list, Choice choice, const std::string& title);
    void showAnswer(const platform::Json& answer);
    // Return in the captcha field queries, as the button does.
    bool textFieldShouldReturn(platform::TextField&) override;

    SendingGuard sending_;
};
