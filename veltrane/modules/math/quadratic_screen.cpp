/*
 * Runs the quadratic solver as its own loop, because here a single coefficient can be changed
 * while the others stand. The first pass asks for A, B and C; later passes show a pick menu and
 * edit the chosen one. Each completed pass solves again through solve_quadratic_equation and
 * redraws the roots. quadratic_pick_choice steers the loop, and 0 ends it.
 */
#include <string>

#include "pc/cp437.h"
#include "screenlib/format.h"
#include "screenlib/screenlib.h"
#include "veltrane/modules/math/math.h"

namespace veltrane {

using namespace pc::literals;

// -1 until the first pass is done, then 1 to 3 for the coefficient to edit, and 0 when leaving.
int16_t quadratic_pick_choice = -1;

namespace {

// The position of "Exit" in pick_items, counted from 1; the two must change together.
constexpr int PICK_EXIT = 4;
constexpr int FIELD_COL = 35;

const char* const quadratic_titles[] = {
    "==> QUADRATIC SOLVER <=="_cp437,
    "Input coefficents of the equation :Ax²+Bx+C = 0"_cp437,
    "Solves for both complex and real solutions."_cp437,
};
const char* const coefficient_labels[3] = {
    "Enter A      :"_cp437,
    "Enter B      :"_cp437,
    "Enter C      :"_cp437,
};
// Item i + 1 edits coefficients[i], so the first three follow the order of coefficient_labels.
const char* const pick_items[4] = {
    "Edit A"_cp437,
    "Edit B"_cp437,
    "Edit C"_cp437,
    "Exit"_cp437,
};
const char* const pick_title = "Pick"_cp437;
const char* const pick_hint = "Pick Coefficent to edit or exit function."_cp437;
const char* const line_hint = "Press a key to continue."_cp437;
const char* const line_warning = "You've got a line not a quadratic (X² term=0)"_cp437;

// In the complex case root1 is the real part and root2 the size of the imaginary part, not two
// separate roots. Coefficients 1, 2, 5 give -1.00 + 2.00i and -1.00 - 2.00i.
void show_roots(const Quadratic& q) {
    int box = screenlib::box_colour;
    screenlib::write_text(18, 20, box, q.minimum ? "Min at:"_cp437 : "Max at:"_cp437);
    show_math_result(18, 27, screenlib::text_colour, "", q.vertex);
    if (q.complex) {
        screenlib::write_text(13, 20, box, "Imaginary Solutions."_cp437);
        std::string one = screenlib::format("1)   %.2lf + %.2lfi", q.root1, q.root2);
        std::string two = screenlib::format("2)   %.2lf - %.2lfi", q.root1, q.root2);
        screenlib::write_text(15, 20, box, one.c_str());
        screenlib::write_text(16, 20, box, two.c_str());
        return;
    }
    screenlib::write_text(13, 20, box, "Real Solutions."_cp437);
    // An exact comparison: 1, -2, 1 gives 1 twice and shows a double root.
    if (q.root1 != q.root2) {
        show_math_result(15, 20, box, "Solution 1     :"_cp437, q.root1);
        show_math_result(16, 20, box, "Solution 2     :"_cp437, q.root2);
    } else {
        show_math_result(15, 20, box, "DOUBLE ROOT Solution  :"_cp437, q.root1);
    }
}

}  // namespace

void run_quadratic_solver() {
    double coefficients[3] = {};
    quadratic_pick_choice = -1;
    bool editing = false;
    screenlib::clear_work_area(screenlib::text_colour);
    for (;;) {
        if (!editing) {
            screenlib::write_centred(3, screenlib::highlight_colour, quadratic_titles[0]);
            screenlib::write_centred(4, screenlib::box_colour, quadratic_titles[1]);
            screenlib::write_centred(5, screenlib::box_colour, quadratic_titles[2]);
        } else {
            screenlib::show_message(pick_hint, screenlib::box_colour, 0);
            quadratic_pick_choice = static_cast<int16_t>(screenlib::menu_select(
                6, 3, screenlib::text_colour, screenlib::highlight_colour, screenlib::box_colour, 4,
                1, pick_items, 0, quadratic_pick_choice, pick_title, 0, 0, 0));
        }
        bool left = false;
        for (int i = 0; i < 3 && !left; ++i) {
            // A choice of 0 or PICK_EXIT matches no coefficient, so nothing is edited on the way
            // out.
            if (editing && quadratic_pick_choice != i + 1) continue;
            int row = 7 + i;
            if (editing)
                screenlib::clear_window(row, FIELD_COL, row, 65);
            else
                screenlib::write_text(row, 20, screenlib::text_colour, coefficient_labels[i]);
            left = screenlib::edit_real(row, FIELD_COL, screenlib::box_colour, &coefficients[i]) ==
                   screenlib::INPUT_ESC;
            if (!left && coefficients[i] == 0) {
                // An empty field shows the value it stands for.
                screenlib::clear_window(row, FIELD_COL, row, 65);
                screenlib::write_text(row, FIELD_COL, screenlib::box_colour, "0");
            }
        }
        if (left) break;
        // Removes the previous results first; otherwise an old second solution would stay below a
        // new double root.
        screenlib::clear_window(13, 10, 18, 78);
        if (!editing) {
            quadratic_pick_choice = 1;
            editing = true;
        }
        // Leaving is reduced to 0 but does not break here, so the roots are drawn once more before
        // the loop ends.
        if (quadratic_pick_choice == PICK_EXIT) quadratic_pick_choice = 0;
        Quadratic q = solve_quadratic_equation(coefficients[0], coefficients[1], coefficients[2]);
        if (!q.line) {
            // With A = 0 there are no roots to show. The warning is skipped when the user is
            // leaving.
            show_roots(q);
        } else if (quadratic_pick_choice != 0) {
            screenlib::show_message(line_hint, screenlib::box_colour, 0);
            screenlib::message_box(14, 12, screenlib::error_colour, screenlib::text_colour,
                                   line_warning, 0);
        }
        if (quadratic_pick_choice == 0) break;
    }
    screenlib::clear_work_area(screenlib::text_colour);
    screenlib::show_message("", screenlib::box_colour, 0);
}

}  // namespace veltrane
