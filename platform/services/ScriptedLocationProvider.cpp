/*
 * Passes scripted fixes, failures and permission changes, each with its delay, to the delivery
 * methods inherited from LocationProvider. Permission prompts come the other way: each is noted in
 * order and answered from the stored answer.
 */
#include "platform/services/ScriptedLocationProvider.h"

#include "platform/core/RunLoop.h"

namespace platform {

namespace {
constexpr double kFixAccuracyMetres = 10;
}

ScriptedLocationProvider::ScriptedLocationProvider(AuthorizationStatus status) : LocationProvider(status) {}

void ScriptedLocationProvider::pushLocations(std::vector<Location> locations, double delay) {
    deliverLocations(std::move(locations), delay);
}

void ScriptedLocationProvider::pushLocation(Coordinate2D coordinate, double delay) {
    // The stamp lies ahead by the delay: a fix pushed at second 100 with a delay of 5 carries
    // second 105.
    const Date arrival = RunLoop::main().currentDate().addingSeconds(delay);
    deliverLocations({{coordinate, kFixAccuracyMetres, arrival}}, delay);
}

void ScriptedLocationProvider::pushFailure(LocationError error, double delay) {
    deliverFailure(error, delay);
}

void ScriptedLocationProvider::pushAuthorizationStatus(AuthorizationStatus status, double delay) {
    deliverAuthorization(status, delay);
}

AuthorizationStatus ScriptedLocationProvider::answerToPrompt(AuthorizationKind kind) {
    prompts_.push_back(kind);
    return promptAnswer_;
}

}  // namespace platform
