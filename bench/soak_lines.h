#pragma once

// Which kind of line a soak run types at each step, shared by the drivers of
// both programs so that their figures compare. Most lines are expressions;
// each other kind comes once in twenty lines, the log window once more when
// the log is on. --only KIND types one kind at every step, to tell which
// kind a growth comes from.

#include <array>
#include <optional>
#include <string_view>

namespace brindlecot::soak {

enum class LineKind { Expression, Completion, Recall, Launch, Collapse, LaunchEditor, Skin, Log };

enum class Logging { Off, On };

// A long run prints its memory every so many lines after the warm-up, to
// show whether it climbs steadily or settles.
inline constexpr long kProgressLines = 500;

struct LineKindName {
    LineKind kind;
    std::string_view name;
};

inline constexpr std::array<LineKindName, 8> kLineKindNames{{
    {LineKind::Expression, "expression"},
    {LineKind::Completion, "completion"},
    {LineKind::Recall, "recall"},
    {LineKind::Launch, "launch"},
    {LineKind::Collapse, "collapse"},
    {LineKind::LaunchEditor, "editor"},
    {LineKind::Skin, "skin"},
    {LineKind::Log, "log"},
}};

inline std::optional<LineKind> LineKindNamed(std::string_view name) {
    for (const LineKindName& entry : kLineKindNames) {
        if (entry.name == name) {
            return entry.kind;
        }
    }
    return std::nullopt;
}

// The first two lines are expressions, so that there are lines to recall.
inline LineKind KindOfLine(long number, Logging logging, std::optional<LineKind> only) {
    if (only) {
        return number < 2 ? LineKind::Expression : *only;
    }
    switch (number % 20) {
    case 3:
    case 13:
        return LineKind::Completion;
    case 5:
        return LineKind::Recall;
    case 7:
        return LineKind::Launch;
    case 9:
        return LineKind::Collapse;
    case 11:
        return LineKind::LaunchEditor;
    case 15:
        return LineKind::Skin;
    case 17:
        return LineKind::Log;
    case 19:
        return logging == Logging::On ? LineKind::Log : LineKind::Expression;
    default:
        return LineKind::Expression;
    }
}

// The two command words whose completions are taken back, in turns of ten
// lines.
inline std::string_view CompletionStart(long number) {
    return (number / 10) % 2 == 0 ? "!hi" : "!so";
}

} // namespace brindlecot::soak
