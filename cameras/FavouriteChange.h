#pragma once
#include "api/ApiResults.h"

#include <functional>

namespace platform {
class View;
}

// Adding a camera or a sign to the user's favourites, or taking it out, as the favourite buttons do:
// a removal is asked first, the request runs under the black busy mask (which holds every touch, so one
// change runs at a time), and a toast tells how it ended.
namespace favouritechange {

// Shows the "取消收藏" sheet over the view; `remove` runs when the user confirms.
void askBeforeRemoving(platform::View& over, std::function<void()> remove);

// Sends an add (or a removal) with `send`; `succeeded` runs when the server has done it.
void sendUnderMask(bool add, const std::function<void(AckCallbacks)>& send, std::function<void()> succeeded);

}  // namespace favouritechange
