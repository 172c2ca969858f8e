/*
 * Holds the shared model instance, the delayed reset of the navigation guard and the locked
 * position.
 */
#include "model/EtyModal.h"

#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"

namespace {

std::mutex& sharedModalMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unique_ptr<EtyModal>& sharedModalStorage() {
    static std::unique_ptr<EtyModal> modal;
    return modal;
}

constexpr double kNavigationGuardSeconds = 0.5;

}  // namespace

EtyModal& EtyModal::sharedModal() {
    // The lock covers finding or creating the model, not the caller's later use of the reference.
    std::lock_guard lock(sharedModalMutex());
    auto& modal = sharedModalStorage();
    if (!modal) modal = std::make_unique<EtyModal>();
    return *modal;
}

void EtyModal::resetSharedModalForNewRun() {
    std::lock_guard lock(sharedModalMutex());
    auto& modal = sharedModalStorage();
    // The pending reset captures a raw pointer to the old model, so it is cancelled before the
    // next line destroys that model.
    if (modal) platform::RunLoop::main().cancelPerformsOfTarget(modal.get());
    modal = std::make_unique<EtyModal>();
}

std::optional<std::string> EtyModal::getTotalDeviceID() {
    return platform::UserDefaults::standard().stringForKey("totaldeviceid");
}

void EtyModal::confiPushing() {
    EtyModal& modal = sharedModal();
    modal.markIsPushing = true;
    modal.prePush();
}

void EtyModal::prePush() {
    // Equal keys let a later push cancel the earlier reset: pushes at 0 s and 0.3 s lower the flag
    // once, at 0.8 s.
    const platform::DelayKey reset{this, "prePushAction", ""};
    auto& loop = platform::RunLoop::main();
    loop.cancelPerform(reset);
    loop.performAfterDelay(reset, kNavigationGuardSeconds, [this] { prePushAction(); });
}

platform::Coordinate2D EtyModal::currentCoor() const {
    std::lock_guard lock(coordinateMutex_);
    return currentCoor_;
}

void EtyModal::setCurrentCoor(platform::Coordinate2D coordinate) {
    std::lock_guard lock(coordinateMutex_);
    currentCoor_ = coordinate;
}
