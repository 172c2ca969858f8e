#pragma once

// The favourites button of the sign screens.
namespace favouritesigns {

// Opens the favourite signs, or says that there are none.
void openFavourites();

}  // namespace favouritesigns
