#pragma once

#include "ports/skinned_window.h"
#include "ports/text_box.h"

namespace brindlecot {

// The window the editor is shown over and stays in front of.
enum class EditorOwner { Console, Menu };

enum class RemoveButton { Disabled, Enabled };

// The launch editor dialog as the core sees it: a skinned window with a name
// box, a path box and a Remove button. Its buttons, background presses and
// pointer moves are forwarded to the LaunchEditor.
class LaunchEditorView : public SkinnedWindow {
public:
    virtual TextBox& NameBox() = 0;
    virtual TextBox& PathBox() = 0;
    virtual void SetRemoveButton(RemoveButton state) = 0;
    // Shows the dialog modally, centred over its owner, with the focus in the
    // name box; returns when it has been closed.
    virtual void ShowModal(EditorOwner owner) = 0;
    virtual void Close() = 0;
};

} // namespace brindlecot
