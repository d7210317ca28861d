#pragma once

namespace brindlecot {

// What the console asks of its skin: load one, describe it, collapse and
// restore.
class SkinControl {
public:
    virtual ~SkinControl() = default;

    // Loads the remembered skin, or asks the user for one.
    virtual void InitSkin() = 0;
    // Shows the skin's name, author, addresses and description.
    virtual void aboutSkin() = 0;
    // true collapses the console to its hidden look, false restores it.
    virtual void setHide(bool bHide) = 0;
};

} // namespace brindlecot
