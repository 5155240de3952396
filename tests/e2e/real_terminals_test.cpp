// The graphics screens in the terminal emulators people run, under an X
// server of the test's own: keys typed through X, the window read back as
// pixels and each picture compared with the program's framebuffer.
//
// The framebuffer is the same program run through the same keys in the
// pseudo-terminal harness, claiming a sixel terminal whose cells hold the
// mode's picture pixel for pixel (10 x 20 for 640 x 480, 8 x 16 for
// 640 x 350), its sixel output painted as a terminal would.  Where the real
// terminal shows the picture at another size, the framebuffer is
// area-averaged to the size measured from the screenshot.  Then:
//   - every inked pixel of the framebuffer lights a pixel where it falls on
//     the screen (no row or column of a glyph lost by the scaling);
//   - at its own size the picture is the framebuffer, pixel for pixel;
//   - no pixel of the terminal's own background shows in the cells the
//     picture covers (given a background no picture uses, or mlterm's white);
//   - on leaving a screen its picture is gone.
// Cell size and placement are measured from the screenshot: the window's
// size over 80 x 25 cells (no borders), and the best fit of the picture
// around the bounding box of its ink.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e_support.h"
#include "pty_harness.h"
#include "tests/support/sixel_screen.h"
#include "x_terminal.h"

namespace {

using namespace e2e;
using namespace std::chrono_literals;

const std::string BIN = E2E_BIN_DIR;
constexpr int COLS = 80, ROWS = 25;

// A background none of the programs' palettes holds.
constexpr uint32_t MARKED_BACKGROUND = 0x2050A0;

struct Terminal {
    const char* name;
    TerminalCommand command;
    std::string package;  // what provides command.argv[0]
    uint32_t background;  // the terminal's own
};

std::vector<std::string> xterm(const char* font) {
    return {"xterm",
            "-ti",
            "vt340",
            "-xrm",
            "XTerm*decTerminalID: vt340",
            "-xrm",
            "XTerm*numColorRegisters: 256",
            "-fn",
            font,
            "-b",
            "0",
            "-geometry",
            "80x25+0+0",
            "-bg",
            "#2050A0",
            "-fg",
            "white",
            "+sb",
            "-e"};
}

const Terminal XTERM_8X16{"Xterm8x16", {xterm("8x16"), {}, "xterm"}, "xterm", MARKED_BACKGROUND};
const Terminal XTERM_10X20{"Xterm10x20", {xterm("10x20"), {}, "xterm"}, "xterm", MARKED_BACKGROUND};
// Font size 9 gives cells of 7 x 17: neither mode's picture fits 80 x 25.
const Terminal KITTY_SCALED{
    "KittyScaled",
    {{"kitty", "--config", "NONE", "--class", "e2ekitty", "-o", "font_size=9", "-o",
      "window_padding_width=0", "-o", "initial_window_width=80c", "-o", "initial_window_height=25c",
      "-o", "remember_window_size=no", "-o", "cursor_blink_interval=0", "-o", "background=#2050A0"},
     {"LIBGL_ALWAYS_SOFTWARE=1"},
     "e2ekitty"},
    "kitty",
    MARKED_BACKGROUND};
// Its own defaults, white background and all; no borders or scroll bar.
const Terminal MLTERM{
    "Mlterm",
    {{"mlterm", "--border=0", "--sbmod=none", "--geometry", "80x25+0+0", "-e"}, {}, "mlterm"},
    "mlterm",
    0xFFFFFF};

enum Kind {
    TEXT,     // a text screen; a picture before it must be gone
    PICTURE,  // a picture that stands still: compared with the framebuffer
    FIGURE,   // a picture that moves: whole cells, no background, then gone
};

struct Step {
    std::string text;               // typed first
    std::vector<std::string> keys;  // then these X keys
    const char* screen;
    Kind kind;
    // The framebuffers the program's own tests hold for the screen (in the
    // source tree; 640 x 480 and 640 x 350), which the one taken here must be.
    const char* golden_vga = nullptr;
    const char* golden_ega = nullptr;
};

struct Flow {
    const char* name;
    const char* program;
    std::vector<Step> steps;
};

constexpr const char* TITLE_VGA = "veltrane/tests/golden/title_vga.png";
constexpr const char* TITLE_EGA = "veltrane/tests/golden/title_ega.png";

const std::vector<Flow> FLOWS = {
    {"VeltraneTitleAndCredits",
     "veltrane",
     {{"", {}, "title", PICTURE, TITLE_VGA, TITLE_EGA},
      {"", {"Return"}, "main menu", TEXT},
      {"", {"Down", "Down", "Down", "Right", "Return"}, "utility menu", TEXT},
      {"", {"Down", "Down", "Down", "Return"}, "credits", PICTURE, TITLE_VGA, TITLE_EGA},
      {"", {"Return"}, "main menu again", TEXT}}},
    {"FormulexMenuAndConstants",
     "formulex",
     {{"", {}, "menu", PICTURE},
      {"",
       {"Down", "Down", "Return"},
       "constants",
       PICTURE,
       "formulex/tests/golden/constants_vga.png"},
      {"x", {}, "menu again", PICTURE}}},
    {"CurvixPlot",
     "curvix",
     {{"", {}, "menu", TEXT},
      {"", {"Return"}, "drain current", TEXT},
      {"10", {"Return"}, "rs", TEXT},
      {"1000", {"Return"}, "vgs off", TEXT},
      {"4", {"Return"}, "plot", PICTURE, nullptr, "curvix/tests/golden/plot_10mA_1000ohm_4V.png"},
      {"x", {}, "menu again", TEXT}}},
    {"WendleBigFigure",
     "wendle",
     {{"", {}, "menu", TEXT},
      {"", {"Return"}, "big figure", FIGURE},
      {"x", {}, "menu again", TEXT}}},
};

int channel(uint32_t v, int k) { return static_cast<int>((v >> (16 - 8 * k)) & 255); }
int distance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(channel(a, k) - channel(b, k)));
    return d;
}

// ---- the framebuffer, through the pseudo-terminal harness -----------------

struct Reference {
    int cell_width = 0, cell_height = 0;
    std::vector<Pixels> pictures;  // per step: the whole picture on the screen, or empty
    std::string failure;
};

Key key_of(const std::string& name) {
    if (name == "Return") return Key::Enter;
    if (name == "Down") return Key::Down;
    if (name == "Up") return Key::Up;
    if (name == "Right") return Key::Right;
    if (name == "Left") return Key::Left;
    return Key::Escape;
}

// The flow run in the harness at cells of the given size: the picture on
// the screen after each step, as large as the mode is.
Reference reference(const Flow& flow, const std::string& cwd, int cell_width, int cell_height) {
    Reference ref{cell_width, cell_height, {}, {}};
    Options o;
    o.program = BIN + "/" + flow.program;
    o.cwd = cwd;
    o.device_attributes = "\033[?62;4c";
    o.cell_width = cell_width;
    o.cell_height = cell_height;
    PtyProgram p(o);
    test_support::SixelScreen screen(ROWS, COLS, cell_width, cell_height);
    size_t fed = 0;
    int x0 = 0, y0 = 0, width = 0, height = 0;  // the last whole picture
    // A new mode clears the screen and sends its picture whole; later
    // images may be parts of it, however large.
    bool cleared = false;
    auto feed = [&] {
        const std::string& out = p.output();
        for (;;) {
            size_t dcs = out.find("\033P", fed);
            size_t end = dcs == std::string::npos ? std::string::npos : out.find("\033\\", dcs);
            if (end == std::string::npos) {
                // Up to a picture not yet complete.
                size_t upto = dcs == std::string::npos ? out.size() : dcs;
                screen.feed(std::string_view(out).substr(fed, upto - fed));
                fed = upto;
                return;
            }
            screen.feed(std::string_view(out).substr(fed, dcs - fed));
            if (std::string_view(out).substr(fed, dcs - fed).find("\033[2J") !=
                std::string_view::npos)
                cleared = true;
            size_t raster = out.find('"', dcs);
            if (raster != std::string::npos && raster < end && cleared) {
                int pan = 0, pad = 0, w = 0, h = 0;
                if (std::sscanf(out.c_str() + raster, "\"%d;%d;%d;%d", &pan, &pad, &w, &h) == 4 &&
                    w >= 600 && h >= 300) {
                    cleared = false;
                    x0 = screen.col * cell_width;
                    y0 = screen.row * cell_height;
                    width = w;
                    height = h;
                }
            }
            screen.feed(std::string_view(out).substr(dcs, end + 2 - dcs));
            fed = end + 2;
        }
    };
    for (const Step& step : flow.steps) {
        if (!step.text.empty()) p.type(step.text);
        for (const std::string& k : step.keys) {
            if (k.size() == 1)
                p.type(k);
            else
                p.press(key_of(k));
            p.settle(60ms);
        }
        if (step.kind == FIGURE) {
            ref.pictures.push_back({});
            p.settle(300ms, 600ms);
            continue;
        }
        p.settle(step.kind == PICTURE ? 1000ms : 500ms, 10000ms);
        feed();
        Pixels picture;
        if (step.kind == PICTURE) {
            // The image paints the whole cells it covers: the mode's picture
            // is its top left, 640 x 480 or 640 x 350.
            const int mode_height = height >= 480 ? 480 : 350;
            if (width != 640 || height < mode_height || height >= mode_height + cell_height) {
                ref.failure = std::string("no picture pixel for pixel at ") + step.screen;
                return ref;
            }
            height = mode_height;
            picture = {width, height, {}};
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) picture.pixels.push_back(screen.at(x0 + x, y0 + y));
        }
        ref.pictures.push_back(std::move(picture));
    }
    return ref;
}

// A PNG file as pixels; empty when it cannot be read.
Pixels read_png(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Pixels p;
    if (png_image_begin_read_from_file(&image, path.c_str())) {
        image.format = PNG_FORMAT_RGB;
        std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
        if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
            p.width = static_cast<int>(image.width);
            p.height = static_cast<int>(image.height);
            for (size_t i = 0; i + 2 < rgb.size(); i += 3)
                p.pixels.push_back(uint32_t{rgb[i]} << 16 | uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
        }
    }
    png_image_free(&image);
    return p;
}

// ---- comparing a screenshot with the framebuffer ---------------------------

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive
    bool empty() const { return x1 < x0; }
    void add(int x, int y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
};

// The framebuffer area-averaged to width x height.
Pixels area_average(const Pixels& src, int width, int height) {
    if (width == src.width && height == src.height) return src;
    Pixels out{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
    const double fx = static_cast<double>(src.width) / width,
                 fy = static_cast<double>(src.height) / height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double sum[3] = {}, area = 0;
            for (int sy = static_cast<int>(y * fy); sy < std::min<double>(src.height, (y + 1) * fy);
                 ++sy)
                for (int sx = static_cast<int>(x * fx);
                     sx < std::min<double>(src.width, (x + 1) * fx); ++sx) {
                    double w = (std::min(sx + 1.0, (x + 1) * fx) - std::max<double>(sx, x * fx)) *
                               (std::min(sy + 1.0, (y + 1) * fy) - std::max<double>(sy, y * fy));
                    area += w;
                    for (int k = 0; k < 3; ++k) sum[k] += w * channel(src.at(sx, sy), k);
                }
            uint32_t v = 0;
            for (int k = 0; k < 3; ++k)
                v = v << 8 | static_cast<uint32_t>(std::lround(sum[k] / area));
            out.pixels[static_cast<size_t>(y) * width + x] = v;
        }
    return out;
}

struct Screen {
    const Pixels* shot;
    int cell_width, cell_height;
    uint32_t background;
    int width() const { return COLS * cell_width; }  // the cells, from the window's corner
    int height() const { return ROWS * cell_height; }
    uint32_t at(int x, int y) const { return shot->at(x, y); }
    bool is_background(int x, int y) const { return distance(at(x, y), background) <= 6; }
    bool lit(int x, int y) const { return !is_background(x, y) && distance(at(x, y), 0) > 4; }
};

Screen screen_of(const Pixels& shot, uint32_t background) {
    return {&shot, shot.width / COLS, shot.height / ROWS, background};
}

// Where the picture is on the screen and at what size.
struct Fit {
    int x = 0, y = 0;
    Pixels expected;  // the framebuffer at the size shown
    bool found = false;
    std::string why_not;
};

Box ink_of(const Pixels& p) {
    Box b;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y) != 0) b.add(x, y);
    return b;
}

Box ink_of(const Screen& s) {
    Box b;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.lit(x, y)) b.add(x, y);
    return b;
}

long mismatch(const Screen& s, const Pixels& e, int ox, int oy) {
    long sum = 0;
    for (int y = 0; y < e.height; y += 2)
        for (int x = 0; x < e.width; x += 2)
            for (int k = 0; k < 3; ++k)
                sum += std::abs(channel(s.at(ox + x, oy + y), k) - channel(e.at(x, y), k));
    return sum;
}

// The picture's size from the extent of its ink, then the size and place
// that match the screenshot best, near those.
Fit fit(const Screen& s, const Pixels& ref) {
    Fit f;
    const Box r = ink_of(ref), q = ink_of(s);
    if (r.empty() || q.empty()) {
        f.why_not = q.empty() ? "nothing drawn" : "an empty framebuffer";
        return f;
    }
    const double sx = (q.x1 - q.x0 + 1.0) / (r.x1 - r.x0 + 1),
                 sy = (q.y1 - q.y0 + 1.0) / (r.y1 - r.y0 + 1);
    if (std::abs(sx / sy - 1) > 0.03) {
        std::ostringstream why;
        why << "the ink's extent is " << q.x1 - q.x0 + 1 << " x " << q.y1 - q.y0 + 1
            << " where the framebuffer's is " << r.x1 - r.x0 + 1 << " x " << r.y1 - r.y0 + 1;
        f.why_not = why.str();
        return f;
    }
    const bool same_size = std::abs(sx - 1) < 0.01 && std::abs(sy - 1) < 0.01;
    const int w0 = same_size ? ref.width : static_cast<int>(std::lround(ref.width * sx)),
              h0 = same_size ? ref.height : static_cast<int>(std::lround(ref.height * sy));
    const int spread = same_size ? 0 : 2;
    long best = -1;
    for (int w = w0 - spread; w <= w0 + spread; ++w)
        for (int h = h0 - spread; h <= h0 + spread; ++h) {
            if (w > s.width() || h > s.height()) continue;
            Pixels e = area_average(ref, w, h);
            const int cx = q.x0 - static_cast<int>(std::lround(r.x0 * w / double(ref.width))),
                      cy = q.y0 - static_cast<int>(std::lround(r.y0 * h / double(ref.height)));
            for (int oy = cy - 2; oy <= cy + 2; ++oy)
                for (int ox = cx - 2; ox <= cx + 2; ++ox) {
                    if (ox < 0 || oy < 0 || ox + w > s.shot->width || oy + h > s.shot->height)
                        continue;
                    long m = mismatch(s, e, ox, oy);
                    if (best < 0 || m < best) {
                        best = m;
                        f.x = ox, f.y = oy, f.expected = e, f.found = true;
                    }
                }
        }
    if (!f.found) f.why_not = "the picture does not fit the window";
    return f;
}

struct Findings {
    int lost_pixels = 0;
    std::set<int> lost_columns, lost_rows;  // of the framebuffer
    int wrong_pixels = 0;                   // shown in another colour (at its own size)
    double mean_error = 0;                  // per channel
    int background_pixels = 0;
    std::set<int> background_rows, background_columns;  // of the screen
};

std::string listed(const std::set<int>& v) {
    if (v.empty()) return "none";
    std::string out;
    int n = 0;
    for (int x : v) {
        if (n++ == 12) return out + " ...";
        if (n > 1) out += ' ';
        out += std::to_string(x);
    }
    return out;
}

Findings compare(const Screen& s, const Pixels& ref, const Fit& f) {
    Findings out;
    const Pixels& e = f.expected;
    const double fx = static_cast<double>(e.width) / ref.width,
                 fy = static_cast<double>(e.height) / ref.height;
    for (int y = 0; y < ref.height; ++y) {
        const int top = static_cast<int>(std::floor(y * fy)),
                  bottom = std::max(top + 1, static_cast<int>(std::ceil((y + 1) * fy)));
        for (int x = 0; x < ref.width; ++x) {
            if (ref.at(x, y) == 0) continue;
            const int left = static_cast<int>(std::floor(x * fx)),
                      right = std::max(left + 1, static_cast<int>(std::ceil((x + 1) * fx)));
            // Lit, or in the ink's own colour where it is the terminal's background too.
            bool shown = false;
            for (int dy = top; dy < bottom && !shown; ++dy)
                for (int dx = left; dx < right && !shown; ++dx)
                    shown = s.lit(f.x + dx, f.y + dy) ||
                            distance(s.at(f.x + dx, f.y + dy), ref.at(x, y)) <= 24;
            if (!shown) {
                ++out.lost_pixels;
                out.lost_columns.insert(x);
                out.lost_rows.insert(y);
            }
        }
    }
    double error = 0;
    for (int y = 0; y < e.height; ++y)
        for (int x = 0; x < e.width; ++x) {
            const uint32_t got = s.at(f.x + x, f.y + y), want = e.at(x, y);
            out.wrong_pixels += distance(got, want) > 24;
            for (int k = 0; k < 3; ++k) error += std::abs(channel(got, k) - channel(want, k));
        }
    out.mean_error = error / (3.0 * e.width * e.height);
    // The cells the picture covers, whole.
    const int cx0 = f.x / s.cell_width * s.cell_width, cy0 = f.y / s.cell_height * s.cell_height;
    const int cx1 = std::min(s.width(),
                             (f.x + e.width + s.cell_width - 1) / s.cell_width * s.cell_width),
              cy1 = std::min(s.height(),
                             (f.y + e.height + s.cell_height - 1) / s.cell_height * s.cell_height);
    for (int y = cy0; y < cy1; ++y)
        for (int x = cx0; x < cx1; ++x) {
            if (!s.is_background(x, y)) continue;
            const bool inside = x >= f.x && y >= f.y && x < f.x + e.width && y < f.y + e.height;
            if (inside && distance(e.at(x - f.x, y - f.y), s.background) <= 24) continue;
            ++out.background_pixels;
            out.background_rows.insert(y);
            out.background_columns.insert(x);
        }
    return out;
}

// Of the pixels the picture lit, those still there in the next screenshot,
// leaving out where the next picture lights them too; as a fraction.
double left_over(const Screen& next, const Fit& f, const Pixels* next_picture, const Fit* nf) {
    int lit = 0, kept = 0;
    const Pixels& e = f.expected;
    for (int y = 0; y < e.height; ++y)
        for (int x = 0; x < e.width; ++x) {
            if (distance(e.at(x, y), 0) <= 48) continue;
            const int sx = f.x + x, sy = f.y + y;
            if (next_picture && nf) {
                const int nx = sx - nf->x, ny = sy - nf->y;
                if (nx >= 0 && ny >= 0 && nx < nf->expected.width && ny < nf->expected.height &&
                    distance(nf->expected.at(nx, ny), 0) > 12)
                    continue;
            }
            ++lit;
            kept += distance(next.at(sx, sy), e.at(x, y)) <= 24;
        }
    return lit ? static_cast<double>(kept) / lit : 0;
}

// Bands of the terminal's background across a moving picture: pixel rows
// whose run of it is longer than any line of a figure, and the same down.
Findings background_bands(const Screen& s) {
    Findings out;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0, run = 0; x < s.width(); ++x) {
            run = s.is_background(x, y) ? run + 1 : 0;
            if (run == 400) out.background_rows.insert(y);
        }
    for (int x = 0; x < s.width(); ++x)
        for (int y = 0, run = 0; y < s.height(); ++y) {
            run = s.is_background(x, y) ? run + 1 : 0;
            if (run == 300) out.background_columns.insert(x);
        }
    return out;
}

// The pixels of a figure (not black, not in a band of background) and how
// many of them touch, side or corner, the largest group of them: a figure
// of lines from one point is one group, lines with columns or rows lost are
// dashes.
std::pair<int, int> lines_from_one_point(const Screen& s, const Findings& bands) {
    const int w = s.width(), h = s.height();
    std::vector<char> ink(static_cast<size_t>(w) * h, 0);
    int drawn = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (distance(s.at(x, y), 0) > 12 && !bands.background_rows.count(y) &&
                !bands.background_columns.count(x))
                ink[static_cast<size_t>(y) * w + x] = 1, ++drawn;
    int largest = 0;
    std::vector<int> todo;
    for (int start = 0; start < w * h; ++start) {
        if (ink[start] != 1) continue;
        int size = 0;
        ink[start] = 2;
        todo.push_back(start);
        while (!todo.empty()) {
            const int at = todo.back();
            todo.pop_back();
            ++size;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = at % w + dx, y = at / w + dy;
                    if (x < 0 || y < 0 || x >= w || y >= h || ink[y * w + x] != 1) continue;
                    ink[y * w + x] = 2;
                    todo.push_back(y * w + x);
                }
        }
        largest = std::max(largest, size);
    }
    return {drawn, largest};
}

// ---- the tests --------------------------------------------------------------

struct Case {
    const Terminal* terminal;
    const Flow* flow;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.terminal->name << " " << c.flow->name; }

std::string case_name(const testing::TestParamInfo<Case>& info) {
    return std::string(info.param.terminal->name) + "_" + info.param.flow->name;
}

class RealTerminal : public testing::TestWithParam<Case> {
protected:
    void SetUp() override { std::ofstream(dir.path / "kestrel.cfg") << colour_config; }
    TempDir dir;
};

std::string shots_dir() {
    std::string d = std::string(E2E_BUILD_DIR) + "/tests/real_terminals";
    std::filesystem::create_directories(d);
    return d;
}

TEST_P(RealTerminal, EveryPictureIsTheFramebufferWholeAndGoesAfterwards) {
    const Terminal& term = *GetParam().terminal;
    const Flow& flow = *GetParam().flow;
    const std::string missing = missing_commands({{"Xvfb", "xvfb"},
                                                  {"xdotool", "xdotool"},
                                                  {"xwd", "x11-apps"},
                                                  {term.command.argv[0], term.package}});
    ASSERT_EQ(missing, "") << "these tests run " << term.command.argv[0]
                           << " under an X server of their own";
    const std::string stem = shots_dir() + "/" + term.name + "_" + flow.name;

    // The flow in the real terminal first, a screenshot after each step.
    const auto started = Clock::now();
    std::vector<Pixels> shots;
    {
        XServer x;
        ASSERT_TRUE(x.running()) << x.error();
        XTerminal t(x, term.command, BIN + "/" + flow.program, dir.path.string());
        ASSERT_TRUE(t.ready()) << term.name << ": " << t.error();
        Pixels last = t.capture();
        // The empty window, before the program has written anything.
        last.pixels.assign(last.pixels.size(), term.background);
        for (const Step& step : flow.steps) {
            SCOPED_TRACE(step.screen);
            if (!step.text.empty()) {
                ASSERT_TRUE(t.type(step.text));
            }
            if (!step.keys.empty()) {
                ASSERT_TRUE(t.keys(step.keys));
            }
            const Pixels* from = &last;
            if (step.kind == FIGURE) {
                last = t.settle(0ms, 5000ms, from);
                std::this_thread::sleep_for(1500ms);
                last = t.capture();
            } else {
                // A picture may come a while after the text, more so in a slow build.
                last = t.settle(step.kind == PICTURE ? 1500ms : 1000ms, 20000ms, from);
            }
            ASSERT_GT(last.width, 0) << "no screenshot";
            save_png(stem + "_" + std::to_string(shots.size()) + ".png", last);
            shots.push_back(last);
        }
    }

    std::cout << "[ " << term.name << " ] screens taken in " << elapsed_ms(started) << " ms\n";
    // The framebuffer of each picture, in the mode the terminal shows.
    std::vector<Reference> refs;
    if (std::any_of(flow.steps.begin(), flow.steps.end(),
                    [](const Step& s) { return s.kind == PICTURE; })) {
        refs.push_back(reference(flow, dir.path.string(), 10, 20));
        std::cout << "[ " << term.name << " ] framebuffer by " << elapsed_ms(started) << " ms\n";
        ASSERT_EQ(refs[0].failure, "");
    }

    std::vector<Fit> fits(flow.steps.size());
    std::vector<const Pixels*> pictures(flow.steps.size(), nullptr);
    for (size_t i = 0; i < flow.steps.size(); ++i) {
        const Step& step = flow.steps[i];
        SCOPED_TRACE(std::string(term.name) + " " + flow.name + ": " + step.screen + ", " + stem +
                     "_" + std::to_string(i) + ".png");
        const Screen s = screen_of(shots[i], term.background);
        if (step.kind == PICTURE) {
            for (size_t r = 0; !fits[i].found; ++r) {
                if (r == refs.size()) {
                    if (r == 2) break;
                    refs.push_back(reference(flow, dir.path.string(), 8, 16));
                    ASSERT_EQ(refs[r].failure, "");
                }
                pictures[i] = &refs[r].pictures[i];
                fits[i] = fit(s, *pictures[i]);
            }
            save_png(stem + "_" + std::to_string(i) + ".framebuffer.png", *pictures[i]);
            ASSERT_TRUE(fits[i].found) << fits[i].why_not;
            const Pixels& ref = *pictures[i];
            // Where the program's own tests hold this screen's framebuffer, it is that one
            // (sixel colours are whole percents).
            if (const char* golden = ref.height == 480 ? step.golden_vga : step.golden_ega) {
                const Pixels g = read_png(std::string(E2E_SOURCE_DIR) + "/" + golden);
                ASSERT_EQ(g.width, ref.width) << golden;
                ASSERT_EQ(g.height, ref.height) << golden;
                int differ = 0;
                for (size_t k = 0; k < g.pixels.size(); ++k)
                    differ += distance(g.pixels[k], ref.pixels[k]) > 3;
                EXPECT_EQ(differ, 0) << "pixels of the framebuffer unlike " << golden;
            }
            const Fit& f = fits[i];
            const Findings got = compare(s, ref, f);
            const bool same_size = f.expected.width == ref.width;
            std::cout << "[ " << term.name << " " << step.screen << " ] cells " << s.cell_width
                      << "x" << s.cell_height << ", framebuffer " << ref.width << "x" << ref.height
                      << " shown " << f.expected.width << "x" << f.expected.height << " at (" << f.x
                      << ", " << f.y << "); lost ink " << got.lost_pixels << " px in "
                      << got.lost_columns.size() << " columns and " << got.lost_rows.size()
                      << " rows; background " << got.background_pixels << " px in "
                      << got.background_rows.size() << " rows and " << got.background_columns.size()
                      << " columns; wrong colour " << got.wrong_pixels << " px, mean error "
                      << got.mean_error << "\n";
            EXPECT_EQ(got.lost_pixels, 0)
                << "inked pixels of the framebuffer not shown: in its columns "
                << listed(got.lost_columns) << " and its rows " << listed(got.lost_rows);
            EXPECT_EQ(got.background_pixels, 0)
                << "the terminal's background inside the picture's cells: screen rows "
                << listed(got.background_rows) << ", columns " << listed(got.background_columns);
            if (same_size) {
                EXPECT_EQ(got.wrong_pixels, 0) << "pixels shown in another colour";
                EXPECT_TRUE(f.x % s.cell_width == 0 && f.y % s.cell_height == 0)
                    << "the picture is not on a cell's corner";
            } else {
                EXPECT_LE(got.mean_error, 6.0) << "not the framebuffer's area average";
            }
        } else if (step.kind == FIGURE) {
            const Findings bands = background_bands(s);
            EXPECT_TRUE(bands.background_rows.empty() && bands.background_columns.empty())
                << "bands of the terminal's background across the figure: screen rows "
                << listed(bands.background_rows) << ", columns "
                << listed(bands.background_columns);
            const auto [drawn, joined] = lines_from_one_point(s, bands);
            std::cout << "[ " << term.name << " " << step.screen << " ] " << drawn << " px drawn, "
                      << joined << " of them joined to the largest figure\n";
            EXPECT_GT(drawn, 500) << "no figure drawn";
            EXPECT_GE(joined, drawn * 9 / 10) << "the figure's lines are broken";
        }
        if (i == 0) continue;
        // What the step before showed is gone.
        const Step& before = flow.steps[i - 1];
        if (before.kind == PICTURE && fits[i - 1].found) {
            const double kept =
                left_over(s, fits[i - 1], pictures[i], fits[i].found ? &fits[i] : nullptr);
            EXPECT_LT(kept, 0.05) << "of the picture of " << before.screen << ", " << kept * 100
                                  << " % is still there";
        } else if (before.kind == FIGURE && i >= 2) {
            // Back where it came from: the screen before the figure.
            int differ = 0;
            for (int y = 0; y < s.height(); ++y)
                for (int x = 0; x < s.width(); ++x)
                    differ += distance(shots[i].at(x, y), shots[i - 2].at(x, y)) > 24;
            EXPECT_LT(differ, s.width() * s.height() / 100)
                << "pixels unlike the screen before the figure";
        }
    }
}

std::vector<Case> cases(const Terminal& terminal) {
    std::vector<Case> out;
    for (const Flow& f : FLOWS) out.push_back({&terminal, &f});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Xterm8x16, RealTerminal, testing::ValuesIn(cases(XTERM_8X16)), case_name);
INSTANTIATE_TEST_SUITE_P(Xterm10x20, RealTerminal, testing::ValuesIn(cases(XTERM_10X20)),
                         case_name);
INSTANTIATE_TEST_SUITE_P(KittyScaled, RealTerminal, testing::ValuesIn(cases(KITTY_SCALED)),
                         case_name);
INSTANTIATE_TEST_SUITE_P(Mlterm, RealTerminal, testing::ValuesIn(cases(MLTERM)), case_name);

}  // namespace
