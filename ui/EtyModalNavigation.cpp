// The application model's navigation shortcuts. The screens live in the subsystems above this one, so
// each shortcut opens its screen by class name through the screen registry, where every screen says
// how it is opened; a screen that is not part of this build yet answers with a toast.
#include "model/EtyModal.h"
#include "ui/ScreenRegistry.h"
#include "ui/ZelHudView.h"

namespace {

void openScreen(const char* className) {
    if (!ScreenRegistry::shared().open(className)) ZelHudView::showWithStatus("即将开放");
}

}  // namespace

void EtyModal::naviToFunctionDeclaration() {
    openScreen("ItemFunctionDeclarationView");
}
void EtyModal::naviToAnnouncement() {
    openScreen("ItemAnnouncementView");
}
void EtyModal::naviToFeedback() {
    openScreen("ItemFeedBackView");
}
void EtyModal::naviToHelp() {
    openScreen("ItemHelpView");
}
void EtyModal::naviToAbout() {
    openScreen("ItemAboutView");
}
void EtyModal::naviToTerm() {
    openScreen("TermViewController");
}
void EtyModal::naviToLogin() {
    openScreen("ItemLoginView");
}
// The diagram menu's opener checks the local diagram data first and starts their loading when they
// are incomplete.
void EtyModal::naviToSimPic() {
    openScreen("ItemSimPicNewController");
}
void EtyModal::naviToCCTV() {
    openScreen("ItemCCTVView");
}
void EtyModal::naviToVMS() {
    openScreen("ItemVMSView");
}
