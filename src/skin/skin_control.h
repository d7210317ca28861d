#pragma once

#include "ports/picture.h"

namespace brindlecot {

enum class SkinLoad { Loaded, Abandoned };

// Where the console goes once a skin has sized it: where it is, or, at
// start-up, wholly onto a screen (a saved place may lie on a screen since
// unplugged).
enum class Placement { AsItIs, OnScreen };

// What the console asks of its skin: load one, describe it, collapse and
// restore.
class SkinControl {
public:
    virtual ~SkinControl() = default;

    // Loads the remembered skin, or asks the user for one. Abandoned: the
    // user gave up choosing and the console has been closed.
    virtual SkinLoad InitSkin(Placement placement) = 0;
    // Shows the skin's name, author, addresses and description.
    virtual void aboutSkin() = 0;
    // true collapses the console to its hidden look, false restores it.
    virtual void setHide(bool bHide) = 0;
    // The collapsed look's picture (none until a skin names one).
    virtual PictureRef HiddenPicture() const = 0;
};

} // namespace brindlecot
