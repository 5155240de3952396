/*
 * Runs the grapher's menu, asks for the circuit values and draws the plot. curvix_main() sets the
 * shared screenlib colours and loops over the menu; graph_transfer_curve() makes one pass from
 * input through plot and back to text. Idss travels in milliamperes and the cut-off voltage as a
 * positive magnitude, while the operating point comes back in amperes and is converted before
 * plotting. The drawing helpers share the graphics library's current colour, font and position, so
 * the order of calls in draw_plot() decides how things look.
 */
#include <string>

#include "curvix/curvix.h"
#include "pc/cp437.h"
#include "pc/graphics.h"
#include "pc/pc.h"
#include "screenlib/format.h"
#include "screenlib/old_variants.h"
#include "screenlib/screenlib.h"

namespace curvix {

using namespace pc::literals;
using namespace screenlib;

namespace {

// curvix reads no configuration: its colours are fixed.  The error colour is
// light red so that the two graphics messages can be read.
constexpr int TEXT_COLOUR = 7, HIGHLIGHT_COLOUR = 112, BOX_COLOUR = 7, ERROR_COLOUR = 12;

// The item numbers below count from 1 in the order of these strings; reordering one means
// reordering the other.
const char* const grapher_menu[] = {"Graph Transconductance Curve", "Return to Main Menu"};
constexpr int GRAPH_ITEM = 1, RETURN_ITEM = 2;

// The limits keep the curve inside the axes: 22 mA is 220 pixels up, y 80, under the arrow tip at
// y 50, and 18.01 V is 360 pixels left, x 140, right of the tip at x 100.
constexpr double IDSS_LIMIT = 22;        // mA
constexpr double VGS_OFF_LIMIT = 18.01;  // volts

struct ScreenText {
    int row, col;
    const int* attr;
    const char* text;
};
const ScreenText input_texts[] = {
    {4, 10, &BOX_COLOUR, "-- Graph the JFET Transconductance Curve --"},
    {6, 10, &TEXT_COLOUR, "This is a SELF BIAS JFET circuit calculation"},
    {8, 10, &HIGHLIGHT_COLOUR, "Idss must be less than 22 mA."},
    {9, 10, &HIGHLIGHT_COLOUR, "VGS must be less than 18 Volts."},
};

// One input line: its prompt, where the field goes and the unit written after it.
struct InputField {
    int row;
    const char* prompt;
    const char* unit;
};
// The prompts start at column 10 and are 36 characters long, so the field follows directly at
// column 46.
constexpr int FIELD_COL = 46;
constexpr InputField idss_field = {11, "Enter Drain Current (Idss in mA)   :", " mA"};
constexpr InputField rs_field = {12, "Enter Rs                (ohms)     :", " ohms"};
constexpr InputField vgs_off_field = {13, "Enter VGS(off)          (volts)    :", " volts"};

const char* const title_font = "t'tms rmn'h15w15b";
const char* const label_font = "t'roman'h8w8b";
const char* const marker_font = "t'tms rmn'h10w10b";

struct GraphicsText {
    int x, y;
    const char* text;
};
const GraphicsText title_text = {150, 15, "JFET TRANSCONDUCTANCE CURVE"};
const GraphicsText axis_names[] = {
    {30, 295, "VGS"}, {30, 325, "(Volts)"}, {490, 30, "Id"}, {525, 30, "(mA)"}};
const char* const vgs_axis_labels[] = {"17.5", "15.0", "12.5", "10.0", "7.5", "5.0", "2.5", "0"};
const char* const id_axis_labels[] = {"0", "5.0", "10.0", "15.0", "20.0"};
const GraphicsText actual_bias_text = {2, 75, "° Actual bias"_cp437};
const GraphicsText optimum_bias_text = {2, 100, "° Optimum bias"_cp437};

struct Line {
    int x1, y1, x2, y2;
};
const Line axis_lines[] = {
    {100, 300, 500, 300}, {500, 300, 500, 50},   // the axes
    {100, 300, 105, 295}, {100, 300, 105, 305},  // VGS arrow head
    {495, 55, 500, 50},   {505, 55, 500, 50},    // Id arrow head
};

enum PlotColour {
    AXIS_COLOUR = 14,
    TITLE_COLOUR = 10,
    MARKER_COLOUR = 12,
    CURVE_COLOUR = 11,
    GUIDE_COLOUR = 8,
    ACTUAL_BIAS_COLOUR = 13,
    OPTIMUM_BIAS_COLOUR = 3,
};

// Leaves the current position at (x2, y2), so a following line_to() continues from there, as the
// guide lines do.
void line(int x1, int y1, int x2, int y2) {
    pc::gfx::move_to(x1, y1);
    pc::gfx::line_to(x2, y2);
}

void graphics_text(int x, int y, const char* text) {
    pc::gfx::move_to(x, y);
    pc::gfx::output_graphics_text(text);
}

void graphics_text(const GraphicsText& t) { graphics_text(t.x, t.y, t.text); }

// The whole key: the scan code of an extended key must not reach the menu,
// which would take it for a letter or an arrow.
void read_whole_key() {
    if (pc::keyboard::read_key_byte() == pc::key::EXTENDED) pc::keyboard::read_key_byte();
}

// One field: asked again until accept() takes the value.  False on Esc.
template <class Accept>
bool ask(const InputField& f, bool clear_first, double* value, Accept accept) {
    for (;;) {
        write_text(f.row, 10, TEXT_COLOUR, f.prompt);
        // Wipes what a refused value and its unit left behind. The Rs field goes without it, as
        // its check takes any value and the loop never comes round again.
        if (clear_first) clear_window(f.row, FIELD_COL, f.row, 78);
        if (edit_real(f.row, FIELD_COL, BOX_COLOUR, value) == INPUT_ESC) return false;
        pc::gfx::output_text(f.unit);
        // accept() gets the address, so it may change the value as well as judge it; the cut-off
        // check uses this to turn the sign.
        if (accept(value)) return true;
    }
}

// The three values, or false when the user leaves with Esc.
bool ask_circuit(JfetCircuit* c) {
    clear_work_area(0);
    for (const ScreenText& t : input_texts) write_text(t.row, t.col, *t.attr, t.text);
    if (!ask(idss_field, true, &c->idss, [](double* v) { return *v > 0 && *v <= IDSS_LIMIT; }))
        return false;
    if (!ask(rs_field, false, &c->rs, [](double*) { return true; })) return false;
    double v = 0;
    bool taken = ask(vgs_off_field, true, &v, [](double* v) {
        // A cut-off typed as 5 becomes -5, so either sign is taken. 0 fails the second test, and
        // -18.02 fails the first.
        if (*v > 0) *v = -*v;
        return *v >= -VGS_OFF_LIMIT && *v < 0;
    });
    // The circuit wants the magnitude: -5 is stored as 5. After Esc this value has no meaning, and
    // the false result tells the caller not to use it.
    c->vgs_off = -v;
    return taken;
}

void draw_axes() {
    pc::gfx::set_colour(AXIS_COLOUR);
    for (const Line& l : axis_lines) line(l.x1, l.y1, l.x2, l.y2);
    // Ticks stand 50 pixels apart, which is 2.5 V across and 5 mA up. The leftmost at x 150 is
    // (500 - 150) / 20 = 17.5 V, matching the first label.
    for (int i = 0; i < 8; ++i) line(150 + 50 * i, 295, 150 + 50 * i, 305);
    for (int i = 0; i < 5; ++i) line(495, 300 - 50 * i, 505, 300 - 50 * i);
    for (const GraphicsText& t : axis_names) graphics_text(t);
    pc::gfx::set_font(label_font);
    for (int i = 0; i < 8; ++i) graphics_text(143 + 50 * i, 325, vgs_axis_labels[i]);
    for (int i = 0; i < 5; ++i) graphics_text(525, 297 - 50 * i, id_axis_labels[i]);
}

void draw_plot(const JfetCircuit& c) {
    pc::gfx::set_font(title_font);
    pc::gfx::set_colour(TITLE_COLOUR);
    graphics_text(title_text);
    draw_axes();

    const double vp = c.vgs_off;
    pc::gfx::set_colour(MARKER_COLOUR);
    pc::gfx::set_font(marker_font);
    int idss_y = id_to_y(c.idss);
    line(495, idss_y, 505, idss_y);
    graphics_text(560, idss_y - 2, "Idss");
    int vp_x = vgs_to_x(vp);
    line(vp_x, 295, vp_x, 305);
    graphics_text(vp_x - 15, 311, "Vgs(off)");

    pc::gfx::set_colour(CURVE_COLOUR);
    for (const Pixel& p : transfer_curve_pixels(c.idss, vp)) pc::gfx::set_pixel(p.x, p.y);

    // For 10 mA, 1000 ohms and 4 V this gives about 2.147 V and 0.002147 A. The conversions
    // truncate, so the point lands at x 500 - 42 = 458 and y 300 - 21 = 279.
    BiasPoint q = operating_point(c);
    graphics_text(2, 18, "VGS :");
    graphics_text(50, 18, format("%.6g", q.vgs).c_str());
    graphics_text(2, 34, "ID  :");
    graphics_text(50, 34, format("%.6g", q.id).c_str());
    const double id_ma = q.id * 1000;

    pc::gfx::set_colour(GUIDE_COLOUR);
    int xq = vgs_to_x(q.vgs), yq = id_to_y(id_ma);
    line(xq, ORIGIN_Y, xq, yq);
    pc::gfx::line_to(ORIGIN_X, yq);

    pc::gfx::set_colour(ACTUAL_BIAS_COLOUR);
    graphics_text(actual_bias_text);
    // 1000 ohms starts at (100, 100), the corner of the plot area; 0 ohms starts at (500, 100), so
    // the line runs straight down the Id axis and paints over it.
    Pixel start = actual_bias_line_start(c.rs);
    line(start.x, start.y, ORIGIN_X, ORIGIN_Y);

    pc::gfx::set_colour(OPTIMUM_BIAS_COLOUR);
    graphics_text(optimum_bias_text);
    line(vp_x, idss_y, ORIGIN_X, ORIGIN_Y);
}

void clear_input_screen() {
    clear_window(4, 2, 22, 77);
    clear_window(23, 14, 23, 78);
    clear_work_area(0);
}

}  // namespace

void idle_hook() {}

void graph_transfer_curve() {
    JfetCircuit c;
    if (!ask_circuit(&c)) return;
    // Fonts are registered while the text mode is still on, so a failure can be reported on the
    // text screen. Once this succeeds, both remaining branches have to unregister them.
    if (pc::gfx::register_fonts("*.FON") < 0) {
        clear_work_area(0);
        show_message("FON files not found.", ERROR_COLOUR, 1);
    } else if (!pc::gfx::set_video_mode(pc::gfx::MODE_EGA)) {
        show_message("Monitor mode not supported (EGA only).", ERROR_COLOUR, 1);
        pc::gfx::unregister_fonts();
    } else {
        pc::gfx::display_cursor(false);
        draw_plot(c);
        read_whole_key();
        // The text mode must be back before clear_input_screen() wipes the input screen, which lay
        // under the plot.
        pc::gfx::set_video_mode(pc::gfx::MODE_DEFAULT);
        pc::gfx::unregister_fonts();
        pc::gfx::display_cursor(true);
    }
    clear_input_screen();
}

int curvix_main() {
    screenlib::text_colour = TEXT_COLOUR;
    screenlib::highlight_colour = HIGHLIGHT_COLOUR;
    screenlib::box_colour = BOX_COLOUR;
    screenlib::error_colour = ERROR_COLOUR;
    screenlib::idle_hook = curvix::idle_hook;
    // The menus may reach the last row.
    no_idle_menu_row_limit = 25;
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    int selection = GRAPH_ITEM;
    while (selection != MENU_ESC) {
        clear_work_area(0);
        // The last choice goes back in as the item to highlight, so after a pass the menu opens on
        // the graph item again. The return item is turned into MENU_ESC to end the loop through
        // the same test.
        selection = menu_select_no_idle(6, 26, TEXT_COLOUR, HIGHLIGHT_COLOUR, BOX_COLOUR, 2, 1,
                                        grapher_menu, 0, selection, "JFET GRAPHER", 0, 0);
        if (selection == GRAPH_ITEM)
            graph_transfer_curve();
        else if (selection == RETURN_ITEM)
            selection = MENU_ESC;
    }
    pc::gfx::clear_screen(pc::gfx::CLEAR_SCREEN);
    clear_window(23, 14, 23, 78);
    return 0;
}

}  // namespace curvix
