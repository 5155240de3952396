#include "pc/charset.h"

#include <iconv.h>
#include <langinfo.h>

#include <cctype>
#include <cstring>

#include "pc/cp437.h"

namespace pc {

// Lines, corners, tees and crosses become the single-line ones of the
// VT100 set, double or not; shades its checkerboard, the full block its
// block.  The ASCII stand-ins draw boxes with + - = |, shades and blocks
// with #, arrows with < > ^ v, and letters without their accents.
// clang-format off
const std::array<Cp437StandIn, 256> cp437_stand_in = {{
    // 00-07: NUL ☺ ☻ ♥ ♦ ♣ ♠ •
    {' ', 0}, {'o', 0}, {'o', 0}, {'*', 0}, {'*', 0}, {'*', 0}, {'*', 0}, {'*', 0},
    // 08-0F: ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼
    {'#', 0}, {'o', 0}, {'#', 0}, {'*', 0}, {'*', 0}, {'*', 0}, {'*', 0}, {'*', 0},
    // 10-17: ► ◄ ↕ ‼ ¶ § ▬ ↨
    {'>', 0}, {'<', 0}, {'|', 0}, {'!', 0}, {'P', 0}, {'S', 0}, {'-', 0}, {'|', 0},
    // 18-1F: ↑ ↓ → ← ∟ ↔ ▲ ▼
    {'^', 0}, {'v', 0}, {'>', 0}, {'<', 0}, {'L', 0}, {'-', 0}, {'^', 0}, {'v', 0},
    // 20-7E: ASCII stands for itself
    {' ', 0}, {'!', 0}, {'"', 0}, {'#', 0}, {'$', 0}, {'%', 0}, {'&', 0}, {'\'', 0},
    {'(', 0}, {')', 0}, {'*', 0}, {'+', 0}, {',', 0}, {'-', 0}, {'.', 0}, {'/', 0},
    {'0', 0}, {'1', 0}, {'2', 0}, {'3', 0}, {'4', 0}, {'5', 0}, {'6', 0}, {'7', 0},
    {'8', 0}, {'9', 0}, {':', 0}, {';', 0}, {'<', 0}, {'=', 0}, {'>', 0}, {'?', 0},
    {'@', 0}, {'A', 0}, {'B', 0}, {'C', 0}, {'D', 0}, {'E', 0}, {'F', 0}, {'G', 0},
    {'H', 0}, {'I', 0}, {'J', 0}, {'K', 0}, {'L', 0}, {'M', 0}, {'N', 0}, {'O', 0},
    {'P', 0}, {'Q', 0}, {'R', 0}, {'S', 0}, {'T', 0}, {'U', 0}, {'V', 0}, {'W', 0},
    {'X', 0}, {'Y', 0}, {'Z', 0}, {'[', 0}, {'\\', 0}, {']', 0}, {'^', 0}, {'_', 0},
    {'`', 0}, {'a', 0}, {'b', 0}, {'c', 0}, {'d', 0}, {'e', 0}, {'f', 0}, {'g', 0},
    {'h', 0}, {'i', 0}, {'j', 0}, {'k', 0}, {'l', 0}, {'m', 0}, {'n', 0}, {'o', 0},
    {'p', 0}, {'q', 0}, {'r', 0}, {'s', 0}, {'t', 0}, {'u', 0}, {'v', 0}, {'w', 0},
    // 78-7F: x y z { | } ~ ⌂
    {'x', 0}, {'y', 0}, {'z', 0}, {'{', 0}, {'|', 0}, {'}', 0}, {'~', 0}, {'^', 0},
    // 80-87: Ç ü é â ä à å ç
    {'C', 0}, {'u', 0}, {'e', 0}, {'a', 0}, {'a', 0}, {'a', 0}, {'a', 0}, {'c', 0},
    // 88-8F: ê ë è ï î ì Ä Å
    {'e', 0}, {'e', 0}, {'e', 0}, {'i', 0}, {'i', 0}, {'i', 0}, {'A', 0}, {'A', 0},
    // 90-97: É æ Æ ô ö ò û ù
    {'E', 0}, {'a', 0}, {'A', 0}, {'o', 0}, {'o', 0}, {'o', 0}, {'u', 0}, {'u', 0},
    // 98-9F: ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    {'y', 0}, {'O', 0}, {'U', 0}, {'c', 0}, {'L', 0}, {'Y', 0}, {'P', 0}, {'f', 0},
    // A0-A7: á í ó ú ñ Ñ ª º
    {'a', 0}, {'i', 0}, {'o', 0}, {'u', 0}, {'n', 0}, {'N', 0}, {'a', 0}, {'o', 0},
    // A8-AF: ¿ ⌐ ¬ ½ ¼ ¡ « »
    {'?', 0}, {'-', 0}, {'-', 0}, {'%', 0}, {'%', 0}, {'!', 0}, {'<', 0}, {'>', 0},
    // B0-B7: ░ ▒ ▓ │ ┤ ╡ ╢ ╖
    {'#', 'a'}, {'#', 'a'}, {'#', 'a'}, {'|', 'x'}, {'+', 'u'}, {'+', 'u'}, {'+', 'u'}, {'+', 'k'},
    // B8-BF: ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    {'+', 'k'}, {'+', 'u'}, {'|', 'x'}, {'+', 'k'}, {'+', 'j'}, {'+', 'j'}, {'+', 'j'}, {'+', 'k'},
    // C0-C7: └ ┴ ┬ ├ ─ ┼ ╞ ╟
    {'+', 'm'}, {'+', 'v'}, {'+', 'w'}, {'+', 't'}, {'-', 'q'}, {'+', 'n'}, {'+', 't'}, {'+', 't'},
    // C8-CF: ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    {'+', 'm'}, {'+', 'l'}, {'+', 'v'}, {'+', 'w'}, {'+', 't'}, {'=', 'q'}, {'+', 'n'}, {'+', 'v'},
    // D0-D7: ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫
    {'+', 'v'}, {'+', 'w'}, {'+', 'w'}, {'+', 'm'}, {'+', 'm'}, {'+', 'l'}, {'+', 'l'}, {'+', 'n'},
    // D8-DF: ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    {'+', 'n'}, {'+', 'j'}, {'+', 'l'}, {'#', '0'}, {'_', 0}, {'|', 0}, {'|', 0}, {'-', 0},
    // E0-E7: α ß Γ π Σ σ µ τ
    {'a', 0}, {'B', 0}, {'G', 0}, {'p', 0}, {'S', 0}, {'s', 0}, {'u', 0}, {'t', 0},
    // E8-EF: Φ Θ Ω δ ∞ φ ε ∩
    {'F', 0}, {'O', 0}, {'O', 0}, {'d', 0}, {'8', 0}, {'f', 0}, {'e', 0}, {'n', 0},
    // F0-F7: ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈
    {'=', 0}, {'+', 0}, {'>', 0}, {'<', 0}, {'(', 0}, {')', 0}, {'/', 0}, {'~', 0},
    // F8-FF: ° ∙ · √ ⁿ ² ■ no-break space
    {'o', 0}, {'.', 0}, {'.', 0}, {'V', 0}, {'n', 0}, {'2', 0}, {'#', 0}, {' ', 0},
}};
// clang-format on

bool codeset_is_utf8(std::string_view codeset) {
    std::string name;
    for (char c : codeset)
        if (c != '-' && c != '_')
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name == "utf8";
}

std::string locale_codeset() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset ? codeset : "";
}

std::array<std::string, 256> cp437_in_codeset(const std::string& codeset) {
    std::array<std::string, 256> table;
    for (int code = 0; code < 256; ++code) table[code] = std::string(1, cp437_stand_in[code].ascii);
    if (codeset_is_utf8(codeset)) {
        for (int code = 0; code < 256; ++code) {
            table[code].clear();
            append_utf8(table[code], cp437_to_unicode[code]);
        }
        return table;
    }
    iconv_t cd = iconv_open(codeset.c_str(), "UTF-32LE");
    if (cd == reinterpret_cast<iconv_t>(-1)) return table;  // unknown: ASCII is safe
    for (int code = 0; code < 256; ++code) {
        char32_t cp = cp437_to_unicode[code];
        if (cp < 0x80) continue;  // ASCII, which every character set has
        char in[4] = {static_cast<char>(cp & 0xFF), static_cast<char>((cp >> 8) & 0xFF),
                      static_cast<char>((cp >> 16) & 0xFF), static_cast<char>(cp >> 24)};
        char out[16];
        char* in_p = in;
        char* out_p = out;
        size_t in_left = sizeof in, out_left = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &in_p, &in_left, &out_p, &out_left) == static_cast<size_t>(-1)) continue;
        // A shift back to the initial state, for the stateful character sets.
        if (iconv(cd, nullptr, nullptr, &out_p, &out_left) == static_cast<size_t>(-1)) continue;
        std::string bytes(out, static_cast<size_t>(out_p - out));
        bool printable = !bytes.empty();
        for (unsigned char b : bytes) printable = printable && b >= 0x20 && b != 0x7F;
        if (printable) table[code] = bytes;
    }
    iconv_close(cd);
    return table;
}

std::string cp437_to_locale(const std::string& text) {
    static std::string cached_codeset;
    static std::array<std::string, 256> table;
    static bool made = false;
    std::string codeset = locale_codeset();
    if (!made || codeset != cached_codeset) {
        table = cp437_in_codeset(codeset);
        cached_codeset = codeset;
        made = true;
    }
    std::string out;
    for (unsigned char b : text) {
        if (b == '\n' || b == '\r' || b == '\t')
            out += static_cast<char>(b);
        else
            out += table[b];
    }
    return out;
}

}  // namespace pc
