/*
 * Reads the keyboard's visibility afresh at each call and keeps no state.
 */
#include "ui/KeyboardRoom.h"

#include "platform/ui/text/Keyboard.h"

float formTopForEditing(float liftedTop) {
    return platform::Keyboard::shared().isVisible() ? liftedTop : 0;
}
