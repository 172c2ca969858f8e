#pragma once
#include "ui/ZelRowObject.h"

// What a row move tells the list's owner: the row object that moved, and the one that stood at the
// destination row before the move (none when the row went past the end of its section).
struct ZelTableViewMoveRowParam {
    ZelRowObject fromObj;
    ZelRowObject toObj;
};
