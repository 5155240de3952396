// Text in the graphics library's fonts: the .FON files registered from the
// current directory and the program's font directory, the font selected and
// its text drawn at the graphics position.
#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pc/fonts.h"
#include "pc/graphics.h"

namespace pc::gfx {

namespace {

// Tells a path never chosen from one deliberately set empty, which means no font directory at all.
bool font_directory_set = false;
std::string font_directory_path;

// Null when nothing is selected or the index is out of range. The raw pointer lasts only while the
// state's font list holds the font.
const Font* selected_font() {
    const GraphicsState& g = graphics_state();
    if (g.font < 0 || g.font >= static_cast<int>(g.fonts.size())) return nullptr;
    return g.fonts[g.font].get();
}

}  // namespace

std::string default_font_directory() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    // From /opt/v/bin/prog this gives /opt/v/share/veltrane/fonts. The ".." is folded as text,
    // without touching the disk, so the folder need not exist.
    return (exe.parent_path() / ".." / "share" / "veltrane" / "fonts").lexically_normal();
}

void set_font_directory(const std::string& path) {
    font_directory_set = true;
    font_directory_path = path;
}

std::string font_directory() {
    if (!font_directory_set) {
        font_directory_path = default_font_directory();
        font_directory_set = true;
    }
    return font_directory_path;
}

int register_fonts(const char* pattern) {
    namespace fs = std::filesystem;
    GraphicsState& g = graphics_state();
    std::string pat = pattern ? pattern : "";
    fs::path given(pat);
    std::vector<fs::path> dirs;
    if (given.has_parent_path()) {
        dirs.push_back(given.parent_path());
    } else {
        dirs.push_back(".");
        if (!font_directory().empty()) dirs.push_back(font_directory());
    }
    std::string base = given.filename().string();
    std::vector<std::string> taken;  // names, lower case: the current directory wins
    for (const fs::path& dir : dirs) {
        std::error_code ec;
        std::vector<fs::path> found;
        // A missing or unreadable directory ends the loop without an exception; names found before
        // an error are kept.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (fnmatch(base.c_str(), name.c_str(), FNM_CASEFOLD) == 0) found.push_back(it->path());
        }
        // Directory order is unspecified, and a font's number is its place in the list, so sorting
        // keeps the numbers repeatable.
        std::sort(found.begin(), found.end());
        for (const fs::path& file : found) {
            std::string name = file.filename().string();
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (std::find(taken.begin(), taken.end(), name) != taken.end()) continue;
            std::error_code canon_ec;
            // The canonical path makes one file reached by two routes, such as a symbolic link,
            // count once.
            std::string canonical = fs::canonical(file, canon_ec).string();
            if (canon_ec || !fs::is_regular_file(file, canon_ec)) continue;
            if (std::find(g.font_files.begin(), g.font_files.end(), canonical) !=
                g.font_files.end()) {
                // On a repeated call the name must still be claimed, or a file of the same name in
                // the later directory would now get in.
                taken.push_back(name);
                continue;
            }
            std::vector<Font> fonts = read_fon(canonical);
            // A file that yields no fonts does not claim its name, so a namesake in the next
            // directory still gets its chance.
            if (fonts.empty()) continue;
            taken.push_back(name);
            g.font_files.push_back(canonical);
            // One file may hold several fonts. They are appended, so the numbers already given
            // out, and the current selection, stay valid.
            for (Font& f : fonts) g.fonts.push_back(std::make_shared<const Font>(std::move(f)));
        }
    }
    return g.fonts.empty() ? -1 : static_cast<int>(g.fonts.size());
}

void unregister_fonts() {
    GraphicsState& g = graphics_state();
    g.fonts.clear();
    g.font_files.clear();
    // Without this reset the old number would select whichever font is next registered in that
    // place.
    g.font = -1;
}

int set_font(const char* options) {
    GraphicsState& g = graphics_state();
    FontChoice c = choose_font(g.fonts, options);
    // A failed choice leaves the earlier font and its scales in force.
    if (c.index < 0) return -1;
    g.font = c.index;
    g.font_scale_x = c.scale_x;
    g.font_scale_y = c.scale_y;
    return c.index;
}

int graphics_text_width(const char* text) {
    const Font* f = selected_font();
    if (!f || !text) return 0;
    return static_cast<int>(std::lround(text_advance(*f, text, graphics_state().font_scale_x)));
}

int graphics_text_height() {
    const Font* f = selected_font();
    if (!f) return 0;
    return static_cast<int>(std::lround(f->pixel_height * graphics_state().font_scale_y));
}

void output_graphics_text(const char* text) {
    const Font* f = selected_font();
    if (!f || !text) return;
    GraphicsState& g = graphics_state();
    // The start is saved because move_to and line_to below change the current position while
    // strokes are drawn.
    const int x0 = g.x, y0 = g.y;
    const double sx = g.font_scale_x, sy = g.font_scale_y;
    double pen = 0;
    int ink_top = y0, ink_bottom = y0;
    for (const char* s = text; *s; ++s) {
        const Font::Glyph& glyph = f->glyph(static_cast<uint8_t>(*s));
        // The pen keeps its fraction and only positions are rounded, so errors do not build up:
        // widths of 5 at scale 1.5 start at 0, 8 and 15, not 0, 8 and 16.
        int left = x0 + static_cast<int>(std::lround(pen));
        if (f->vector) {
            int px = left, py = y0;
            for (const Font::Point& p : glyph.points) {
                int x = left + static_cast<int>(std::lround(p.x * sx));
                int y = y0 + static_cast<int>(std::lround(p.y * sy));
                // A point with the pen up only moves the start of the next stroke.
                if (p.pen_down) {
                    move_to(px, py);
                    line_to(x, y);
                    ink_top = std::min({ink_top, py, y});
                    // The bottom is exclusive, hence the + 1: a stroke on row 9 gives 10, which
                    // compares directly with y + height.
                    ink_bottom = std::max({ink_bottom, py + 1, y + 1});
                }
                px = x;
                py = y;
            }
        } else {
            for (int y = 0; y < f->pixel_height; ++y)
                for (int x = 0; x < glyph.width; ++x)
                    if (glyph.pixels[y * glyph.width + x]) set_pixel(left + x, y0 + y);
        }
        pen += glyph.width * sx;
    }
    // Ends at the advance on the starting row, wherever the last stroke finished.
    g.x = x0 + static_cast<int>(std::lround(pen));
    g.y = y0;
    // In the text mode the position has still moved, but no run is recorded.
    if (!current_mode() || !*text) return;
    // The same words again at the same place, or over the whole of older
    // ones, replace them.
    TextRun run{text, x0, y0, g.x - x0, graphics_text_height(), g.colour};
    run.ink_above = std::max(0, run.y - ink_top);
    run.ink_below = std::max(0, ink_bottom - (run.y + run.height));
    // A run with the same top left goes whatever its size. Otherwise it must lie wholly inside: on
    // the same row and height, a new run at x 10, width 40, removes one at x 20, width 30, but not
    // width 31.
    std::erase_if(g.text_runs, [&](const TextRun& r) {
        return (r.x == run.x && r.y == run.y) ||
               (r.x >= run.x && r.y >= run.y && r.x + r.width <= run.x + run.width &&
                r.y + r.height <= run.y + run.height);
    });
    // A program that writes text on and on keeps only what is recent.
    constexpr size_t MAX_RUNS = 1024;
    // Runs are kept oldest first, so the front one makes room.
    if (g.text_runs.size() >= MAX_RUNS) g.text_runs.erase(g.text_runs.begin());
    g.text_runs.push_back(std::move(run));
}

}  // namespace pc::gfx
