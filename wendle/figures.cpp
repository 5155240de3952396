#include <algorithm>

#include "pc/graphics.h"
#include "pc/pc.h"
#include "pc/speaker.h"
#include "screenlib/utilities.h"
#include "wendle/wendle.h"

namespace wendle {

int figure_speed = SPEED_MEDIUM;

namespace {

using screenlib::random_below;

constexpr long speed_loop_counts[] = {500000, 200000, 64000, 20000, 11000, 0};

struct Point {
    int x, y;
};

// A random point: rnd(x_range) + x_offset, then rnd(y_range) + y_offset.
struct Area {
    int x_range, x_offset, y_range, y_offset;
};

// A rare event: rnd(base + per_speed * figure_speed) is 0, the figure kind
// allows it, and, with confirm, rnd(1) is 1 too; each test is made only when
// the ones before it hold.
struct RareEvent {
    int base, per_speed;
    bool confirm;
};

// An anchor's jump: rnd(chance) is 0, the kind is the given one (0: any), and
// rnd(extra_range) is extra_value (extra_range 0: no such test), after more
// than min_passes passes since the last jump.
struct Jump {
    int chance;
    int kind;
    int extra_range, extra_value;
    int min_passes;
    Area to;
};

// How one family of graphics modes draws the figures.
struct FigureMode {
    int width, height;
    Point big_start;
    Area little_start;
    int big_step_x, big_step_y, little_step_x, little_step_y;  // rnd ranges of a pass
    bool big_steps_first;  // drawn big x, big y, little x, little y; else big x, little x, ...
    int big_length, little_length;  // pixels per step
    int colours;                    // 0: no colour rule
    bool disorder_colours;
    int first_big_colour, first_little_colour;
    bool little_flag;  // the little figure has a flag of its own; else it is drawn when big is off
    int mixed_range, mixed_value;  // FIGURE_MIXED: big this pass when rnd(range) is value
    RareEvent big_switch_off, big_clear, big_switch_on, little_clear;
    bool count_before_little;
    int little_after;  // the little figure needs more passes than this since a jump
    Jump little_jump;
    Jump big_jumps[2];  // chance 0: none
};

constexpr RareEvent by_speed = {5000, 5000, true};  // rnd((figure_speed + 1) x 5000), rnd(1)

constexpr Area full(int w, int h) { return {w, 0, h, 0}; }

// The colours before a colour rule first applies are ours to choose: visible ones.
// clang-format off
constexpr FigureMode vga_mode = {
    .width = 640, .height = 480,
    .big_start = {320, 240}, .little_start = {560, 40, 400, 40},
    .big_step_x = 100, .big_step_y = 70, .little_step_x = 22, .little_step_y = 22,
    .big_steps_first = false, .big_length = 5, .little_length = 3,
    .colours = 16, .disorder_colours = true, .first_big_colour = 15, .first_little_colour = 14,
    .little_flag = true, .mixed_range = 20, .mixed_value = 0,
    .big_switch_off = by_speed, .big_clear = by_speed, .big_switch_on = {5000, 5000, false},
    .little_clear = by_speed,
    .count_before_little = false, .little_after = -1,
    .little_jump = {150, 0, 0, 0, 20, full(640, 480)},
    .big_jumps = {{400, FIGURE_RANDOM_LARGE, 0, 0, 20, {520, 60, 400, 40}},
                  {400, FIGURE_MIXED, 25, 1, 20, {520, 60, 400, 40}}},
};
constexpr FigureMode ega_mode = {
    .width = 640, .height = 350,
    .big_start = {320, 175}, .little_start = {560, 40, 300, 25},
    .big_step_x = 100, .big_step_y = 50, .little_step_x = 22, .little_step_y = 15,
    .big_steps_first = false, .big_length = 5, .little_length = 3,
    .colours = 16, .disorder_colours = true, .first_big_colour = 15, .first_little_colour = 14,
    .little_flag = true, .mixed_range = 20, .mixed_value = 0,
    .big_switch_off = by_speed, .big_clear = by_speed, .big_switch_on = {5000, 5000, false},
    .little_clear = by_speed,
    .count_before_little = false, .little_after = -1,
    .little_jump = {150, 0, 0, 0, 20, full(640, 350)},
    .big_jumps = {{400, FIGURE_RANDOM_LARGE, 0, 0, 20, {520, 60, 260, 30}},
                  {400, FIGURE_MIXED, 25, 1, 20, {520, 60, 260, 30}}},
};
constexpr FigureMode cga_mode = {
    .width = 320, .height = 200,
    .big_start = {160, 100}, .little_start = {280, 20, 180, 10},
    .big_step_x = 40, .big_step_y = 25, .little_step_x = 14, .little_step_y = 10,
    .big_steps_first = true, .big_length = 4, .little_length = 2,
    .colours = 4, .disorder_colours = false, .first_big_colour = 3, .first_little_colour = 1,
    .little_flag = false, .mixed_range = 10, .mixed_value = 1,
    .big_switch_off = {5001, 1, true}, .big_clear = by_speed, .big_switch_on = by_speed,
    .little_clear = {10000, 0, false},
    .count_before_little = true, .little_after = 20,
    .little_jump = {100, 0, 0, 0, 10, full(320, 200)},
    .big_jumps = {{300, FIGURE_RANDOM_LARGE, 0, 0, 10, {280, 20, 180, 10}}, {}},
};
// Monochrome: colour 1 is the only one that shows, and no rule changes it.
constexpr FigureMode hercules_mode = {
    .width = 720, .height = 348,
    .big_start = {360, 174}, .little_start = {660, 40, 300, 24},
    .big_step_x = 100, .big_step_y = 50, .little_step_x = 20, .little_step_y = 10,
    .big_steps_first = true, .big_length = 6, .little_length = 3,
    .colours = 0, .disorder_colours = false, .first_big_colour = 1, .first_little_colour = 1,
    .little_flag = false, .mixed_range = 10, .mixed_value = 1,
    .big_switch_off = {6400, 0, false}, .big_clear = {10000, 0, false},
    .big_switch_on = {6400, 0, false}, .little_clear = {10000, 0, false},
    .count_before_little = false, .little_after = -1,
    .little_jump = {150, 0, 0, 0, 20, full(720, 348)},
    .big_jumps = {{400, FIGURE_RANDOM_LARGE, 0, 0, 20, {660, 40, 300, 24}}, {}},
};
// clang-format on

int speed_index() { return std::clamp(figure_speed, 0, static_cast<int>(SPEED_ZOOM)); }

bool happens(const RareEvent& e, bool kind_allows) {
    return random_below(e.base + e.per_speed * speed_index()) == 0 && kind_allows &&
           (!e.confirm || random_below(1) == 1);
}

// rnd(n) may give n itself: a point on the far edge would lie off the screen.
Point random_point(const FigureMode& m, const Area& a) {
    int x = random_below(a.x_range) + a.x_offset;
    int y = random_below(a.y_range) + a.y_offset;
    return {std::min(x, m.width - 1), std::min(y, m.height - 1)};
}

void try_jump(const FigureMode& m, const Jump& j, int kind, Point* anchor, int* passes) {
    if (j.chance == 0) return;
    if (random_below(j.chance) == 0 && (j.kind == 0 || kind == j.kind) &&
        (j.extra_range == 0 || random_below(j.extra_range) == j.extra_value) &&
        *passes > j.min_passes) {
        *anchor = random_point(m, j.to);
        *passes = 0;
    }
}

int signed_step(int step) { return random_below(2) == 1 ? -step : step; }

void clear_screen() { pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN); }

void draw_line(int colour, Point from, int dx, int dy) {
    pc::delay_loops(speed_loops(figure_speed));
    pc::gfx::set_colour(colour);
    pc::gfx::move_to(from.x, from.y);
    pc::gfx::line_to(from.x + dx, from.y + dy);
}

void draw_figures(const FigureMode& m, int kind) {
    bool disorder = kind == FIGURE_DISORDER;
    if (disorder) kind = FIGURE_MIXED;
    bool big_on = kind == FIGURE_BIG || kind == FIGURE_RANDOM_LARGE || kind == FIGURE_MIXED;
    bool little_on = kind == FIGURE_LITTLE || kind == FIGURE_ALTERNATING;

    clear_screen();
    pc::gfx::display_cursor(false);
    screenlib::seed_random(static_cast<unsigned>(pc::dos::get_time().second));
    pc::gfx::move_to(0, 0);

    Point p1 = m.big_start;
    Point p2 = random_point(m, m.little_start);
    int c1 = m.first_big_colour, c2 = m.first_little_colour;
    int passes = 0;
    while (!pc::keyboard::key_waiting()) {
        int big_x = random_below(m.big_step_x), big_y, little_x, little_y;
        if (m.big_steps_first) {
            big_y = random_below(m.big_step_y);
            little_x = random_below(m.little_step_x);
        } else {
            little_x = random_below(m.little_step_x);
            big_y = random_below(m.big_step_y);
        }
        little_y = random_below(m.little_step_y);
        big_y = signed_step(big_y);
        big_x = signed_step(big_x);
        little_y = signed_step(little_y);
        little_x = signed_step(little_x);

        if (m.colours > 0) {
            if (big_x == 3 && random_below(4) < 3) c1 = random_below(m.colours);
            if (little_x == 3 && random_below(4) < 1) c2 = random_below(m.colours);
            if (disorder && m.disorder_colours) {
                c1 = random_below(m.colours);
                c2 = random_below(m.colours);
            }
        }

        if (kind == FIGURE_MIXED) {
            big_on = random_below(m.mixed_range) == m.mixed_value;
            little_on = !big_on;
        }

        if (big_on) {
            draw_line(c1, p1, m.big_length * big_x, m.big_length * big_y);
            if (happens(m.big_switch_off, kind != FIGURE_BIG && kind != FIGURE_RANDOM_LARGE)) {
                big_on = false;
                clear_screen();
            } else if (happens(m.big_clear, true)) {
                clear_screen();
            }
        } else if (happens(m.big_switch_on, kind != FIGURE_LITTLE)) {
            big_on = true;
            clear_screen();
        }

        if (m.count_before_little) ++passes;
        bool little_now = m.little_flag ? little_on : !big_on;
        if (little_now && passes > m.little_after) {
            draw_line(c2, p2, m.little_length * little_x, m.little_length * little_y);
            if (happens(m.little_clear, true)) clear_screen();
        }
        if (!m.count_before_little) ++passes;

        try_jump(m, m.little_jump, kind, &p2, &passes);
        for (const Jump& j : m.big_jumps) try_jump(m, j, kind, &p1, &passes);

        if (disorder) {
            p1 = random_point(m, full(m.width, m.height));
            p2 = random_point(m, full(m.width, m.height));
        }
    }
    pc::gfx::display_cursor(true);
}

}  // namespace

long speed_loops(int speed) {
    return speed_loop_counts[std::clamp(speed, 0, static_cast<int>(SPEED_ZOOM))];
}

void draw_figures_vga_ega(int kind, int vga) { draw_figures(vga == 1 ? vga_mode : ega_mode, kind); }

void draw_figures_cga(int kind) { draw_figures(cga_mode, kind); }

void draw_figures_hercules(int kind) { draw_figures(hercules_mode, kind); }

}  // namespace wendle
