#pragma once

#include "ports/skinned_window.h"

#include <array>
#include <string_view>

// The program's windows as designed: what every front end builds before the
// saved position and the skin apply. Places are in twips, relative to the
// window for controls.
namespace brindlecot {

inline constexpr std::string_view kConsoleCaption = "Brindlecot";
inline constexpr TwipsRect kConsoleDesignBounds{0, 0, 3015, 630};
inline constexpr TwipsRect kCommandBoxDesignBounds{255, 120, 2340, 330};
// What a screen reader says of the command box, which has no label to read.
inline constexpr std::string_view kCommandBoxName = "Command";
inline constexpr std::string_view kCommandBoxDescription =
    "Type a line and press Enter to run it: a command such as !help, the name of one of your "
    "launches, # and a sum to work out, or a program, folder or document to open. Up and Down "
    "bring back the lines entered before.";

inline constexpr std::string_view kLogCaption = "Log";
inline constexpr TwipsRect kLogFirstSize{0, 0, 4110, 3525};

inline constexpr std::string_view kLaunchEditorCaption = "Edit Launch";
inline constexpr int kLaunchEditorWidth = 6225;
inline constexpr int kLaunchEditorHeight = 1575;
// The control places suit an 8-point sans serif as narrow as Windows' own.
inline constexpr double kLaunchEditorFontPoints = 8.0;

// The launch editor's controls, in tab order.
enum class EditorControl {
    NameLabel,
    NameBox,
    PathLabel,
    PathBox,
    BrowseButton,
    OkButton,
    CancelButton,
    RemoveButton,
};

// The default button is the one Enter presses when no other has the focus.
enum class ControlKind { Label, Box, Button, DefaultButton };

struct ControlDesign {
    EditorControl control;
    ControlKind kind;
    std::string_view caption; // "&" marks the access key; a label's moves to the next box
    TwipsRect place;
};

inline constexpr std::array<ControlDesign, 8> kLaunchEditorControls{{
    {EditorControl::NameLabel, ControlKind::Label, "Launch &Name:", {165, 180, 1080, 270}},
    {EditorControl::NameBox, ControlKind::Box, "", {1335, 165, 2325, 270}},
    {EditorControl::PathLabel, ControlKind::Label, "Launch &Path:", {165, 525, 1080, 210}},
    {EditorControl::PathBox, ControlKind::Box, "", {1335, 510, 4260, 270}},
    {EditorControl::BrowseButton, ControlKind::Button, "...", {5625, 495, 270, 300}},
    {EditorControl::OkButton, ControlKind::DefaultButton, "&OK", {4200, 1005, 870, 390}},
    {EditorControl::CancelButton, ControlKind::Button, "&Cancel", {5160, 1005, 870, 390}},
    {EditorControl::RemoveButton, ControlKind::Button, "&Remove", {165, 1080, 750, 345}},
}};

constexpr bool ControlsAreInTheirOwnOrder() {
    for (std::size_t i = 0; i < kLaunchEditorControls.size(); ++i) {
        if (static_cast<std::size_t>(kLaunchEditorControls[i].control) != i) {
            return false;
        }
    }
    return true;
}
static_assert(ControlsAreInTheirOwnOrder(), "a control's row is found by its enumerator");

constexpr const ControlDesign& DesignOf(EditorControl control) {
    return kLaunchEditorControls[static_cast<std::size_t>(control)];
}

// The browse button's caption says nothing to a screen reader: its name.
inline constexpr std::string_view kBrowseButtonName = "Browse";

} // namespace brindlecot
