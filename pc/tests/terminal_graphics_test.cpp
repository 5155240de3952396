// Graphics modes in the terminal: the terminal's answers, the choice of
// protocol, sixel and kitty pictures, character art and its text.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/graphics.h"
#include "pc/hosts/headless.h"
#include "pc/hosts/terminal.h"
#include "pc/pc.h"
#include "pc/png.h"
#include "pc/tests/fresh_machine.h"
#include "tests/support/sixel_screen.h"

using namespace pc;
using namespace pc::terminal;

namespace {

class TerminalGraphics : public FreshMachine {
protected:
    static void put_text(int row, int col, const std::string& text, int attr) {
        for (size_t i = 0; i < text.size(); ++i) {
            video::set_cursor(0, row, col + static_cast<int>(i));
            video::write_cell(0, static_cast<uint8_t>(text[i]), attr, 1);
        }
    }
    // Some of everything: lines of every colour and a frame of text.
    static void draw_sample() {
        for (int i = 0; i < 16; ++i) {
            gfx::set_colour(i);
            gfx::move_to(7 * i, 3);
            gfx::line_to(639 - 11 * i, 300 + i);
        }
        put_text(2, 5, "\xC9\xCD\xCD\xBB", 0x0B);
        put_text(3, 5, "Hi!", 0x0E);
    }
};

// ------------------------------------------------------------ answers

TEST(TerminalAnswers, RepliesDecodeAsRepliesNeverAsKeys) {
    using E = InputEvent;
    // Sixel support is the number 4 standing alone in the attribute list; the 4 inside 64 does not
    // count. A cell size report gives height before width, so 6;20;10 becomes the event values 10
    // and 20.
    struct Case {
        const char* name;
        std::string input;
        std::vector<E> replies;
    } cases[] = {
        {"sixel terminal", "\x1b[?62;4;22c", {{E::ATTRIBUTES, 1}}},
        {"VT100 with AVO", "\x1b[?1;2c", {{E::ATTRIBUTES, 0}}},
        {"long list without sixel", "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", {{E::ATTRIBUTES, 0}}},
        {"kitty OK", "\x1b_Gi=31;OK\x1b\\", {{E::GRAPHICS_REPLY, 1}}},
        {"kitty error", "\x1b_Gi=31;ENOENT:no such file\x1b\\", {{E::GRAPHICS_REPLY, 0}}},
        {"another string", "\x1b_Xsomething\x1b\\", {}},
        {"cell size", "\x1b[6;20;10t", {{E::CELL_SIZE, 0, 0, 10, 20}}},
        {"window size is no cell size", "\x1b[4;400;800t", {}},
    };
    for (const auto& c : cases) {
        // Once alone and once between two typed letters, to show that a reply takes neither too
        // few bytes nor any of its neighbours.
        for (const std::string& around : {std::string(), std::string("a")}) {
            std::string input = around + c.input + around;
            std::vector<E> events;
            EXPECT_EQ(decode_input(input, false, events), input.size()) << c.name;
            // No byte of a reply may come out as a key, or the program would see typing that never
            // happened.
            EXPECT_EQ(key_bytes(events), around + around) << c.name;
            std::vector<E> replies;
            for (const E& e : events)
                if (e.kind != E::KEY) replies.push_back(e);
            EXPECT_EQ(replies, c.replies) << c.name;
        }
    }
}

TEST(TerminalAnswers, ACutOffReplyWaitsForItsRest) {
    // The last one is cut inside its two-byte terminator, between ESC and the backslash.
    for (std::string cut : {"\x1b[?62;4", "\x1b_Gi=31;O", "\x1b_Gi=31;OK\x1b"}) {
        std::vector<InputEvent> events;
        // Only the "x" is used up. The caller can keep the remaining bytes and decode them again
        // with what arrives next. The message leaves out the leading ESC so that it does not upset
        // the terminal showing it.
        EXPECT_EQ(decode_input("x" + cut, false, events), 1u) << cut.substr(1);
        EXPECT_EQ(key_bytes(events), "x");
    }
}

// Every flag is off unless given, so a case spells out just what sets it apart. The flags go by
// position: multiplexer, kitty answer and sixel follow the window flag in that order.
GraphicsHints hints(const char* term, bool kitty_window = false, bool multiplexer = false,
                    bool kitty_answered = false, bool sixel_listed = false) {
    GraphicsHints h;
    h.term = term;
    h.kitty_window = kitty_window;
    h.multiplexer = multiplexer;
    h.kitty_answered = kitty_answered;
    h.sixel_listed = sixel_listed;
    return h;
}

TEST(TerminalAnswers, TheProtocolFromTheEnvironmentAndTheAnswers) {
    using P = GraphicsProtocol;
    // A kitty window does not count under a multiplexer, which stands between the program and that
    // window. A listed sixel ability does count there, and foot is known by the start of its name
    // without any answer.
    struct Case {
        const char* name;
        GraphicsHints hints;
        P protocol;
    } cases[] = {
        {"plain xterm", hints("xterm-256color"), P::ART},
        {"kitty by TERM", hints("xterm-kitty"), P::KITTY},
        {"kitty by its window", hints("xterm-256color", true), P::KITTY},
        {"kitty window seen from tmux", hints("tmux-256color", true, true), P::ART},
        {"kitty query answered", hints("xterm-256color", false, false, true), P::KITTY},
        {"sixel listed", hints("xterm-256color", false, false, false, true), P::SIXEL},
        {"tmux that passes sixel on", hints("screen", false, true, false, true), P::SIXEL},
        {"foot", hints("foot-extra"), P::SIXEL},
    };
    for (const auto& c : cases) EXPECT_EQ(choose_protocol(c.hints), c.protocol) << c.name;
}

// Each terminal is asked only what it parses: a query it does not know may
// show as text, and its answer never comes.
TEST(TerminalAnswers, QueriesGoOnlyToTerminalsThatParseThem) {
    const std::string kitty = "\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\";
    const std::string size_and_attributes = "\033[16t\033[c";
    const std::string all = kitty + size_and_attributes;
    GraphicsHints xt = hints("alacritty");
    xt.xterm_kind = true;
    struct Case {
        const char* name;
        GraphicsHints hints;
        std::string queries;
    } cases[] = {
        {"xterm", hints("xterm"), all},
        {"xterm-256color", hints("xterm-256color"), all},
        {"kitty", hints("xterm-kitty"), all},
        {"foot", hints("foot-extra"), all},
        {"mlterm", hints("mlterm-256color"), all},
        {"terminfo's XT", xt, all},
        {"alacritty without XT", hints("alacritty"), ""},
        // tmux and screen read the size and attribute queries, and take an
        // APC string for the window's title.
        {"tmux", hints("tmux-256color", false, true), size_and_attributes},
        {"screen", hints("screen", false, true), size_and_attributes},
        {"xterm within tmux", hints("xterm-256color", false, true), size_and_attributes},
        {"the Linux console", hints("linux"), ""},
        {"vt100", hints("vt100"), ""},
        {"vt220", hints("vt220"), ""},
        {"vt52", hints("vt52"), ""},
        {"an unknown name", hints("no-such-terminal"), ""},
        {"no TERM", hints(""), ""},
        {"a name with xterm inside", hints("notxterm"), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(terminal_queries(c.hints), c.queries) << c.name;
}

// ------------------------------------------------------------ pictures

// The framebuffer at width x height, each pixel the exact average of the
// framebuffer's area under it, per channel.
std::vector<double> area_average(int width, int height) {
    const gfx::ModeInfo& m = *gfx::current_mode();
    const auto& palette = gfx::default_palette(m.mode);
    std::vector<double> out(static_cast<size_t>(width) * height * 3);
    const double fx = static_cast<double>(m.width) / width,
                 fy = static_cast<double>(m.height) / height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double x0 = x * fx, x1 = (x + 1) * fx, y0 = y * fy, y1 = (y + 1) * fy;
            double sum[3] = {};
            for (int sy = static_cast<int>(y0); sy < y1 && sy < m.height; ++sy)
                for (int sx = static_cast<int>(x0); sx < x1 && sx < m.width; ++sx) {
                    double w = (std::min<double>(sx + 1, x1) - std::max<double>(sx, x0)) *
                               (std::min<double>(sy + 1, y1) - std::max<double>(sy, y0));
                    gfx::Rgb c = palette[gfx::get_pixel(sx, sy)];
                    sum[0] += w * c.r, sum[1] += w * c.g, sum[2] += w * c.b;
                }
            for (int k = 0; k < 3; ++k)
                out[3 * (static_cast<size_t>(y) * width + x) + k] = sum[k] / (fx * fy);
        }
    return out;
}

test_support::SixelImage decode(const std::string& s) {
    EXPECT_EQ(s.substr(0, 9), "\x1bP0;1;0q\"");
    EXPECT_EQ(s.substr(s.size() - 2), "\x1b\\");
    return test_support::decode_sixel_body(s.substr(8, s.size() - 10));
}

std::string from_base64(const std::string& text, bool* ok) {
    static const std::string digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    *ok = text.size() % 4 == 0;
    for (size_t i = 0; i + 3 < text.size() && *ok; i += 4) {
        uint32_t v = 0;
        int pad = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            size_t d = digits.find(c);
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                d = 0;
                ++pad;
            } else if (d == std::string::npos || pad) {
                *ok = false;
            }
            v = (v << 6) | static_cast<uint32_t>(d & 63);
        }
        out += static_cast<char>(v >> 16);
        if (pad < 2) out += static_cast<char>((v >> 8) & 255);
        if (pad < 1) out += static_cast<char>(v & 255);
    }
    return out;
}

// What a terminal shows of a stream of pictures, sixel or kitty, pixel by
// pixel: NOT_PAINTED where none of them painted, so the terminal's own
// background would show.  Kitty pictures lie over the rest until deleted.
struct PictureScreen {
    PictureScreen(int rows, int cols, int cell_width, int cell_height)
        : cell_width(cell_width),
          cell_height(cell_height),
          width(cols * cell_width),
          height(rows * cell_height),
          under(static_cast<size_t>(width) * height, test_support::NOT_PAINTED),
          kitty(under.size(), test_support::NOT_PAINTED) {}

    uint32_t at(int x, int y) const {
        const size_t i = static_cast<size_t>(y) * width + x;
        return kitty[i] != test_support::NOT_PAINTED ? kitty[i] : under[i];
    }
    std::vector<uint32_t> view() const {
        std::vector<uint32_t> out(under.size());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) out[static_cast<size_t>(y) * width + x] = at(x, y);
        return out;
    }

    void feed(const std::string& out) {
        size_t i = 0;
        while (i < out.size()) {
            if (out[i] != '\033' || i + 1 >= out.size()) {
                ++i;
                continue;
            }
            const char kind = out[i + 1];
            size_t end = out.find("\033\\", i);
            if (kind == '[') {
                size_t j = i + 2;
                while (j < out.size() && (std::isdigit(static_cast<unsigned char>(out[j])) ||
                                          out[j] == ';' || out[j] == '?'))
                    ++j;
                const std::string params = out.substr(i + 2, j - i - 2);
                if (j < out.size() && out[j] == 'H') {
                    row = std::max(std::atoi(params.c_str()), 1) - 1;
                    const size_t semi = params.find(';');
                    col = semi == std::string::npos
                              ? 0
                              : std::max(std::atoi(params.c_str() + semi + 1), 1) - 1;
                }
                i = j + 1;
            } else if (kind == 'P' && end != std::string::npos) {
                const size_t q = out.find('q', i);
                test_support::SixelImage image =
                    test_support::decode_sixel_body(out.substr(q + 1, end - q - 1));
                well_formed = well_formed && image.well_formed;
                // Some terminals paint what a sixel image leaves with their
                // own background: every pixel of one must be set.
                sixel_gaps +=
                    std::count(image.pixels.begin(), image.pixels.end(), test_support::NOT_PAINTED);
                paint(under, image.pixels, image.width, image.height, col * cell_width,
                      row * cell_height);
                ++images;
                i = end + 2;
            } else if (kind == '_' && end != std::string::npos) {
                kitty_command(out.substr(i + 3, end - i - 3));
                i = end + 2;
            } else {
                i += 2;
            }
        }
    }

    void kitty_command(const std::string& command) {
        const size_t semi = command.find(';');
        const std::string keys = command.substr(0, semi);
        const std::string data = semi == std::string::npos ? "" : command.substr(semi + 1);
        if (keys.find("a=d") != std::string::npos) {
            std::fill(kitty.begin(), kitty.end(), test_support::NOT_PAINTED);
            live = 0;
            return;
        }
        if (keys.find("a=T") != std::string::npos) {
            payload.clear();
            scaled_by_terminal = scaled_by_terminal || keys.find("c=") != std::string::npos ||
                                 keys.find("r=") != std::string::npos;
            editing = false;
            if (keys.find(",i=1,") != std::string::npos)
                base_x = col * cell_width, base_y = row * cell_height;
        } else if (keys.find("a=f") != std::string::npos) {
            // Painted into image 1 where it lies, from its pixel (x, y).
            payload.clear();
            editing = true;
            edit_x = key_value(keys, "x"), edit_y = key_value(keys, "y");
            if (keys.find(",i=1,") == std::string::npos || keys.find("r=1") == std::string::npos ||
                base_x < 0)
                well_formed = false;
        }
        const bool more = keys.find("m=1") != std::string::npos;
        // Every chunk but the last a whole number of base64 quadruples.
        if (more && data.size() % 4 != 0) well_formed = false;
        payload += data;
        if (more) return;
        bool ok = false;
        const std::string png = from_base64(payload, &ok);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!ok || !png_image_begin_read_from_memory(&image, png.data(), png.size())) {
            well_formed = false;
            return;
        }
        image.format = PNG_FORMAT_RGBA;
        std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
            well_formed = false;
            return;
        }
        // Transparent pixels leave what is under them.
        std::vector<uint32_t> pixels(rgba.size() / 4);
        for (size_t k = 0; k < pixels.size(); ++k) {
            const uint8_t* p = &rgba[4 * k];
            if (p[3] != 0 && p[3] != 255) well_formed = false;
            pixels[k] = p[3] == 0 ? test_support::NOT_PAINTED
                                  : (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        }
        if (editing) {
            // Under any image over it, the change would not show.
            if (live > 1) edited_under_images = true;
            paint(kitty, pixels, static_cast<int>(image.width), static_cast<int>(image.height),
                  base_x + edit_x, base_y + edit_y);
            ++edits;
            return;
        }
        paint(kitty, pixels, static_cast<int>(image.width), static_cast<int>(image.height),
              col * cell_width, row * cell_height);
        ++images;
        most_live = std::max(most_live, ++live);
    }

    static int key_value(const std::string& keys, const std::string& key) {
        const size_t at = ("," + keys).find("," + key + "=");
        return at == std::string::npos ? 0 : std::atoi(keys.c_str() + at + key.size() + 1);
    }

    void paint(std::vector<uint32_t>& layer, const std::vector<uint32_t>& pixels, int w, int h,
               int x0, int y0) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t v = pixels[static_cast<size_t>(y) * w + x];
                if (v == test_support::NOT_PAINTED) continue;
                if (x0 + x >= width || y0 + y >= height) {
                    off_screen = true;
                    continue;
                }
                layer[static_cast<size_t>(y0 + y) * width + x0 + x] = v;
            }
    }

    int cell_width, cell_height, width, height;
    int row = 0, col = 0;
    std::vector<uint32_t> under, kitty;  // 0xRRGGBB or NOT_PAINTED
    std::string payload;                 // of the kitty picture coming in
    int images = 0;
    long sixel_gaps = 0;          // pixels of sixel images left unpainted
    int live = 0, most_live = 0;  // kitty pictures the terminal holds
    int edits = 0;                // kitty pictures painted into the first
    bool editing = false, edited_under_images = false;
    int base_x = -1, base_y = -1, edit_x = 0, edit_y = 0;  // pixels
    bool well_formed = true, off_screen = false, scaled_by_terminal = false;
};

TEST_F(TerminalGraphics, ASixelImageIsTheFramebufferAreaAveraged) {
    ASSERT_TRUE(gfx::set_video_mode(gfx::MODE_EGA));
    draw_sample();
    struct Size {
        int width, height;
    } sizes[] = {{640, 350}, {512, 280}, {384, 210}, {320, 175}, {100, 33}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        std::vector<uint32_t> picture = picture_pixels(gfx::graphics_state(), w, h);
        test_support::SixelImage p = decode(sixel_image(picture, w, 0, 0, w, h));
        ASSERT_EQ(p.width, w);
        ASSERT_EQ(p.height, h);
        EXPECT_TRUE(p.well_formed);
        std::vector<double> want = area_average(w, h);
        double worst = 0, total = 0;
        size_t near = 0;
        for (size_t i = 0; i < p.pixels.size(); ++i) {
            ASSERT_NE(p.pixels[i], test_support::NOT_PAINTED) << "pixel " << i;
            double off = 0;
            for (int k = 0; k < 3; ++k) {
                double got = (p.pixels[i] >> (16 - 8 * k)) & 255;
                off = std::max(off, std::abs(got - want[3 * i + k]));
            }
            worst = std::max(worst, off);
            total += off;
            near += off <= 10;
        }
        if (w == 640) {
            // Pixel for pixel: the PC's own colours, but for whole percent.
            EXPECT_LE(worst, 1.0);
        } else {
            // Colours are rounded to steps of 17 and sent in whole percent;
            // of this picture's many blends of 16 colours the rarest take the
            // nearest of the 256 that a sixel image can define.
            EXPECT_GE(static_cast<double>(near) / p.pixels.size(), 0.99);
            EXPECT_LE(total / p.pixels.size(), 2.0);
        }
    }
}

// However its blends are rounded, a shrunk picture keeps the PC's colours
// exact and shows every inked pixel of the framebuffer: each lone pixel of
// each colour, at every place against the picture's pixels, lights at least
// one picture pixel, shrunk to 7/8 (cells of 7 x 17) and to 3/4 (6 x 12).
TEST_F(TerminalGraphics, ShrunkBlendsKeepThePcColoursAndEveryInkedPixel) {
    ASSERT_TRUE(gfx::set_video_mode(gfx::MODE_EGA));
    const auto& palette = gfx::default_palette(gfx::MODE_EGA);
    // Blocks of each colour, and lone pixels of each at 8 x 8 offsets.
    for (int colour = 1; colour < 16; ++colour) {
        gfx::set_colour(colour);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) gfx::set_pixel(40 * colour + x, 10 + y);
        for (int dy = 0; dy < 8; ++dy)
            for (int dx = 0; dx < 8; ++dx)
                gfx::set_pixel(40 * colour + 3 * dx, 40 + 3 * dy + 30 * (dx % 2));
    }
    struct Size {
        int width, height;
    } sizes[] = {{560, 306}, {480, 262}};
    for (BlendLevels levels : {BlendLevels::SEVENTEENTHS, BlendLevels::EIGHT})
        for (auto [w, h] : sizes) {
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) +
                         (levels == BlendLevels::EIGHT ? ", eight levels" : ", steps of 17"));
            const std::vector<uint32_t> p = picture_pixels(gfx::graphics_state(), w, h, levels);
            auto at = [&](int x, int y) { return p[static_cast<size_t>(y) * w + x]; };
            for (int colour = 1; colour < 16; ++colour) {
                const gfx::Rgb c = palette[colour];
                const uint32_t want = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
                // The middle of a block.
                EXPECT_EQ(at((40 * colour + 8) * w / 640, 18 * h / 350), want) << colour;
                for (int dy = 0; dy < 8; ++dy)
                    for (int dx = 0; dx < 8; ++dx) {
                        const int sx = 40 * colour + 3 * dx, sy = 40 + 3 * dy + 30 * (dx % 2);
                        bool lit = false;
                        for (int y = sy * h / 350; y <= (sy + 1) * h / 350 && y < h; ++y)
                            for (int x = sx * w / 640; x <= (sx + 1) * w / 640 && x < w; ++x)
                                lit = lit || at(x, y) != 0;
                        EXPECT_TRUE(lit) << "colour " << colour << " at " << sx << ", " << sy;
                    }
            }
        }
}

// A sixel image shows every pixel of the part as it is, whatever order its
// colours are drawn in and whatever a line sets for the lines after it to
// paint over; the pixels the terminal keeps are left alone.
TEST_F(TerminalGraphics, ASixelImageShowsEveryPixelOfItsPartExactly) {
    ASSERT_TRUE(gfx::set_video_mode(gfx::MODE_EGA));
    // Two menu lines in two colours, shrunk: many blends of each with the
    // background, few pixels of each blend in a band.
    put_text(1, 2, "Equations of mechanical Systems", 0x0E);
    put_text(2, 2, "Relativity Formulas", 0x0F);
    const std::vector<uint32_t> menu = picture_pixels(gfx::graphics_state(), 560, 306);
    uint32_t seed = 12345;
    auto random = [&seed](uint32_t below) {
        seed = seed * 1103515245 + 12345;
        return (seed >> 16) % below;
    };
    // Forty colours scattered thinly over a background, some in short runs.
    std::vector<uint32_t> scattered(97 * 23, 0x000011);
    for (size_t i = 0; i < scattered.size(); ++i)
        if (random(6) == 0) {
            const uint32_t colour = 0x111111 * random(16) ^ 0x330000 * random(5);
            for (size_t k = random(4) + 1; k-- > 0 && i < scattered.size(); ++i)
                scattered[i] = colour;
        }
    // The same, with pixels the terminal keeps among them.
    std::vector<uint32_t> kept = scattered;
    for (uint32_t& p : kept)
        if (random(3) == 0) p = UNCHANGED_PIXEL;
    // One band: the background's line can run whole under the colour in
    // its gap only if that colour is drawn after it; the gap's colour in
    // turn has a run broken by a third colour.
    const uint32_t A = 0x112233, B = 0xFF0000, C = 0x00FF00;
    std::vector<uint32_t> gap = {A, A, A, A, B, B, B, A, A, A, A, A,  //
                                 A, A, A, A, B, C, B, A, A, A, A, A,  //
                                 A, A, A, A, B, B, B, A, A, A, A, A};
    struct Case {
        const char* name;
        const std::vector<uint32_t>& picture;
        int stride, x, y, width, height;
    } cases[] = {
        {"menu lines, shrunk", menu, 560, 0, 0, 560, 306},
        {"menu lines, a part off the band edges", menu, 560, 13, 15, 217, 34},
        {"scattered colours", scattered, 97, 0, 0, 97, 23},
        {"scattered colours and kept pixels", kept, 97, 0, 0, 97, 23},
        {"one column", kept, 97, 40, 3, 1, 20},
        {"a colour in another's gap", gap, 12, 0, 0, 12, 3},
    };
    // Colours go in whole percent.
    auto as_sent = [](uint32_t p) {
        if (p == UNCHANGED_PIXEL) return test_support::NOT_PAINTED;
        uint32_t out = 0;
        for (int shift : {16, 8, 0}) {
            const uint32_t percent = (((p >> shift) & 255) * 100 + 127) / 255;
            out |= (percent * 255 + 50) / 100 << shift;
        }
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::SixelImage image =
            decode(sixel_image(c.picture, c.stride, c.x, c.y, c.width, c.height));
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        EXPECT_TRUE(image.well_formed);
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const uint32_t want =
                    as_sent(c.picture[static_cast<size_t>(c.y + y) * c.stride + c.x + x]);
                const uint32_t got = image.pixels[static_cast<size_t>(y) * c.width + x];
                if (got != want && ++wrong <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << got
                                  << ", not " << want;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(TerminalPictures, APictureFitsPixelForPixelOrScaledNeverCut) {
    struct Case {
        int width, height, cell_width, cell_height, cols, rows;
        PictureFit fit;
    } cases[] = {
        {640, 350, 8, 16, 80, 24, {640, 350, 80, 22, false}},
        {640, 480, 10, 20, 80, 24, {640, 480, 64, 24, false}},
        {640, 480, 8, 16, 80, 24, {512, 384, 64, 24, true}},
        {640, 480, 8, 16, 80, 30, {640, 480, 80, 30, false}},
        {640, 480, 8, 12, 80, 24, {384, 288, 48, 24, true}},
        {640, 350, 8, 12, 80, 23, {504, 276, 63, 23, true}},
        {640, 480, 4, 6, 80, 24, {192, 144, 48, 24, true}},
        {720, 348, 9, 18, 80, 24, {720, 348, 80, 20, false}},
        {640, 350, 9, 18, 80, 24, {640, 350, 72, 20, false}},  // 71 cells hold 639
        {640, 480, 11, 22, 80, 24, {640, 480, 59, 22, false}},
        {640, 480, 7, 17, 80, 24, {544, 408, 78, 24, true}},
    };
    for (const Case& c : cases) {
        PictureFit f = fit_picture(c.width, c.height, c.cell_width, c.cell_height, c.cols, c.rows);
        EXPECT_EQ(f, c.fit) << c.width << "x" << c.height << " in " << c.cols << "x" << c.rows
                            << " cells of " << c.cell_width << "x" << c.cell_height << ": got "
                            << f.width << "x" << f.height << " over " << f.cols << "x" << f.rows;
        EXPECT_LE(f.cols, c.cols);
        EXPECT_LE(f.rows, c.rows);
    }
}

// VGA gives way to EGA where EGA shows pixel for pixel and VGA would not,
// and where both must be shrunk, to the one shrunk less (worked out by hand
// for 80 x 25 cells, a sixel picture on 24 rows of them, kitty on 25).
TEST(TerminalPictures, TheModeShownLargerIsTaken) {
    struct Case {
        GraphicsProtocol protocol;
        int cell_width, cell_height;
        bool vga;  // else EGA
    } cases[] = {
        {GraphicsProtocol::SIXEL, 10, 20, true},  // 640 x 480 fits
        {GraphicsProtocol::SIXEL, 8, 16, false},  // 384 rows: EGA's 350 fit
        {GraphicsProtocol::SIXEL, 8, 12, false},  // 288 rows: VGA 0.60, EGA 0.82
        {GraphicsProtocol::SIXEL, 8, 13, false},  // 312 rows: VGA 0.65, EGA 0.89
        {GraphicsProtocol::SIXEL, 6, 13, false},  // 480 x 312: VGA 0.65, EGA 0.75
        {GraphicsProtocol::SIXEL, 7, 17, false},  // 560 x 408: VGA 0.85, EGA 0.875
        {GraphicsProtocol::SIXEL, 4, 6, false},   // 320 x 144: VGA 0.30, EGA 0.41
        {GraphicsProtocol::KITTY, 8, 20, true},   // 500 rows
        {GraphicsProtocol::KITTY, 8, 16, false},  // 400 rows
        {GraphicsProtocol::KITTY, 6, 13, false},  // 480 x 325: VGA 0.68, EGA 0.75
        {GraphicsProtocol::KITTY, 4, 12, true},   // 320 x 300: VGA 0.5 = EGA 0.5
    };
    for (const Case& c : cases) {
        GraphicsPresenter presenter([] { return 0LL; }, [](const std::string&) {});
        GraphicsHints hints;
        hints.kitty_answered = c.protocol == GraphicsProtocol::KITTY;
        hints.sixel_listed = c.protocol == GraphicsProtocol::SIXEL;
        presenter.set_hints(hints);
        presenter.take_cell_size(c.cell_width, c.cell_height);
        EXPECT_EQ(presenter.can_show_mode(gfx::MODE_VGA, ROWS, COLS), c.vga)
            << (c.protocol == GraphicsProtocol::KITTY ? "kitty " : "sixel ") << c.cell_width << "x"
            << c.cell_height;
        EXPECT_TRUE(presenter.can_show_mode(gfx::MODE_EGA, ROWS, COLS));
    }
}

TEST(TerminalPictures, OnlyPlausibleCellSizesAreTaken) {
    struct Case {
        long long width, height;
        bool taken;
    } cases[] = {{8, 16, true},   {4, 6, true},        {64, 128, true},      {0, 0, false},
                 {1, 1, false},   {3, 16, false},      {8, 5, false},        {65, 16, false},
                 {8, 129, false}, {2000, 2000, false}, {30000000, 1, false}, {819, 2621, false},
                 {-8, 16, false}};
    for (auto c : cases)
        EXPECT_EQ(plausible_cell_size(c.width, c.height), c.taken) << c.width << "x" << c.height;
}

TEST(TerminalPictures, DamageRectanglesCoverEveryChangedCellOnce) {
    const int cols = 20, rows = 6;
    std::vector<uint8_t> changed(cols * rows, 0);
    auto set = [&](int r, int c) { changed[r * cols + c] = 1; };
    // A highlight bar moving down: two rows of the same columns; a
    // staircase; a lone cell.
    for (int c = 2; c < 12; ++c) set(1, c), set(2, c);
    set(4, 0), set(4, 1), set(5, 1), set(5, 2);
    set(0, 19);
    std::vector<CellRect> rects = damage_rects(changed, cols, rows);
    std::vector<int> covered(cols * rows, 0);
    for (const CellRect& r : rects)
        for (int y = r.row; y < r.row + r.rows; ++y)
            for (int x = r.col; x < r.col + r.cols; ++x) ++covered[y * cols + x];
    for (int i = 0; i < cols * rows; ++i) {
        EXPECT_LE(covered[i], 1) << "cell " << i << " sent twice";
        if (changed[i]) {
            EXPECT_EQ(covered[i], 1) << "cell " << i << " not sent";
        }
    }
    EXPECT_NE(std::find(rects.begin(), rects.end(), CellRect{2, 1, 10, 2}), rects.end());
    EXPECT_TRUE(damage_rects(std::vector<uint8_t>(cols * rows, 0), cols, rows).empty());
}

struct SubImageCase {
    const char* name;
    GraphicsProtocol protocol;
    int mode, cell_width, cell_height, rows;
    // Worked out by hand: the picture's pixels, shrunk to fit rows - 1 rows
    // of 80 cells where it must be, and the whole cells they need.
    int width, height, cols_covered, rows_covered;
};

void PrintTo(const SubImageCase& c, std::ostream* out) { *out << c.name; }

// Sixel pictures keep to what a terminal does with the pixels an image
// leaves unset: keep what is under them, or fill them.
std::unique_ptr<PictureEncoder> pixel_encoder(GraphicsProtocol protocol, bool keeps_gaps = true) {
    if (protocol == GraphicsProtocol::KITTY) return std::make_unique<KittyPictures>();
    auto sixel = std::make_unique<SixelPictures>();
    sixel->set_keeps_gaps(keeps_gaps);
    return sixel;
}

// How near a picture on the screen, from pixel (x0, y0), is to the
// framebuffer area-averaged to its size: the share of pixels within
// `within` of it in every channel, and the mean of the worst channel's
// distance.
std::pair<double, double> nearness(const PictureScreen& screen, int x0, int y0, int w, int h,
                                   double within) {
    std::vector<double> want = area_average(w, h);
    double total = 0;
    size_t near = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t got = screen.at(x0 + x, y0 + y);
            double off = 255;
            if (got != test_support::NOT_PAINTED) {
                off = 0;
                for (int k = 0; k < 3; ++k)
                    off = std::max(off, std::abs(((got >> (16 - 8 * k)) & 255) -
                                                 want[3 * (static_cast<size_t>(y) * w + x) + k]));
            }
            total += off;
            near += off <= within;
        }
    const double n = 1.0 * w * h;
    return {near / n, total / n};
}

class PictureUpdates : public TerminalGraphics, public testing::WithParamInterface<SubImageCase> {
protected:
    void partial_update_leaves_the_screen_as_a_full_redraw(const SubImageCase& c, bool keeps_gaps);
};

void PictureUpdates::partial_update_leaves_the_screen_as_a_full_redraw(const SubImageCase& c,
                                                                       bool keeps_gaps) {
    ASSERT_TRUE(gfx::set_video_mode(c.mode));
    draw_sample();
    const PictureArea area{0, 0, c.rows - 1, COLS, c.cell_width, c.cell_height};
    std::unique_ptr<PictureEncoder> writer = pixel_encoder(c.protocol, keeps_gaps);
    PictureScreen screen(c.rows, COLS, c.cell_width, c.cell_height);
    const std::string first = writer->changed(gfx::graphics_state(), area);
    screen.feed(first);
    EXPECT_EQ(screen.images, 1);
    EXPECT_FALSE(screen.scaled_by_terminal) << "the program shrinks its pictures itself";

    // The picture, centred, paints every pixel of the cells it covers and
    // nothing beside them: its own pixels area-averaged, the rest of those
    // cells the screen's background.
    const int left = (COLS - c.cols_covered) / 2, top = (c.rows - 1 - c.rows_covered) / 2;
    const int x0 = left * c.cell_width, y0 = top * c.cell_height;
    const int x1 = x0 + c.cols_covered * c.cell_width, y1 = y0 + c.rows_covered * c.cell_height;
    size_t unpainted = 0, beside = 0, not_background = 0;
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
            const uint32_t v = screen.at(x, y);
            if (inside && v == test_support::NOT_PAINTED) ++unpainted;
            if (!inside && v != test_support::NOT_PAINTED) ++beside;
            if (inside && (x >= x0 + c.width || y >= y0 + c.height) && v != 0) ++not_background;
        }
    EXPECT_EQ(unpainted, 0u) << "pixels of the covered cells left to the terminal";
    EXPECT_EQ(beside, 0u);
    EXPECT_EQ(not_background, 0u) << "the padding is the screen's background";
    // Within half a step of the blends' levels: 17 for kitty, the widest
    // gap of the eight for sixel.
    const double within = c.protocol == GraphicsProtocol::SIXEL ? 22 : 10;
    const auto [near, mean] = nearness(screen, x0, y0, c.width, c.height, within);
    EXPECT_GE(near, 0.99);
    EXPECT_LE(mean, 2.0);

    // A highlight moves: one row of text gets new colours; a line is drawn.
    put_text(3, 5, "Hi!", 0x1F);
    put_text(9, 10, "Menu item", 0x0F);
    gfx::set_colour(12);
    gfx::move_to(300, 200);
    gfx::line_to(340, 230);
    const std::string update = writer->changed(gfx::graphics_state(), area);
    screen.feed(update);
    EXPECT_GT(screen.images, 1) << "sent as parts";
    EXPECT_LT(update.size(), first.size() / 4);
    EXPECT_EQ(writer->changed(gfx::graphics_state(), area), "") << "nothing changed, nothing sent";

    std::unique_ptr<PictureEncoder> fresh = pixel_encoder(c.protocol);
    PictureScreen full(c.rows, COLS, c.cell_width, c.cell_height);
    full.feed(fresh->changed(gfx::graphics_state(), area));
    EXPECT_TRUE(screen.well_formed && full.well_formed);
    EXPECT_FALSE(screen.off_screen || full.off_screen);
    // Where the terminal fills what an image leaves, every pixel of a part
    // is painted.
    if (!keeps_gaps) {
        EXPECT_EQ(screen.sixel_gaps, 0);
    }
    const std::vector<uint32_t> partly = screen.view(), whole = full.view();
    size_t different = 0;
    for (size_t i = 0; i < partly.size(); ++i) different += partly[i] != whole[i];
    // A sixel image of more colours than its 256 registers is itself only
    // near the picture, so a part sent later may be nearer; a PNG is exact.
    std::vector<uint32_t> colours =
        cell_picture(gfx::graphics_state(), place_picture(*gfx::current_mode(), area)).pixels;
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    if (c.protocol == GraphicsProtocol::KITTY || colours.size() <= 256) {
        EXPECT_EQ(different, 0u);
    } else {
        EXPECT_LE(different, partly.size() / 200) << "of " << partly.size();
    }
}

TEST_P(PictureUpdates, APartialUpdateLeavesTheScreenAsAFullRedraw) {
    const SubImageCase& c = GetParam();
    for (bool keeps_gaps : {true, false}) {
        if (!keeps_gaps && c.protocol != GraphicsProtocol::SIXEL) continue;
        SCOPED_TRACE(keeps_gaps ? "the terminal keeps what a sixel image leaves"
                                : "the terminal fills what a sixel image leaves");
        partial_update_leaves_the_screen_as_a_full_redraw(c, keeps_gaps);
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, PictureUpdates,
                         testing::Values(SubImageCase{"EgaPixelForPixel", GraphicsProtocol::SIXEL,
                                                      gfx::MODE_EGA, 8, 16, 25, 640, 350, 80, 22},
                                         SubImageCase{"VgaPixelForPixel", GraphicsProtocol::SIXEL,
                                                      gfx::MODE_VGA, 10, 20, 25, 640, 480, 64, 24},
                                         SubImageCase{"VgaScaled", GraphicsProtocol::SIXEL,
                                                      gfx::MODE_VGA, 8, 12, 25, 384, 288, 48, 24},
                                         SubImageCase{"EgaScaledTallTerminal",
                                                      GraphicsProtocol::SIXEL, gfx::MODE_EGA, 7, 11,
                                                      30, 560, 306, 80, 28},
                                         SubImageCase{"SixelVgaScaled7x15", GraphicsProtocol::SIXEL,
                                                      gfx::MODE_VGA, 7, 15, 25, 480, 360, 69, 24},
                                         SubImageCase{"SixelEga9x18", GraphicsProtocol::SIXEL,
                                                      gfx::MODE_EGA, 9, 18, 25, 640, 350, 72, 20},
                                         SubImageCase{"SixelEga10x20", GraphicsProtocol::SIXEL,
                                                      gfx::MODE_EGA, 10, 20, 25, 640, 350, 64, 18},
                                         SubImageCase{"SixelVga11x22", GraphicsProtocol::SIXEL,
                                                      gfx::MODE_VGA, 11, 22, 25, 640, 480, 59, 22},
                                         SubImageCase{"KittyVgaScaled", GraphicsProtocol::KITTY,
                                                      gfx::MODE_VGA, 8, 12, 25, 384, 288, 48, 24},
                                         SubImageCase{"KittyVgaScaled7x15", GraphicsProtocol::KITTY,
                                                      gfx::MODE_VGA, 7, 15, 25, 480, 360, 69, 24},
                                         SubImageCase{"KittyEgaScaled7x15", GraphicsProtocol::KITTY,
                                                      gfx::MODE_EGA, 7, 15, 25, 560, 306, 80, 21},
                                         SubImageCase{"KittyEga9x18", GraphicsProtocol::KITTY,
                                                      gfx::MODE_EGA, 9, 18, 25, 640, 350, 72, 20},
                                         SubImageCase{"KittyEga10x20", GraphicsProtocol::KITTY,
                                                      gfx::MODE_EGA, 10, 20, 25, 640, 350, 64, 18},
                                         SubImageCase{"KittyVga11x22", GraphicsProtocol::KITTY,
                                                      gfx::MODE_VGA, 11, 22, 25, 640, 480, 59, 22}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TerminalGraphics, KittyPartsNeverPileUpPastTheirCap) {
    ASSERT_TRUE(gfx::set_video_mode(gfx::MODE_EGA));
    draw_sample();
    const PictureArea area{0, 0, 25, COLS, 8, 16};
    KittyPictures writer;
    PictureScreen screen(25, COLS, 8, 16);
    screen.feed(writer.changed(gfx::graphics_state(), area));
    // Small changes all over, each its own part.
    for (int i = 0; i < 3 * MAX_KITTY_PARTS; ++i) {
        put_text(1 + i % 20, (i * 7) % 70, "ab", 0x10 + i % 15 + 1);
        screen.feed(writer.changed(gfx::graphics_state(), area));
    }
    EXPECT_GT(screen.images, 2 * MAX_KITTY_PARTS);
    EXPECT_LE(screen.most_live, MAX_KITTY_PARTS + 1) << "the whole picture and its parts";
    KittyPictures fresh;
    PictureScreen full(25, COLS, 8, 16);
    full.feed(fresh.changed(gfx::graphics_state(), area));
    EXPECT_TRUE(screen.well_formed);
    EXPECT_EQ(screen.view(), full.view());
}

TEST_F(TerminalGraphics, KittyUpdatesArePicturesOverTheCellsThatChanged) {
    ASSERT_TRUE(gfx::set_video_mode(gfx::MODE_EGA));
    draw_sample();
    KittyPictures writer;
    std::string first = writer.changed(gfx::graphics_state(), PictureArea{0, 0, 25, 80, 8, 16});
    // Pixel for pixel: no cell count for the terminal to scale to.
    EXPECT_EQ(first.find(kitty_delete), 0u);
    // 350 pixel rows are 22 cells, centred in 25 rows.
    EXPECT_NE(first.find("\x1b[2;1H\x1b_Ga=T,f=100,t=d,i=1,C=1,q=2,"), std::string::npos);
    put_text(9, 10, "Menu item", 0x0F);
    std::string update = writer.changed(gfx::graphics_state(), PictureArea{0, 0, 25, 80, 8, 16});
    // The text row is at pixel rows 126-139, its glyphs' strokes from 128:
    // picture rows 8 (0-based), terminal row 9, columns 10-18.
    EXPECT_EQ(update.find("\x1b[10;11H\x1b_Ga=T,f=100,t=d,i=2,z=2,C=1,q=2,"), 0u)
        << update.substr(0, 60);
    EXPECT_LT(update.size(), 1500u);
    EXPECT_EQ(update.find(kitty_delete), std::string::npos);
}

TEST_F(TerminalGraphics, AKittyPictureIsThePngInChunks) {
    ASSERT_TRUE(gfx::set_video_mode(gfx::MODE_VGA));
    draw_sample();
    std::vector<uint8_t> png = gfx::png_data();
    ASSERT_FALSE(png.empty());
    // The PNG holds the framebuffer.
    png_image image{};
    // libpng wants the structure zeroed and its version set before reading begins.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    // The format is chosen between the two reading steps, and PNG_IMAGE_SIZE depends on it: RGB
    // means three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 480u);
    const auto& palette = gfx::default_palette(gfx::MODE_VGA);
    for (auto [x, y] : {std::pair{0, 3}, {100, 150}, {639, 479}, {45, 30}}) {
        gfx::Rgb want = palette[gfx::get_pixel(x, y)];
        // Rows lie one after another without padding: (100, 150) begins at byte 3 * (150 * 640 +
        // 100) = 288300.
        size_t i = 3 * (static_cast<size_t>(y) * 640 + x);
        EXPECT_EQ((gfx::Rgb{rgb[i], rgb[i + 1], rgb[i + 2]}), want) << x << "," << y;
    }

    std::string out = kitty_image(png, 80, 25);
    std::string data;
    size_t at = 0;
    int chunks = 0;
    bool last = false;
    while (at < out.size()) {
        // ASSERT and not EXPECT, because the loop finds its way by this structure and could not go
        // on from a malformed chunk.
        ASSERT_EQ(out.compare(at, 3, "\x1b_G"), 0);
        size_t semicolon = out.find(';', at), end = out.find("\x1b\\", at);
        std::string keys = out.substr(at + 3, semicolon - at - 3);
        // The picture's own keys are checked on the first chunk, where c and r carry the 80
        // columns and 25 rows asked for.
        if (chunks == 0) {
            EXPECT_EQ(keys.substr(0, keys.find(",m=")), "a=T,f=100,t=d,i=1,c=80,r=25,C=1,q=2");
        }
        last = keys.find("m=0") != std::string::npos;
        // m=0 must stand on the final chunk and on no earlier one, since it tells the terminal
        // that the data is complete.
        EXPECT_EQ(last, end + 2 == out.size());
        EXPECT_LE(end - semicolon - 1, 4096u);
        data += out.substr(semicolon + 1, end - semicolon - 1);
        at = end + 2;
        ++chunks;
    }
    EXPECT_TRUE(last);
    EXPECT_GT(chunks, 0);
    // Base64 turns every started group of three bytes into four characters: 100 bytes would give
    // 102 / 3 * 4 = 136. Equal lengths show that no part was lost between chunks.
    EXPECT_EQ(data.size(), (png.size() + 2) / 3 * 4);
}

// Payloads of each length modulo 3 come back whole from their chunks: every
// chunk but the last a whole number of base64 quadruples, none over 4096.
TEST(TerminalPictures, KittyChunksDecodeToThePayload) {
    struct Case {
        size_t size;
        uint8_t fill;        // 0: every byte zero
        const char* base64;  // the whole text, where worked out by hand
    } cases[] = {{5, 0, "AAAAAAA="},  {3, 0, "AAAA"},     {4, 0xFF, "/////w=="},
                 {6144, 1, nullptr},  {6145, 1, nullptr}, {6146, 1, nullptr},
                 {12288, 7, nullptr}, {3072, 1, nullptr}, {3073, 1, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::vector<uint8_t> payload(c.size);
        for (size_t i = 0; i < c.size; ++i)
            payload[i] = c.fill == 0xFF ? 0xFF : static_cast<uint8_t>(c.fill * (i * 37 + 11));
        const std::string out = kitty_image(payload, 0, 0);
        std::vector<std::string> chunks;
        for (size_t at = 0; at < out.size();) {
            ASSERT_EQ(out.compare(at, 3, "\x1b_G"), 0);
            const size_t semicolon = out.find(';', at), end = out.find("\x1b\\", at);
            ASSERT_NE(end, std::string::npos);
            const std::string keys = out.substr(at + 3, semicolon - at - 3);
            EXPECT_EQ(keys.find("m=1") != std::string::npos, end + 2 < out.size()) << keys;
            chunks.push_back(out.substr(semicolon + 1, end - semicolon - 1));
            at = end + 2;
        }
        std::string text;
        for (size_t k = 0; k < chunks.size(); ++k) {
            EXPECT_LE(chunks[k].size(), 4096u);
            if (k + 1 < chunks.size()) {
                EXPECT_EQ(chunks[k].size() % 4, 0u) << "chunk " << k;
            }
            text += chunks[k];
        }
        if (c.base64) {
            EXPECT_EQ(text, c.base64);
        }
        bool ok = false;
        const std::string back = from_base64(text, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(back, std::string(payload.begin(), payload.end()));
    }
}

// ------------------------------------------------------------ character art

TEST(TerminalArt, RowsForEachModeAndTerminal) {
    // The art gets the smaller of the two heights in these cases: a tall terminal does not stretch
    // it, and a short one squeezes 40 rows together.
    struct Case {
        int mode_rows, terminal_rows, rows;
    } cases[] = {{25, 25, 25}, {25, 60, 25}, {40, 25, 25},
                 {40, 33, 33}, {40, 40, 40}, {40, 50, 40}};
    for (auto c : cases) EXPECT_EQ(art_rows(c.mode_rows, c.terminal_rows), c.rows);
}

// A mode of 25 text rows on an 80 x 24 terminal: the bands of text rows 0-23,
// or 1-24 while row 24 holds text, as the text page shows.
TEST_F(TerminalGraphics, TwentyFiveRowsOnTwentyFourShowTheRowsTheTextPageWould) {
    enum Bottom { NOTHING, FRAME, TEXT, RUN_IN_ITS_BAND, RUN_ABOVE };
    struct Case {
        int mode, terminal_rows;
        Bottom bottom;
        ArtView view;
    } cases[] = {
        // EGA, 8 x 14 cells: 24 rows of 14 pixels from row 0 or 1.
        {gfx::MODE_EGA, 24, NOTHING, {24, 0, 336}},
        {gfx::MODE_EGA, 24, FRAME, {24, 0, 336}},
        {gfx::MODE_EGA, 24, TEXT, {24, 14, 336}},
        {gfx::MODE_EGA, 24, RUN_IN_ITS_BAND, {24, 14, 336}},
        {gfx::MODE_EGA, 24, RUN_ABOVE, {24, 0, 336}},
        // CGA, 8 x 8 cells, and Hercules, 9 x 14 with its last row cut.
        {gfx::MODE_CGA, 24, NOTHING, {24, 0, 192}},
        {gfx::MODE_CGA, 24, TEXT, {24, 8, 192}},
        {gfx::MODE_HERCULES, 24, TEXT, {24, 14, 336}},
        // Where every row fits, or the mode has many more: the whole picture.
        {gfx::MODE_EGA, 25, TEXT, {25, 0, 350}},
        {gfx::MODE_VGA, 24, TEXT, {24, 0, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.terminal_rows << " " << c.bottom);
        gfx::set_adapter(c.mode == gfx::MODE_HERCULES ? gfx::ADAPTER_HERCULES : gfx::ADAPTER_VGA);
        ASSERT_TRUE(gfx::set_video_mode(c.mode));
        const gfx::ModeInfo& info = *gfx::graphics_state().info;
        const int last = info.rows - 1;
        put_text(3, 2, "Title", 0x0F);
        auto& runs = gfx::graphics_state().text_runs;
        switch (c.bottom) {
        case NOTHING: break;
        case FRAME: put_text(last, 0, "\xC8\xCD\xCD\xBC", 0x0F); break;
        case TEXT: put_text(last, 10, "Press any key", 0x0F); break;
        // Middles at 24.5 and 23.5 rows.
        case RUN_IN_ITS_BAND:
            runs.push_back({"Press", 40, last * info.cell_height, 40, info.cell_height, 15});
            break;
        case RUN_ABOVE:
            runs.push_back({"Press", 40, (last - 1) * info.cell_height, 40, info.cell_height, 15});
            break;
        }
        EXPECT_EQ(art_view(gfx::graphics_state(), c.terminal_rows), c.view);
    }
}

// In the view of rows 1-24 every text row is one row up, the text routines'
// characters, graphics text between rows and the pixels alike; the band of
// row 0 is left out.
TEST_F(TerminalGraphics, TheViewOfRowsOneToTwentyFourMovesEverythingOneRowUp) {
    ASSERT_TRUE(gfx::set_video_mode(gfx::MODE_EGA));
    gfx::set_colour(9);
    gfx::move_to(0, 7);  // the middle of row 0's band
    gfx::line_to(639, 7);
    gfx::move_to(0, 343);  // the middle of row 24's band
    gfx::line_to(639, 343);
    put_text(10, 30, "Menu", 0x0E);
    // 30 pixels high from y 300: its middle 315, row 22.5 of the picture.
    gfx::graphics_state().text_runs.push_back({"Version", 200, 300, 56, 30, 11});
    auto text_at = [](const std::vector<ArtCell>& art, int row, int col, int n) {
        std::u32string t;
        for (int k = 0; k < n; ++k) t += art[static_cast<size_t>(row) * COLS + col + k].ch;
        return t;
    };
    auto row_of_line = [](const std::vector<ArtCell>& art) {
        std::vector<int> rows;
        for (int r = 0; r < 24; ++r)
            if (std::all_of(art.begin() + r * COLS, art.begin() + (r + 1) * COLS,
                            [](const ArtCell& a) { return a.ch == U'\u2500'; }))
                rows.push_back(r);
        return rows;
    };
    // Row 24 holds no text: rows 0-23, the run's middle at 315 * 24 / 336.
    ArtView top = art_view(gfx::graphics_state(), 24);
    ASSERT_EQ(top, (ArtView{24, 0, 336}));
    auto art = character_art(gfx::graphics_state(), top, COLS, ColourDepth::TRUECOLOUR);
    ASSERT_EQ(art.size(), 24u * COLS);
    EXPECT_EQ(text_at(art, 10, 30, 4), U"Menu");
    EXPECT_EQ(text_at(art, 22, 25, 7), U"Version");
    EXPECT_EQ(row_of_line(art), std::vector<int>{0});
    // Now it does: rows 1-24, the run's middle at (315 - 14) * 24 / 336.
    put_text(24, 33, "Press any key", 0x0F);
    ArtView bottom = art_view(gfx::graphics_state(), 24);
    ASSERT_EQ(bottom, (ArtView{24, 14, 336}));
    ArtConverter converter;
    converter.frame(gfx::graphics_state(), top, COLS, ColourDepth::TRUECOLOUR);
    art = converter.frame(gfx::graphics_state(), bottom, COLS, ColourDepth::TRUECOLOUR);
    EXPECT_EQ(text_at(art, 9, 30, 4), U"Menu");
    EXPECT_EQ(text_at(art, 21, 25, 7), U"Version");
    EXPECT_EQ(text_at(art, 23, 33, 13), U"Press any key");
    EXPECT_EQ(art[23 * COLS + 10].ch, U'\u2500');  // row 24's line, beside the text
    std::vector<int> line_rows = row_of_line(art);
    EXPECT_TRUE(line_rows.empty()) << line_rows[0];  // row 0's line is left out
    EXPECT_EQ(art[0].ch, U' ');
}

struct OverlayCase {
    int mode;
    int art_rows;
    int row, col;          // where the text routines wrote
    int art_row, art_col;  // where the art shows it
};

TEST_F(TerminalGraphics, TextRoutinesCharactersAppearAtTheNearestCell) {
    // A character goes to the cell its middle falls in. Row 20 of 40 has its middle at 20.5 * 25 /
    // 40 = 12.8 and lands on row 12; column 20 of the 40 in CGA lands on 20.5 * 80 / 40 = 41.
    const OverlayCase cases[] = {
        {gfx::MODE_EGA, 25, 10, 30, 10, 30},  {gfx::MODE_EGA, 25, 24, 79, 24, 79},
        {gfx::MODE_VGA, 40, 39, 0, 39, 0},    {gfx::MODE_VGA, 25, 20, 10, 12, 10},
        {gfx::MODE_VGA, 25, 39, 5, 24, 5},    {gfx::MODE_CGA, 25, 12, 20, 12, 41},
        {gfx::MODE_HERCULES, 25, 3, 7, 3, 7},
    };
    for (const OverlayCase& c : cases) {
        SCOPED_TRACE(c.mode);
        gfx::set_adapter(c.mode == gfx::MODE_HERCULES ? gfx::ADAPTER_HERCULES : gfx::ADAPTER_VGA);
        // The machine is not reset between cases, so the checks below also need this call to leave
        // no character from the case before.
        ASSERT_TRUE(gfx::set_video_mode(c.mode));
        put_text(c.row, c.col, "\x01", 0x0E);
        std::vector<ArtCell> art(static_cast<size_t>(c.art_rows) * COLS);
        overlay_text(gfx::graphics_state(), c.art_rows, COLS, ColourDepth::TRUECOLOUR, art);
        for (int r = 0; r < c.art_rows; ++r)
            for (int col = 0; col < COLS; ++col) {
                const ArtCell& a = art[static_cast<size_t>(r) * COLS + col];
                bool here = r == c.art_row && col == c.art_col;
                // Code 1 is the smiling face. Every other cell has to remain a space, so a
                // character shown twice fails as well.
                EXPECT_EQ(a.ch, here ? U'\u263A' : U' ') << r << "," << col;
                // The colour is compared only in the EGA and VGA cases, where attribute 0x0E comes
                // out as yellow.
                if (here && c.mode != gfx::MODE_CGA && c.mode != gfx::MODE_HERCULES) {
                    EXPECT_EQ(a.fg, 0xFFFF55);
                }
            }
    }
}

TEST_F(TerminalGraphics, WhereRowsFallTogetherTheNearestCharacterWins) {
    ASSERT_TRUE(gfx::set_video_mode(gfx::MODE_VGA));
    // Rows 0 and 1 of 40 both fall on row 0 of 25; row 0 is nearer its middle.
    put_text(0, 3, "A", 0x07);
    // Written after "A" and still expected to lose, so the order of writing cannot decide. In
    // units of art rows the middles lie at 0.31 and 0.94, and the first is nearer to 0.5.
    put_text(1, 3, "B", 0x07);
    put_text(1, 4, "C", 0x07);  // alone in its cell: shown
    std::vector<ArtCell> art(25 * COLS);
    overlay_text(gfx::graphics_state(), 25, COLS, ColourDepth::TRUECOLOUR, art);
    EXPECT_EQ(art[3].ch, U'A');
    EXPECT_EQ(art[4].ch, U'C');
}

struct DepthCase {
    ColourDepth depth;
    // -1 means that no colour is set, and -2 that the blue is not checked at this depth.
    int blue, yellow, black;  // the colours the art cells carry
};

TEST_F(TerminalGraphics, ArtInEachColourDepthWithItsText) {
    const DepthCase cases[] = {
        {ColourDepth::TRUECOLOUR, 0x0000AA, 0xFFFF55, 0x000000},
        {ColourDepth::INDEXED256, -2, nearest_256(14), nearest_256(0)},
        {ColourDepth::ANSI16, 4, 11, 0},
        {ColourDepth::ANSI8, 4, 3, 0},
        {ColourDepth::MONO, -1, -1, -1},
    };
    ASSERT_TRUE(gfx::set_video_mode(gfx::MODE_EGA));
    // The top half blue, then a line of text below it.
    video::scroll_blank(0, 0, 11, 79, 0x01, 0);
    put_text(20, 30, "Title", 0x0E);
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.depth));
        auto art = character_art(gfx::graphics_state(), 25, COLS, c.depth);
        ASSERT_EQ(art.size(), 25u * COLS);
        // Row 5 lies well inside the blue area, which ends at row 11, so no edge mixes into this
        // cell.
        const ArtCell& inside = art[5 * COLS + 40];
        if (c.depth == ColourDepth::MONO) {
            EXPECT_EQ(inside.fg, -1);
            EXPECT_EQ(inside.bg, -1);
        } else if (c.blue != -2) {
            // A cell all of one colour: a space on it, or a full block in it.
            EXPECT_TRUE((inside.ch == U' ' && inside.bg == c.blue) ||
                        (inside.ch == U'\u2588' && inside.fg == c.blue))
                << std::hex << static_cast<uint32_t>(inside.ch) << " " << inside.fg << " "
                << inside.bg;
        }
        std::u32string title;
        // Text must come through as its own characters at every depth, not as blocks that imitate
        // its pixels.
        for (int k = 0; k < 5; ++k) title += art[20 * COLS + 30 + k].ch;
        EXPECT_EQ(title, U"Title");
        EXPECT_EQ(art[20 * COLS + 30].fg, c.yellow);
        EXPECT_EQ(art[20 * COLS + 30].bg, c.black);
    }
}

TEST_F(TerminalGraphics, ArtConvertsOnlyChangedCellsAndGetsWhatAWholeConversionGets) {
    ASSERT_TRUE(gfx::set_video_mode(gfx::MODE_EGA));
    draw_sample();
    video::scroll_blank(12, 50, 15, 60, 0x02, 0);  // a filled area for chafa
    ArtConverter converter;
    converter.frame(gfx::graphics_state(), 25, COLS, ColourDepth::TRUECOLOUR);
    gfx::set_colour(12);
    gfx::move_to(10, 340);
    gfx::line_to(630, 200);
    gfx::set_colour(9);
    gfx::move_to(400, 10);
    gfx::line_to(405, 330);
    std::vector<ArtCell> part =
        converter.frame(gfx::graphics_state(), 25, COLS, ColourDepth::TRUECOLOUR);
    std::vector<ArtCell> whole =
        character_art(gfx::graphics_state(), 25, COLS, ColourDepth::TRUECOLOUR);
    ASSERT_EQ(part.size(), whole.size());
    for (size_t i = 0; i < part.size(); ++i)
        EXPECT_EQ(part[i], whole[i]) << "cell " << i / COLS << "," << i % COLS;
    // On a clear screen a vertical line is a box-drawing line, a slanting one
    // a chain of braille dots, one cell or more a row.
    gfx::clear_screen(gfx::CLEAR_SCREEN);
    gfx::set_colour(9);
    gfx::move_to(300, 7);
    gfx::line_to(300, 342);
    gfx::move_to(20, 7);
    gfx::line_to(200, 342);
    whole = character_art(gfx::graphics_state(), 25, COLS, ColourDepth::TRUECOLOUR);
    for (int r = 0; r < 25; ++r) {
        const ArtCell& a = whole[static_cast<size_t>(r) * COLS + 37];
        // The first and last rows hold only part of the line: dots there.
        if (r > 0 && r < 24) {
            EXPECT_EQ(a.ch, U'\u2502') << r;
        } else {
            EXPECT_TRUE(a.ch > 0x2800 && a.ch <= 0x28FF) << r;
        }
        EXPECT_EQ(a.fg, 0x5555FF) << r;
        int dots = 0;
        for (int c = 0; c < 30; ++c) {
            char32_t ch = whole[static_cast<size_t>(r) * COLS + c].ch;
            dots += ch > 0x2800 && ch <= 0x28FF;
        }
        EXPECT_GE(dots, 1) << r;
    }
    // Without braille (the Linux console) the slanting line is left to
    // chafa's blocks and box drawing.
    std::vector<ArtCell> plain =
        character_art(gfx::graphics_state(), 25, COLS, ColourDepth::TRUECOLOUR, ArtSymbols::BLOCKS);
    for (const ArtCell& a : plain) EXPECT_FALSE(a.ch >= 0x2800 && a.ch <= 0x28FF);
}

// A terminal whose locale is not UTF-8 shows ASCII and, through its
// line-drawing set, box lines: the art draws with ASCII strokes (no letters
// or digits, which would read as text) and straight box lines.
TEST_F(TerminalGraphics, ArtForATerminalWithoutUtf8IsAsciiStrokesAndBoxLines) {
    ASSERT_TRUE(gfx::set_video_mode(gfx::MODE_EGA));
    draw_sample();
    gfx::set_colour(15);
    gfx::move_to(300, 7);
    gfx::line_to(300, 342);
    auto art =
        character_art(gfx::graphics_state(), 25, COLS, ColourDepth::ANSI16, ArtSymbols::ASCII);
    int strokes = 0;
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < COLS; ++c) {
            // The text of draw_sample stays as it was written.
            if ((r == 2 || r == 3) && c >= 5 && c < 9) continue;
            char32_t ch = art[static_cast<size_t>(r) * COLS + c].ch;
            SCOPED_TRACE(testing::Message()
                         << r << "," << c << " U+" << std::hex << static_cast<uint32_t>(ch));
            if (ch == U'\u2500' || ch == U'\u2502') continue;
            EXPECT_TRUE(ch >= 0x20 && ch < 0x7F);
            EXPECT_FALSE(std::isalnum(static_cast<int>(ch)));
            strokes += ch != U' ';
        }
    // The slanting lines stay visible, and the straight one is a box line
    // but where the others cross it.
    EXPECT_GE(strokes, 100);
    int box = 0;
    for (int r = 1; r < 24; ++r) box += art[static_cast<size_t>(r) * COLS + 37].ch == U'\u2502';
    EXPECT_GE(box, 20);
    EXPECT_EQ(art[3 * COLS + 5].ch, U'H');
}

TEST_F(TerminalGraphics, GraphicsTextIsWrittenAsTextInTheArt) {
    ASSERT_TRUE(gfx::set_video_mode(gfx::MODE_EGA));
    auto& runs = gfx::graphics_state().text_runs;
    // 3 cells wide at (40, 30), 14 high: row (30 + 7) * 25 / 350 = 2,
    // columns from 5.  Big lettering 24 cells wide: centred on them.
    runs.push_back({"VGS", 40, 30, 24, 14, 14});
    runs.push_back({"BIG", 80, 200, 192, 60, 10, 0, 20});
    // A tail of its lettering below its box, within its reach: part of the
    // words, not of the picture (row 19, column 12).
    gfx::set_colour(10);
    gfx::move_to(100, 268);
    gfx::line_to(100, 278);
    auto art = character_art(gfx::graphics_state(), 25, COLS, ColourDepth::TRUECOLOUR);
    EXPECT_EQ(art[19 * COLS + 12].ch, U' ');
    std::u32string small, big;
    for (int k = 0; k < 3; ++k) small += art[2 * COLS + 5 + k].ch;
    for (int k = 0; k < 3; ++k) big += art[16 * COLS + 20 + k].ch;
    EXPECT_EQ(small, U"VGS");
    EXPECT_EQ(art[2 * COLS + 5].fg, 0xFFFF55);
    EXPECT_EQ(big, U"BIG");  // row (200 + 30) * 25 / 350, columns 10-34
    EXPECT_EQ(art[16 * COLS + 20].fg, 0x55FF55);
}

// One art cell at a time, worked out from the rules: EGA's 640 x 350 on
// 80 x 25 makes an art cell 8 x 14 pixels; its braille dots are columns
// 0-3 and 4-7, rows 0-3, 4-6, 7-10 and 11-13 (4 y / 14); a cell with at most
// 2/5 of its pixels lit is line drawing, a straight line through the middle
// rows or down a whole side a box line, any other shape its dots; more is
// filled, through chafa.  Characters of the text routines that fall in one
// cell: the one nearest its middle, of two as near the lower.
TEST_F(TerminalGraphics, OneCellOfArtIsTheSymbolAndColoursOfItsPixels) {
    struct Pixels {
        int x0, y0, x1, y1;  // inclusive, from the cell's first pixel
        int colour;
    };
    struct Text {
        int row, col;  // of the mode's text grid
        char ch;
    };
    struct Case {
        const char* name;
        int mode;
        std::vector<Pixels> pixels;
        std::vector<Text> texts;
        ArtCell cell;  // at column 10 of art row
        int row = 5;
    } cases[] = {
        {"top pixel row: dots 1 and 4",
         gfx::MODE_EGA,
         {{0, 0, 7, 0, 9}},
         {},
         {U'\u2809', 0x5555FF, 0}},
        {"bottom pixel row: dots 7 and 8",
         gfx::MODE_EGA,
         {{0, 13, 7, 13, 9}},
         {},
         {U'\u28C0', 0x5555FF, 0}},
        {"second dot row: a box line",
         gfx::MODE_EGA,
         {{0, 4, 7, 4, 9}},
         {},
         {U'\u2500', 0x5555FF, 0}},
        {"third dot row: a box line",
         gfx::MODE_EGA,
         {{0, 10, 7, 10, 9}},
         {},
         {U'\u2500', 0x5555FF, 0}},
        {"first pixel column", gfx::MODE_EGA, {{0, 0, 0, 13, 12}}, {}, {U'\u2502', 0xFF5555, 0}},
        {"last pixel column", gfx::MODE_EGA, {{7, 0, 7, 13, 12}}, {}, {U'\u2502', 0xFF5555, 0}},
        {"first column, top half: dots 1 and 2",
         gfx::MODE_EGA,
         {{0, 0, 0, 6, 12}},
         {},
         {U'\u2803', 0xFF5555, 0}},
        {"a white line", gfx::MODE_EGA, {{0, 7, 7, 7, 15}}, {}, {U'\u2500', 0xFFFFFF, 0}},
        {"a white column", gfx::MODE_EGA, {{3, 0, 3, 13, 15}}, {}, {U'\u2502', 0xFFFFFF, 0}},
        {"falling diagonal: dots 1 2 6 8",
         gfx::MODE_EGA,
         {{0, 0, 0, 0, 10}, {1, 4, 1, 4, 10}, {5, 8, 5, 8, 10}, {7, 12, 7, 12, 10}},
         {},
         {U'\u28A3', 0x55FF55, 0}},
        {"rising diagonal: dots 4 5 3 7",
         gfx::MODE_EGA,
         {{7, 0, 7, 0, 10}, {6, 4, 6, 4, 10}, {2, 8, 2, 8, 10}, {0, 12, 0, 12, 10}},
         {},
         {U'\u285C', 0x55FF55, 0}},
        {"one pixel, bottom right: dot 8",
         gfx::MODE_EGA,
         {{7, 13, 7, 13, 14}},
         {},
         {U'\u2880', 0xFFFF55, 0}},
        {"the commonest colour",
         gfx::MODE_EGA,
         {{0, 7, 2, 7, 14}, {3, 7, 7, 7, 11}},
         {},
         {U'\u2500', 0x55FFFF, 0}},
        // chafa's blocks without the inverted ones: the lower half, in the
        // background's colour, on green.
        {"the top half filled", gfx::MODE_EGA, {{0, 0, 7, 6, 2}}, {}, {U'\u2584', 0, 0x00AA00}},
        {"the left half filled", gfx::MODE_EGA, {{0, 0, 3, 13, 4}}, {}, {U'\u258C', 0xAA0000, 0}},
        {"nothing", gfx::MODE_EGA, {}, {}, {U' ', -1, 0}},
        // VGA's 40 rows of 12 pixels on 25 art rows of 19.2: rows 3 and 4
        // (middles 42 and 54) lie as near art row 2's middle (48).
        {"a tie between two text rows",
         gfx::MODE_VGA,
         {},
         {{3, 10, 'A'}, {4, 10, 'B'}},
         {U'B', 0xAAAAAA, 0},
         2},
        // Rows 0 and 1 (6 and 18) both on art row 0 (9.6): the nearer wins.
        {"the nearer of two text rows",
         gfx::MODE_VGA,
         {},
         {{0, 10, 'A'}, {1, 10, 'B'}},
         {U'A', 0xAAAAAA, 0},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(gfx::set_video_mode(c.mode));
        gfx::GraphicsState& g = gfx::graphics_state();
        const int x = 10 * 8, y = 5 * 14;
        for (const Pixels& p : c.pixels)
            for (int py = p.y0; py <= p.y1; ++py)
                for (int px = p.x0; px <= p.x1; ++px)
                    g.pixels[static_cast<size_t>(y + py) * g.info->width + x + px] =
                        static_cast<uint8_t>(p.colour);
        for (const Text& t : c.texts) put_text(t.row, t.col, std::string(1, t.ch), 0x07);
        auto art = character_art(g, 25, COLS, ColourDepth::TRUECOLOUR);
        const ArtCell& got = art[static_cast<size_t>(c.row) * COLS + 10];
        EXPECT_EQ(got, c.cell) << "U+" << std::hex << static_cast<uint32_t>(got.ch) << " " << got.fg
                               << " " << got.bg;
        // The cells around it stay empty.
        for (int r = 0; r < 25; ++r)
            for (int col = 0; col < COLS; ++col)
                if (r != c.row || col != 10) {
                    EXPECT_EQ(art[static_cast<size_t>(r) * COLS + col].ch, U' ') << r << "," << col;
                }
    }
}

// A graphics text run replaced by another or taken away changes which
// pixels are words: converting only the changed cells gets what a whole
// conversion gets.  Each run's pixels are strokes in its colour in its box.
TEST_F(TerminalGraphics, ArtAfterARunIsReplacedOrRemovedIsWhatAWholeConversionGets) {
    auto strokes = [](const gfx::TextRun& run, int colour) {
        for (int x = run.x; x < run.x + run.width; x += 3) {
            gfx::set_colour(colour);
            gfx::move_to(x, run.y);
            gfx::line_to(x + 2, run.y + run.height - 1);
        }
    };
    const gfx::TextRun old_run{"Old words", 100, 100, 72, 14, 14};
    const gfx::TextRun new_run{"New", 100, 100, 40, 20, 11};
    enum Change { REPLACED, REMOVED };
    for (Change change : {REPLACED, REMOVED}) {
        SCOPED_TRACE(change);
        ASSERT_TRUE(gfx::set_video_mode(gfx::MODE_EGA));
        gfx::GraphicsState& g = gfx::graphics_state();
        draw_sample();
        strokes(old_run, old_run.colour);
        g.text_runs.push_back(old_run);
        ArtConverter converter;
        converter.frame(g, 25, COLS, ColourDepth::TRUECOLOUR);
        strokes(old_run, 0);
        g.text_runs.clear();
        if (change == REPLACED) {
            strokes(new_run, new_run.colour);
            g.text_runs.push_back(new_run);
        }
        // A line in the old run's colour across where it was.
        gfx::set_colour(old_run.colour);
        gfx::move_to(90, 107);
        gfx::line_to(190, 107);
        std::vector<ArtCell> part = converter.frame(g, 25, COLS, ColourDepth::TRUECOLOUR);
        std::vector<ArtCell> whole = character_art(g, 25, COLS, ColourDepth::TRUECOLOUR);
        ASSERT_EQ(part.size(), whole.size());
        for (size_t i = 0; i < part.size(); ++i)
            EXPECT_EQ(part[i], whole[i]) << "cell " << i / COLS << "," << i % COLS;
    }
}

// Braille where the terminal's fonts have it; blocks on the Linux console;
// ASCII strokes where the locale is not UTF-8.
TEST(TerminalArt, TheSymbolsForEachTerminalAndCodeset) {
    struct Case {
        const char* term;
        const char* codeset;
        ArtSymbols symbols;
    } cases[] = {
        {"xterm-256color", "UTF-8", ArtSymbols::BRAILLE},
        {"tmux-256color", "UTF-8", ArtSymbols::BRAILLE},
        {"", "UTF-8", ArtSymbols::BRAILLE},
        {"linux", "UTF-8", ArtSymbols::BLOCKS},
        {"linux-16color", "UTF-8", ArtSymbols::BLOCKS},
        {"linux", "ISO-8859-1", ArtSymbols::ASCII},
        {"xterm-256color", "ISO-8859-1", ArtSymbols::ASCII},
        {"xterm", "ANSI_X3.4-1968", ArtSymbols::ASCII},
    };
    for (const Case& c : cases) {
        TerminalCharset charset(c.codeset, "", "", "");
        EXPECT_EQ(art_symbols_for(c.term, charset.utf8()), c.symbols) << c.term << " " << c.codeset;
    }
}

// A small run drawn just after bigger lettering and beside it belongs to it:
// the art writes it straight after the lettering's last character.  Big
// lettering "BIG" at (80, 200), 192 x 60, is on row (200 + 30) * 25 / 350 =
// 16, columns 20-22 (centred on its extent, columns 10-33).
TEST_F(TerminalGraphics, ASmallRunBesideLetteringFollowsItAsOneWord) {
    struct Case {
        const char* name;
        int x, y, height;  // of "(s)", 24 pixels wide
        int row, col;      // where the art writes it
    } cases[] = {
        {"5 pixels after it", 277, 240, 15, 16, 23},
        {"overlapping its end", 269, 240, 15, 16, 23},
        {"a character's width after it: its own place", 280, 240, 15, 17, 35},
        {"taller than the lettering", 277, 200, 70, 16, 35},
        {"below it", 277, 262, 15, 19, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(gfx::set_video_mode(gfx::MODE_EGA));
        auto& runs = gfx::graphics_state().text_runs;
        runs.push_back({"BIG", 80, 200, 192, 60, 10});
        runs.push_back({"(s)", c.x, c.y, 24, c.height, 14});
        auto art = character_art(gfx::graphics_state(), 25, COLS, ColourDepth::TRUECOLOUR);
        std::u32string big, small;
        for (int k = 0; k < 3; ++k) big += art[16 * COLS + 20 + k].ch;
        for (int k = 0; k < 3; ++k) small += art[static_cast<size_t>(c.row) * COLS + c.col + k].ch;
        EXPECT_EQ(big, U"BIG");
        EXPECT_EQ(small, U"(s)");
        EXPECT_EQ(art[static_cast<size_t>(c.row) * COLS + c.col].fg, 0xFFFF55);
    }
}

// A small font's text takes more cells than its extent; a line that lay
// apart from it in the picture is kept a blank cell away from the words.
// The line runs along y 105 (row 7, dot row 2: a box line).
TEST_F(TerminalGraphics, ALabelPastItsExtentIsKeptACellApartFromTheDrawing) {
    struct Case {
        const char* name;
        int x, width;  // of "Optimum bias", y 100, 11 high
        int line_from, line_to;
        int blank;  // the cell left blank, -1 none
        int line;   // a cell of the line beside the words
    } cases[] = {
        // Extent columns 0-8, text 0-11: the line from column 12 starts at 13.
        {"past its right end", 2, 66, 96, 300, 12, 13},
        // Text as wide as its extent: the line beside it is the picture's.
        {"within its extent", 0, 96, 96, 300, -1, 12},
        // Clamped to the right margin: text 68-79, extent from column 75.
        {"pushed left of its extent", 600, 30, 300, 560, 67, 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(gfx::set_video_mode(gfx::MODE_EGA));
        gfx::set_colour(3);
        gfx::move_to(c.line_from, 105);
        gfx::line_to(c.line_to, 105);
        gfx::graphics_state().text_runs.push_back({"Optimum bias", c.x, 100, c.width, 11, 3});
        auto art = character_art(gfx::graphics_state(), 25, COLS, ColourDepth::TRUECOLOUR);
        const ArtCell* row = &art[7 * COLS];
        if (c.blank >= 0) {
            EXPECT_EQ(row[c.blank], (ArtCell{U' ', -1, 0})) << c.blank;
        }
        EXPECT_EQ(row[c.line], (ArtCell{U'\u2500', 0x00AAAA, 0})) << c.line;
    }
}

TEST_F(TerminalGraphics, KittyScaledPicturesAreShrunkByTheProgram) {
    ASSERT_TRUE(gfx::set_video_mode(gfx::MODE_VGA));
    draw_sample();
    KittyPictures writer;
    // 8 x 12 cells, 24 rows: 480 pixel rows shrunk to 288, 48 columns, sent
    // at that size with no cell count for the terminal to scale to.
    std::string first = writer.changed(gfx::graphics_state(), PictureArea{0, 0, 24, 80, 8, 12});
    EXPECT_NE(first.find("\x1b[1;17H\x1b_Ga=T,f=100,t=d,i=1,C=1,q=2,"), std::string::npos);
    put_text(20, 10, "Menu item", 0x0F);  // pixels 240-251: rows 12 (0-based)
    std::string update = writer.changed(gfx::graphics_state(), PictureArea{0, 0, 24, 80, 8, 12});
    EXPECT_EQ(update.find("\x1b[13;"), 0u) << update.substr(0, 40);
    EXPECT_NE(update.find(",i=2,z=2,C=1,q=2,"), std::string::npos);
}

TEST(TerminalArt, OnlyChangedCellsAreSent) {
    std::vector<ArtCell> art(25 * COLS, ArtCell{U'\u2580', 0xAA0000, 0x0000AA});
    ArtWriter w(ColourDepth::TRUECOLOUR);
    // The last two arguments are the origin, counted from 0, while the terminal counts from 1.
    // Origin (1, 2) therefore shows up as the position 2;3.
    std::string full = w.frame(art, 25, COLS, 1, 2);
    EXPECT_EQ(full.substr(0, 8), "\x1b[0m\x1b[2J");
    EXPECT_NE(full.find("\x1b[2;3H"), std::string::npos);
    EXPECT_NE(full.find("\x1b[0;38;2;170;0;0;48;2;0;0;170m"), std::string::npos);
    EXPECT_EQ(w.frame(art, 25, COLS, 1, 2), "");
    art[3 * COLS + 4] = ArtCell{U'x', 0xFFFF55, 0};
    // Cell (3, 4) at origin (1, 2) is terminal row 1 + 3 + 1 = 5 and column 2 + 4 + 1 = 7. The
    // closing reset keeps the colours from spreading to later output.
    EXPECT_EQ(w.frame(art, 25, COLS, 1, 2), "\x1b[5;7H\x1b[0;38;2;255;255;85;48;2;0;0;0mx\x1b[0m");
    ArtWriter mono(ColourDepth::ANSI16);
    std::vector<ArtCell> two(2, ArtCell{U'a', 12, 1});
    // Two equal neighbours share one move and one colour change. Bright foreground 12 becomes 90 +
    // 4 = 94 and background 1 becomes 40 + 1 = 41.
    EXPECT_EQ(mono.frame(two, 1, 2, 0, 0), "\x1b[0m\x1b[2J\x1b[1;1H\x1b[0;94;41maa\x1b[0m");
}

// ------------------------------------------------------------ pacing

// A presenter on a clock of the test's own, with every picture it sends
// recorded: when, and how many bytes.
struct PacedLine {
    struct Sent {
        long long at;
        size_t bytes;
    };
    long long now = 0;
    std::vector<Sent> sent;
    GraphicsPresenter presenter{[this] { return now; },
                                [this](const std::string& out) {
                                    sent.push_back({now, out.size()});
                                }};
    explicit PacedLine(GraphicsProtocol protocol) {
        GraphicsHints hints;
        hints.kitty_answered = protocol == GraphicsProtocol::KITTY;
        hints.sixel_listed = protocol == GraphicsProtocol::SIXEL;
        presenter.set_hints(hints);
        presenter.take_cell_size(8, 16);
    }
    // Advances the clock a millisecond at a time until a picture goes out
    // or `limit` milliseconds have passed; true when one went.
    bool run_until_sent(long long limit) {
        for (long long end = now + limit; now <= end; ++now)
            if (presenter.present(gfx::graphics_state(), ROWS, COLS)) return true;
        return false;
    }
};

// A figure that moves over most of the screen: each step takes the last
// one's lines away and draws its own.
void draw_figure_step(int step) {
    for (int k : {step - 1, step}) {
        if (k < 0) continue;
        for (int i = 0; i < 12; ++i) {
            gfx::set_colour(k == step ? (i + step) % 15 + 1 : 0);
            gfx::move_to(0, i * 29);
            gfx::line_to(639, (i * 29 + 37 * k) % 350);
        }
    }
}

class PicturePacing : public TerminalGraphics,
                      public testing::WithParamInterface<GraphicsProtocol> {};

TEST_P(PicturePacing, PicturesOnTheirOwnKeepToTheBurstAndTheRate) {
    ASSERT_TRUE(gfx::set_video_mode(gfx::MODE_EGA));
    PacedLine line(GetParam());
    // Ten seconds of a figure that changes as often as it is shown.
    int step = 0;
    draw_figure_step(step);
    while (line.now < 10000)
        if (line.run_until_sent(10000 - line.now)) draw_figure_step(++step);
    ASSERT_GT(line.sent.size(), 3u);
    size_t total = 0;
    for (const auto& s : line.sent) total += s.bytes;
    ASSERT_GT(total, 4 * static_cast<size_t>(PICTURE_BURST_BYTES)) << "the budget was never needed";
    // Before each picture, what went out since any earlier one is within
    // the burst and what the line took meanwhile (a millisecond's rounding
    // allowed).  The worst window is reported.
    long long worst = LLONG_MIN;
    std::string where;
    for (size_t k = 1; k < line.sent.size(); ++k) {
        long long bytes = 0;
        for (size_t i = k; i-- > 0;) {
            bytes += static_cast<long long>(line.sent[i].bytes);
            const long long elapsed = line.sent[k].at - line.sent[i].at;
            const long long over =
                bytes - (PICTURE_BURST_BYTES + (elapsed + 1) * PICTURE_BYTES_PER_SECOND / 1000);
            if (over > worst) {
                worst = over;
                where = std::to_string(bytes) + " bytes in pictures " + std::to_string(i) + " to " +
                        std::to_string(k - 1) + ", then picture " + std::to_string(k) + " after " +
                        std::to_string(elapsed) + " ms";
            }
        }
    }
    EXPECT_LE(worst, 0) << where;
}

TEST_P(PicturePacing, APictureThatAnswersAKeyGoesOutWithinItsIntervalWhateverTheDebt) {
    ASSERT_TRUE(gfx::set_video_mode(gfx::MODE_EGA));
    PacedLine line(GetParam());
    // Keys that each change most of the screen, until the line owes so much
    // that a picture on its own would be held back well past the interval.
    int step = 0;
    draw_figure_step(step);
    ASSERT_TRUE(line.run_until_sent(1));
    for (int i = 0; i < 100; ++i) {
        draw_figure_step(++step);
        if (line.presenter.due_ms(gfx::graphics_state()) > 4 * PICTURE_INTERVAL_MS) break;
        line.presenter.input();
        ASSERT_TRUE(line.run_until_sent(10000));
    }
    ASSERT_GT(line.presenter.due_ms(gfx::graphics_state()), 4 * PICTURE_INTERVAL_MS);
    // A key comes, and what it changed is sent once the interval since the
    // last picture is over, not before.
    const long long last = line.sent.back().at;
    line.presenter.input();
    put_text(9, 10, "Menu item", 0x1F);
    line.now = last + PICTURE_INTERVAL_MS - 1;
    EXPECT_FALSE(line.presenter.present(gfx::graphics_state(), ROWS, COLS));
    line.now = last + PICTURE_INTERVAL_MS;
    EXPECT_TRUE(line.presenter.present(gfx::graphics_state(), ROWS, COLS));
    // Its bytes still count: the figure's next picture waits for the line.
    draw_figure_step(++step);
    EXPECT_GT(line.presenter.due_ms(gfx::graphics_state()), PICTURE_INTERVAL_MS);
}

// A shrunk picture that changes on its own goes in coarse colours, which
// cost far less; once it stops changing the exact picture follows, and
// what answers a key is exact at once.
TEST_F(TerminalGraphics, ShrunkPicturesOnTheirOwnGoCoarseThenExactWhenQuiet) {
    ASSERT_TRUE(gfx::set_video_mode(gfx::MODE_EGA));
    long long now = 0;
    test_support::SixelScreen screen(ROWS, COLS, 7, 17);
    GraphicsPresenter presenter([&] { return now; },
                                [&](const std::string& out) { screen.feed(out); });
    GraphicsHints hints;
    hints.sixel_listed = true;
    presenter.set_hints(hints);
    presenter.take_cell_size(7, 17);
    const PictureArea area{0, 0, ROWS - 1, COLS, 7, 17};
    const PicturePlace place = place_picture(*gfx::graphics_state().info, area);
    ASSERT_TRUE(place.fit.scaled);
    // Sixel colours go in whole percents.
    auto through_sixel = [](uint32_t p) {
        uint32_t v = 0;
        for (int shift = 0; shift < 24; shift += 8)
            v |= ((((p >> shift & 0xFF) * 100 + 127) / 255 * 255 + 50) / 100) << shift;
        return v;
    };
    // How many of the screen's pixels of the picture differ from the exact
    // picture.
    auto differing = [&] {
        const CellPicture exact = cell_picture(gfx::graphics_state(), place, BlendLevels::EIGHT);
        int differ = 0;
        for (int y = 0; y < exact.height; ++y)
            for (int x = 0; x < exact.width; ++x)
                differ += screen.at(place.left * 7 + x, place.top * 17 + y) !=
                          through_sixel(exact.pixels[static_cast<size_t>(y) * exact.width + x]);
        return differ;
    };
    // Whether every pixel painted since `before` is coarse.
    const uint32_t levels[] = {0, 0x55, 0xAA, 0xFF};
    auto all_coarse = [&](const std::vector<uint32_t>& before) {
        for (size_t i = 0; i < screen.pixels.size(); ++i)
            for (int shift = 0; shift < 24 && screen.pixels[i] != before[i]; shift += 8)
                if (std::none_of(std::begin(levels), std::end(levels), [&](uint32_t level) {
                        return through_sixel(level) == (screen.pixels[i] >> shift & 0xFF);
                    }))
                    return false;
        return true;
    };
    auto run_until_sent = [&](long long limit) {
        for (long long end = now + limit; now <= end; ++now)
            if (presenter.present(gfx::graphics_state(), ROWS, COLS)) return true;
        return false;
    };
    draw_figure_step(0);
    ASSERT_TRUE(run_until_sent(1));
    EXPECT_EQ(differing(), 0) << "a screen's first picture is exact";
    EXPECT_FALSE(all_coarse(std::vector<uint32_t>(screen.pixels.size(), 0)))
        << "the sample has no blends to round";
    const std::vector<uint32_t> before = screen.pixels;
    const CellPicture was = cell_picture(gfx::graphics_state(), place);
    draw_figure_step(1);
    ASSERT_TRUE(run_until_sent(PICTURE_INTERVAL_MS));
    EXPECT_GT(differing(), 0);
    EXPECT_TRUE(all_coarse(before)) << "every blend the change brought was rounded";
    // In the cells where the picture did not change, what was sent exactly
    // stays.
    const CellPicture is = cell_picture(gfx::graphics_state(), place);
    std::vector<uint8_t> cell_changed(static_cast<size_t>(COLS) * ROWS, 0);
    for (int y = 0; y < is.height; ++y)
        for (int x = 0; x < is.width; ++x)
            if (const size_t i = static_cast<size_t>(y) * is.width + x;
                is.pixels[i] != was.pixels[i])
                cell_changed[static_cast<size_t>(y / 17) * COLS + x / 7] = 1;
    int kept_changed = 0;
    for (int y = 0; y < is.height; ++y)
        for (int x = 0; x < is.width; ++x) {
            const size_t at = static_cast<size_t>(place.top * 17 + y) * screen.width() +
                              static_cast<size_t>(place.left * 7 + x);
            kept_changed += !cell_changed[static_cast<size_t>(y / 17) * COLS + x / 7] &&
                            screen.pixels[at] != before[at];
        }
    EXPECT_EQ(kept_changed, 0);
    // Quiet: the exact picture follows when the settling time is over.
    EXPECT_GT(presenter.due_ms(gfx::graphics_state()), 0);
    const long long coarse_at = now;
    ASSERT_TRUE(run_until_sent(1000));
    EXPECT_EQ(now - coarse_at, PICTURE_SETTLE_MS);
    EXPECT_EQ(differing(), 0);
    EXPECT_EQ(presenter.due_ms(gfx::graphics_state()), -1) << "nothing more to send";
    // A key's answer is exact straight away.
    presenter.input();
    draw_figure_step(2);
    ASSERT_TRUE(run_until_sent(PICTURE_INTERVAL_MS));
    EXPECT_EQ(differing(), 0);
    EXPECT_EQ(presenter.due_ms(gfx::graphics_state()), -1);
}

INSTANTIATE_TEST_SUITE_P(Protocols, PicturePacing,
                         testing::Values(GraphicsProtocol::SIXEL, GraphicsProtocol::KITTY,
                                         GraphicsProtocol::ART),
                         [](const auto& info) {
                             switch (info.param) {
                             case GraphicsProtocol::SIXEL: return std::string("Sixel");
                             case GraphicsProtocol::KITTY: return std::string("Kitty");
                             case GraphicsProtocol::ART: break;
                             }
                             return std::string("Art");
                         });

// What a screen goes on drawing after the picture that answered a key (a
// page drawn in steps) follows whole, however large.
TEST_P(PicturePacing, WhatFollowsTheAnswerToAKeyGoesWhole) {
    if (GetParam() == GraphicsProtocol::ART) GTEST_SKIP() << "character art has no budget";
    ASSERT_TRUE(gfx::set_video_mode(gfx::MODE_EGA));
    PacedLine line(GetParam());
    ASSERT_TRUE(line.run_until_sent(1));
    line.presenter.input();
    put_text(2, 5, "Page", 0x1F);
    ASSERT_TRUE(line.run_until_sent(1000));
    // The rest of the page, on its own.
    draw_figure_step(0);
    draw_figure_step(1);
    ASSERT_TRUE(line.run_until_sent(1000));
    EXPECT_GT(line.sent.back().bytes, static_cast<size_t>(OWN_PICTURE_BYTES));
    EXPECT_EQ(line.presenter.due_ms(gfx::graphics_state()), -1) << "nothing left to send";
}

// A figure that changes more than the line can take (rays from one point,
// a hundred a second, as a saver draws them at its fastest), on terminals
// that keep or fill what a sixel image leaves and kitty with and without
// painting into its picture.
struct FastFigureCase {
    const char* name;
    GraphicsProtocol protocol;
    bool fills_sixel_gaps, kitty_itself;
    int cell_width, cell_height;
};

void PrintTo(const FastFigureCase& c, std::ostream* out) { *out << c.name; }

class FastFigure : public TerminalGraphics, public testing::WithParamInterface<FastFigureCase> {};

TEST_P(FastFigure, GoesInSmallPicturesSeveralASecondAndEndsExact) {
    const FastFigureCase& c = GetParam();
    ASSERT_TRUE(gfx::set_video_mode(gfx::MODE_EGA));
    long long now = 0;
    PictureScreen screen(ROWS, COLS, c.cell_width, c.cell_height);
    struct Sent {
        long long at;
        size_t bytes;
    };
    std::vector<Sent> sent;
    GraphicsPresenter presenter([&] { return now; },
                                [&](const std::string& out) {
                                    sent.push_back({now, out.size()});
                                    screen.feed(out);
                                });
    GraphicsHints hints;
    hints.kitty_answered = c.protocol == GraphicsProtocol::KITTY;
    hints.kitty_window = c.kitty_itself;
    hints.sixel_listed = c.protocol == GraphicsProtocol::SIXEL;
    hints.fills_sixel_gaps = c.fills_sixel_gaps;
    presenter.set_hints(hints);
    presenter.take_cell_size(c.cell_width, c.cell_height);
    ASSERT_TRUE(presenter.present(gfx::graphics_state(), ROWS, COLS));
    const size_t first = sent.size();

    constexpr long long RUN_MS = 6000;
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
    };
    int colour = 15;
    for (; now < RUN_MS; ++now) {
        if (now % 10 == 0) {
            if (next(50) == 0) colour = next(15) + 1;
            gfx::set_colour(colour);
            gfx::move_to(320, 175);
            gfx::line_to(320 + 5 * (next(201) - 100), 175 + 5 * (next(101) - 50));
        }
        presenter.present(gfx::graphics_state(), ROWS, COLS);
    }
    ASSERT_GT(sent.size(), first + 30);
    // Each picture small, at least five in every second, and over any five
    // seconds within what the line takes.
    size_t most = 0, total = 0;
    for (size_t i = first; i < sent.size(); ++i) {
        most = std::max(most, sent[i].bytes);
        total += sent[i].bytes;
    }
    EXPECT_LE(most, 2 * static_cast<size_t>(OWN_PICTURE_BYTES));
    for (long long second = 1000; second + 1000 <= RUN_MS; second += 1000) {
        const auto n = std::count_if(sent.begin(), sent.end(), [&](const Sent& p) {
            return p.at >= second && p.at < second + 1000;
        });
        EXPECT_GE(n, 5) << "pictures in the second from " << second << " ms";
    }
    for (size_t i = first; i < sent.size(); ++i) {
        size_t bytes = 0;
        for (size_t j = i; j < sent.size() && sent[j].at < sent[i].at + 5000; ++j)
            bytes += sent[j].bytes;
        EXPECT_LE(bytes, 5 * static_cast<size_t>(PICTURE_BYTES_PER_SECOND))
            << "in the five seconds from " << sent[i].at << " ms";
        if (bytes > 5 * static_cast<size_t>(PICTURE_BYTES_PER_SECOND)) break;
    }
    EXPECT_GT(total, 3 * static_cast<size_t>(OWN_BYTES_PER_SECOND))
        << "the figure should change more than the line can take";

    // Once it stands still, the picture follows whole and exact.
    for (const long long end = now + 2000; now < end; ++now)
        presenter.present(gfx::graphics_state(), ROWS, COLS);
    EXPECT_EQ(presenter.due_ms(gfx::graphics_state()), -1);
    const PictureArea area{0,
                           0,
                           c.protocol == GraphicsProtocol::SIXEL ? ROWS - 1 : ROWS,
                           COLS,
                           c.cell_width,
                           c.cell_height};
    std::unique_ptr<PictureEncoder> fresh = pixel_encoder(c.protocol);
    PictureScreen full(ROWS, COLS, c.cell_width, c.cell_height);
    full.feed(fresh->whole(gfx::graphics_state(), area));
    EXPECT_TRUE(screen.well_formed && full.well_formed);
    EXPECT_FALSE(screen.off_screen);
    if (c.fills_sixel_gaps) {
        EXPECT_EQ(screen.sixel_gaps, 0);
    }
    EXPECT_FALSE(screen.edited_under_images);
    EXPECT_EQ(screen.edits > 0, c.kitty_itself) << "painted into the picture where kitty can";
    if (c.protocol == GraphicsProtocol::KITTY) {
        EXPECT_LE(screen.most_live, MAX_KITTY_PARTS + 1);
    }
    const std::vector<uint32_t> partly = screen.view(), whole = full.view();
    size_t different = 0;
    for (size_t i = 0; i < partly.size(); ++i) different += partly[i] != whole[i];
    // A shrunk sixel picture of more than 256 colours is only near itself.
    EXPECT_LE(different, c.cell_width == 8 ? 0u : partly.size() / 200) << "of " << partly.size();
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, FastFigure,
    testing::Values(FastFigureCase{"SixelKept", GraphicsProtocol::SIXEL, false, false, 8, 16},
                    FastFigureCase{"SixelFilled", GraphicsProtocol::SIXEL, true, false, 8, 16},
                    FastFigureCase{"SixelShrunk", GraphicsProtocol::SIXEL, false, false, 7, 17},
                    FastFigureCase{"KittyItself", GraphicsProtocol::KITTY, false, true, 8, 16},
                    FastFigureCase{"KittyProtocol", GraphicsProtocol::KITTY, false, false, 8, 16},
                    FastFigureCase{"KittyShrunk", GraphicsProtocol::KITTY, false, true, 7, 17}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
