/*
 * Scans INI bytes that arrive piece by piece for one key. The first bytes wait in head_ until
 * DecideEncoding can tell whether a byte-order mark leads. After that, PushDecoded passes bytes
 * through unchanged, or through the UTF-16 decoder, to PushText, which cuts them into lines for
 * TakeLine. TakeLine tracks whether the wanted section is open and sets done_ and value_; Finish
 * must come last, to decide the encoding of a very short file, flush the decoder and take a last
 * line that has no line break.
 */
#include "base/ini_scanner.h"

#include "base/ini_line.h"

namespace brindlecot {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

std::size_t FindLineBreak(std::string_view text) {
    const char* const end = text.data() + text.size();
    for (const char* c = text.data(); c != end; ++c) {
        // CR and LF each end a line, so CR LF gives a line followed by an empty one, which parses
        // as blank.
        if (*c == '\n' || *c == '\r') {
            return static_cast<std::size_t>(c - text.data());
        }
    }
    return std::string_view::npos;
}

// For example, a head whose two bytes match the first two of the three-byte UTF-8 mark still waits
// for its third byte.
bool CouldStillBecome(std::string_view head, std::string_view mark) {
    return head.size() < mark.size() && mark.starts_with(head);
}

} // namespace

IniScanner::IniScanner(std::string_view section, std::string_view key)
    : section_(TrimIniBlanks(section)), key_(TrimIniBlanks(key)), inSection_(section_.empty()) {}

bool IniScanner::Push(std::string_view bytes) {
    // Bytes enter head_ one at a time, so the encoding is decided as soon as the head allows and
    // the rest of the piece goes straight on.
    while (encoding_ == Encoding::kUnknown && !bytes.empty()) {
        head_.push_back(bytes.front());
        bytes.remove_prefix(1);
        if (!DecideEncoding(Input::kMore)) {
            return false;
        }
    }
    // While the encoding is still unknown, every byte is in head_, so the answer is to ask for
    // more.
    return encoding_ == Encoding::kUnknown || PushDecoded(bytes);
}

void IniScanner::Finish() {
    // Finish also returns when the answer was already known; a head still undecided at the end is
    // settled with kEnded.
    if (done_ || (encoding_ == Encoding::kUnknown && !DecideEncoding(Input::kEnded))) {
        return;
    }
    // The decoder's leftover output goes through as text before the last line is taken.
    if (utf16_) {
        decoded_.clear();
        utf16_->Finish(decoded_);
        if (!PushText(decoded_)) {
            return;
        }
    }
    TakeLine(partialLine_);
    partialLine_.clear();
}

// Chooses the encoding once the head shows it, then pushes the head's bytes
// behind the mark. Returns false once the answer is known.
bool IniScanner::DecideEncoding(Input input) {
    std::string_view head = head_;
    if (head.starts_with(kUtf16LeMark) || head.starts_with(kUtf16BeMark)) {
        utf16_.emplace(head.starts_with(kUtf16LeMark) ? ByteOrder::kLittleEndian
                                                      : ByteOrder::kBigEndian);
        encoding_ = Encoding::kUtf16;
        // Both UTF-16 marks are two bytes long, so the little-endian size fits either one.
        head.remove_prefix(kUtf16LeMark.size());
    } else if (head.starts_with(kUtf8Mark)) {
        encoding_ = Encoding::kBytes;
        head.remove_prefix(kUtf8Mark.size());
    } else if (input == Input::kMore &&
               (CouldStillBecome(head, kUtf8Mark) || CouldStillBecome(head, kUtf16LeMark) ||
                CouldStillBecome(head, kUtf16BeMark))) {
        return true;
    } else {
        encoding_ = Encoding::kBytes;
    }
    // head is a view into head_, so its bytes are copied before head_ is cleared.
    const std::string rest(head);
    head_.clear();
    return PushDecoded(rest);
}

bool IniScanner::PushDecoded(std::string_view bytes) {
    if (!utf16_) {
        return PushText(bytes);
    }
    decoded_.clear();
    utf16_->Decode(bytes, decoded_);
    return PushText(decoded_);
}

bool IniScanner::PushText(std::string_view text) {
    while (!done_) {
        const auto end = FindLineBreak(text);
        if (end == std::string_view::npos) {
            partialLine_.append(text);
            return true;
        }
        if (partialLine_.empty()) {
            TakeLine(text.substr(0, end));
        } else {
            partialLine_.append(text.substr(0, end));
            TakeLine(partialLine_);
            partialLine_.clear();
        }
        // Only one break character is skipped, so the LF of a CR LF pair starts the next, empty
        // line.
        text.remove_prefix(end + 1);
    }
    return false;
}

void IniScanner::TakeLine(std::string_view line) {
    const IniLine parsed = ParseIniLine(line);
    switch (parsed.kind) {
    case IniLine::Kind::kBlank:
        break;
    case IniLine::Kind::kSection:
        // The first section of the name has ended: the key is not in it.
        done_ = inSection_;
        inSection_ = SameIniName(parsed.name, section_);
        break;
    case IniLine::Kind::kKey:
        if (inSection_ && SameIniName(parsed.name, key_)) {
            // A key line without '=' still ends the search, but leaves value_ empty.
            if (parsed.value) {
                value_.emplace(*parsed.value);
            }
            done_ = true;
        }
        break;
    }
}

} // namespace brindlecot
