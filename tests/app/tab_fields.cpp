/*
 * Splits a line at every tab, so n tabs give n+1 fields and an empty line one empty field, and
 * undoes each field's escapes.
 */
#include "app/tab_fields.h"

namespace brindlecot::test {
namespace {

std::string Unescaped(std::string_view field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A lone backslash at the field's end is kept; otherwise the next character is kept, with
        // t and n turned into tab and newline.
        if (field[i] != '\\' || i + 1 == field.size()) {
            text.push_back(field[i]);
            continue;
        }
        const char next = field[++i];
        text.push_back(next == 't' ? '\t' : next == 'n' ? '\n' : next);
    }
    return text;
}

} // namespace

std::vector<std::string> TabFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string_view::npos;
         tab = line.find('\t', start)) {
        fields.push_back(Unescaped(line.substr(start, tab - start)));
        start = tab + 1;
    }
    fields.push_back(Unescaped(line.substr(start)));
    return fields;
}

} // namespace brindlecot::test
