/*
 * Gathers raw INI file bytes, each paired with the lookups a reader is expected to answer.
 * IniCorpus returns a fresh list of IniCorpusFile entries. Each entry holds a name, the file's
 * exact bytes and its IniQuery lookups. The helper functions build bytes that would be awkward to
 * spell out by hand: UTF-16 text, repeated runs and quoted values of a chosen length.
 */
#pragma once

// INI files a user could write, with what ReadIni gives for some of their
// keys. The expected texts were taken from the platform's own profile
// reader; the Windows comparison test checks them against it again, and
// checks every other query of each file's names as well.

#include "base/utf16_decoder.h"

#include <string>
#include <string_view>
#include <vector>

namespace brindlecot::test {

// One lookup: the section and key exactly as a caller passes them, with blanks and case kept,
// since several queries test how the reader matches them.
struct IniQuery {
    std::string section;
    std::string key;
    // The text the reader should give. "ERROR" is expected both where the file has no such value
    // (text/width in skin_file) and where the value itself reads ERROR (error_word), so the two
    // cases give the same text.
    std::string expected;
};

// One corpus file, whose queries belong only to its bytes.
struct IniCorpusFile {
    std::string name;
    // Kept as bytes rather than text: entries carry byte-order marks, lone CRs, 0x1A bytes and
    // UTF-16 data that must reach the reader unchanged.
    std::string bytes;
    std::vector<IniQuery> queries;
};

// ASCII text as UTF-16 with its byte-order mark.
inline std::string Utf16Text(std::string_view ascii, ByteOrder order) {
    // Only the byte-order mark's two bytes depend on the order; every character after it is the
    // ASCII byte paired with a zero byte.
    const bool big = order == ByteOrder::kBigEndian;
    std::string bytes = big ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : ascii) {
        // Little-endian puts the character first, big-endian the zero first, so 'a' becomes
        // 'a','\0' or '\0','a'.
        bytes += big ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return bytes;
}

// A count of zero or less gives an empty string.
inline std::string Repeat(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// A quoted value of n characters between its quotes.
inline std::string Quoted(int n) {
    // Quoted(197) is 199 characters long, because the two quotes are counted on top of n.
    return '"' + std::string(static_cast<std::size_t>(n), 'q') + '"';
}

// Rebuilt on each call, so a caller may change its copy without affecting other callers.
inline std::vector<IniCorpusFile> IniCorpus() {
    const std::string x199(199, 'x');
    // 25 letters ten times make 250 characters. The expected text in value_lengths is the first
    // 199 of them, so the cut's position shows in which letters remain.
    const std::string alphabet250 = Repeat("abcdefghijklmnopqrstuvwxy", 10);
    const std::string long5000(5000, 'L');
    // Shared by both UTF-16 files, so their queries check the same content in each byte order. The
    // blanks around "q" are expected to be stripped along with the quotes.
    const std::string plain = "[S]\r\na=1\r\nb= \"q\" \r\n";
    // Read together, the expected texts fix several rules. Section and key names match regardless
    // of case. The first of repeated keys wins. A repeated section adds nothing (S/z stays ERROR).
    // Blanks and matched quotes are stripped, while text inside the quotes is kept. Values are cut
    // at 199 characters, or 198 when they were quoted, as q199 shows.
    return {
        {"alias_crlf",
         "[browse]\r\ncmd=go\r\nhelp=Opens the browser\r\n[log off]\r\ncmd=!bye\r\n"
         "[display]\r\nlaunch=control.exe desk.cpl,,1\r\n",
         {{"browse", "cmd", "go"},
          {"BROWSE", "Cmd", "go"},
          {"log off", "cmd", "!bye"},
          {"log  off", "cmd", "ERROR"},
          {"display", "launch", "control.exe desk.cpl,,1"},
          {"displayl", "launch", "ERROR"},
          {"browse", "help", "Opens the browser"}}},
        {"skin_file",
         "[skin]\r\nname = Blue Glass\r\nauthor=A. Person\r\n\r\n[background]\r\n"
         "image=back.bmp\r\ncollapsed = \"small back.bmp\"\r\n\r\n[text]\r\nleft=12\r\n"
         "top = 8\r\nfont=Tahoma\r\ncolor=&H00FFFFFF\r\n",
         {{"skin", "name", "Blue Glass"},
          {"background", "collapsed", "small back.bmp"},
          {"Background", "image", "back.bmp"},
          {"text", "top", "8"},
          {"text", "color", "&H00FFFFFF"},
          {"text", "width", "ERROR"}}},
        {"comment_lines",
         "; a comment\n# another\n[S]\n; c=commented\n;c=x\n#h=hash\nk=v\n",
         {{"S", "c", "ERROR"},
          {"S", ";c", "x"},
          {"S", "; c", "commented"},
          {"S", "#h", "hash"},
          {"", "; a comment", "ERROR"},
          {"S", "k", "v"}}},
        {"repeated_names",
         "[S]\na=1\nA=2\na=3\n[T]\nb=1\n[S]\na=4\nz=9\n[s]\ny=8\n",
         {{"S", "a", "1"},
          {"s", "A", "1"},
          {"S", "z", "ERROR"},
          {"S", "y", "ERROR"},
          {"T", "b", "1"}}},
        {"keys_before_sections",
         "k0=before\n=top\n[S]\na=1\n",
         {{"", "k0", "before"},
          {" ", "k0", "before"},
          {"", "", "top"},
          {"", "a", "ERROR"},
          {"S", "k0", "ERROR"}}},
        {"empty_header_late",
         "[S]\nx=1\n[]\na=1\n[ ]\nb=2\n",
         {{"", "a", "ERROR"}, {"", "b", "ERROR"}, {"S", "x", "1"}}},
        {"empty_header_first", "[]\na=1\n[S]\nx=1\n", {{"", "a", "ERROR"}, {"S", "x", "1"}}},
        {"lone_cr", "[S]\ra=1\rb=2\r[T]\rc=3", {{"S", "a", "1"}, {"S", "b", "2"}, {"T", "c", "3"}}},
        {"mixed_line_ends",
         "[S]\r\r\na=1\r\n\rb=2\n\r\nc=3\n\n\n",
         {{"S", "a", "1"}, {"S", "b", "2"}, {"S", "c", "3"}}},
        {"no_final_line_break", "[S]\na=last", {{"S", "a", "last"}}},
        {"utf8_mark", "\xEF\xBB\xBFk=1\n[S]\na=1\n", {{"", "k", "1"}, {"S", "a", "1"}}},
        {"utf8_mark_then_blanks", "\xEF\xBB\xBF  [S]\na=1\n", {{"S", "a", "1"}}},
        {"half_utf8_mark", "\xEF\xBB[S]\na=1\n", {{"S", "a", "ERROR"}, {"", "a", "1"}}},
        {"utf8_mark_twice", "\xEF\xBB\xBF\xEF\xBB\xBF[S]\na=1\n", {{"S", "a", "ERROR"}}},
        {"utf16_little_endian",
         Utf16Text(plain, ByteOrder::kLittleEndian),
         {{"S", "a", "1"}, {"S", "b", "q"}}},
        {"utf16_big_endian",
         Utf16Text(plain, ByteOrder::kBigEndian),
         {{"S", "a", "1"}, {"s", "B", "q"}}},
        {"utf8_names_without_mark",
         "[\xC3\x89t\xC3\xA9]\n\xC3\x84=\xC3\xA9t\xC3\xA9\n",
         {{"\xC3\x89t\xC3\xA9", "\xC3\x84", "\xC3\xA9t\xC3\xA9"},
          {"\xC3\xA9T\xC3\x89", "\xC3\xA4", "ERROR"}}},
        {"blanks",
         "  [T]  \nb = spaced value  \n\tt\t=\ttabbed\t\n\v\fv\f=\x1a"
         "form\x1a\n  a b  =  c d  \nnb\xC2\xA0=kept\xC2\xA0\nz=x\x1ay\n",
         {{"T", "b", "spaced value"},
          {"\tT ", " b\t", "spaced value"},
          {"T", "t", "tabbed"},
          {"T", "v", "form"},
          {"T", "a b", "c d"},
          {"T", "a  b", "ERROR"},
          {"T", "nb\xC2\xA0", "kept\xC2\xA0"},
          {"T", "nb", "ERROR"},
          {"T", "z", "x\x1ay"}}},
        {"section_brackets",
         "[ dun ]\nd=1\n[a]b]c\nx=1\n[[W]]\ny=2\n[T]x\nt=1\n[U] ; note\nu=1\n"
         "[a=b]\nq=1\n[V\nv=1\n[\n[=5\n",
         {{"dun", "d", "1"},
          {" dun ", "d", "1"},
          {"a]b", "x", "1"},
          {"a", "x", "ERROR"},
          {"[W]", "y", "2"},
          {"T", "t", "1"},
          {"U", "u", "1"},
          {"a=b", "q", "1"},
          {"a=b", "v", "1"},
          {"a=b", "[V", "ERROR"},
          {"a=b", "[", "ERROR"}}},
        {"lines_without_values",
         "[S]\nnoeq\nnoeq=5\ne=\ne=6\nsp=  \nsp=7\nd=1\nd=2\n==x\nv=a=b\n\n \t \n",
         {{"S", "noeq", "ERROR"},
          {"S", "e", "ERROR"},
          {"S", "sp", "ERROR"},
          {"S", "d", "1"},
          {"S", "", "=x"},
          {"S", "v", "a=b"}}},
        {"empty_key_after_blank_lines", "[S]\n\n \t \n=v\n", {{"S", "", "v"}, {"S", " ", "v"}}},
        {"quotes",
         "[Q]\na=\"quoted\"\nb='single'\nc=\"unbal\nd=\"a\"b\"\ne=\"\"x\"\"\nf= \"  in  \" \n"
         "g=\"\nh=\"\"\ni=''\nj=\"x'\nk='x\"\nl=\" \"\nm=\"   \"\nn=\"x\" \"y\"\no='\n"
         "p=\t\"\tx\t\"\t\n",
         {{"Q", "a", "quoted"},
          {"Q", "b", "single"},
          {"Q", "c", "\"unbal"},
          {"Q", "d", "a\"b"},
          {"Q", "e", "\"x\""},
          {"Q", "f", "in  "},
          {"Q", "g", "\""},
          {"Q", "h", "ERROR"},
          {"Q", "i", "ERROR"},
          {"Q", "j", "\"x'"},
          {"Q", "k", "'x\""},
          {"Q", "l", ""},
          {"Q", "m", ""},
          {"Q", "n", "x\" \"y"},
          {"Q", "o", "'"},
          {"Q", "p", "\tx\t"}}},
        {"error_word",
         "[S]\na=ERROR\nb=error\nc=\"ERROR\"\nd= ERROR \n",
         {{"S", "a", "ERROR"}, {"S", "b", "error"}, {"S", "c", "ERROR"}, {"S", "d", "ERROR"}}},
        {"value_lengths",
         "[L]\nu198=" + std::string(198, 'u') + "\nu199=" + x199 + "\nu250=" + alphabet250 +
             "\nq197=" + Quoted(197) + "\nq198=" + Quoted(198) + "\nq199=" + Quoted(199) +
             "\nq200=" + Quoted(200) + "\nq250=  " + Quoted(250) + "  \nlead=\"  " +
             std::string(300, 'y') + "\"\ncut_at_blank=" + std::string(198, 'b') + "  tail\n",
         {{"L", "u198", std::string(198, 'u')},
          {"L", "u199", x199},
          {"L", "u250", alphabet250.substr(0, 199)},
          {"L", "q197", std::string(197, 'q')},
          {"L", "q198", std::string(198, 'q')},
          {"L", "q199", std::string(198, 'q')},
          {"L", "q200", std::string(199, 'q')},
          {"L", "q250", std::string(199, 'q')},
          {"L", "lead", std::string(197, 'y')},
          {"L", "cut_at_blank", std::string(198, 'b') + " "}}},
        {"long_lines",
         "[S]\na=" + long5000 + "\nb=2\n" + long5000 + "=v\n[" + long5000 + "]\nc=3\n",
         {{"S", "a", std::string(199, 'L')},
          {"S", "b", "2"},
          {"S", long5000, "v"},
          {long5000, "c", "3"}}},
        {"ctrl_z_around",
         "[S]\na=3\x1a\nc=\x1a\n\x1a"
         "d=1\n",
         {{"S", "a", "3"}, {"S", "c", "ERROR"}, {"S", "d", "1"}}},
        {"empty_file", "", {{"", "", "ERROR"}, {"S", "a", "ERROR"}}},
    };
}

} // namespace brindlecot::test
