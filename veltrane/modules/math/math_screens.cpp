#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "screenlib/format.h"
#include "screenlib/screenlib.h"
#include "solver/solver.h"
#include "veltrane/modules/math/math.h"
#include "veltrane/modules/module_menu.h"

namespace veltrane {

using namespace pc::literals;
using solver::COLOUR_BOX;
using solver::COLOUR_TEXT;

// Holds the item, counted from 1, while the menu is running, and 0 after it has closed. It is
// handed back to menu_select on each round.
int16_t math_menu_choice = 0;

constexpr ModuleEntry math_entries[] = {
    {"Rectangular to Polar (2D)"_cp437, convert_rect_to_polar},
    {"Polar to Rectangular (2D)"_cp437, convert_polar_to_rect},
    {"Sum of Two Polar Vectors (2D)"_cp437, sum_polar_vectors},
    {"Sum of Two Rect Vectors (2D)"_cp437, sum_rect_vectors},
    {"Solve Quadratic"_cp437, run_quadratic_solver},
    {"Calculate Unit Vector"_cp437, compute_unit_vector},
    {"(3D) Dot, Cross and Cosine"_cp437, compute_dot_cross_cosine},
    {"2 Dim Square or Aug. Matrix"_cp437, solve_matrix_2d},
    {"3 Dim Square or Aug. Matrix"_cp437, solve_matrix_3d},
    {"Return to main menu"_cp437, ENTRY_RETURN},
};
static_assert(module_menu_holds(math_entries));

namespace {

// Only the number carries a sign here, so (3, -4) reads "3.00i  -4.00j" after the label.
void write_vector(int row, int col, const char* label, Vector2 v) {
    write_math_line(row, col, screenlib::text_colour,
                    screenlib::format("%s%.2lfi  %.2lfj", label, v.x, v.y));
}

// ---- Rectangular to polar -------------------------------------------------------

const solver::TextLine rect_to_polar_titles[] = {
    {4, 10, COLOUR_BOX, "Conversion of rectangular to polar form."_cp437},
};
// The first label fills columns 10 to 41, so the field at 43 stays clear of it. A longer label
// needs its field moved too.
const MathInput rect_to_polar_inputs[] = {
    {8, 10, "Enter horizontal component (i) :"_cp437, 43},
    {9, 10, "Enter vertical component   (j) :"_cp437, 43},
};

// The angle is written twice, in degrees and in radians, from one call to vector_angle. Inputs 3
// and 4 give the magnitude 5.000 and an angle of about 53.13 degrees.
void show_rect_to_polar(const double* v) {
    Vector2 r{v[0], v[1]};
    Angle a = vector_angle(r);
    int attr = screenlib::text_colour;
    show_math_result(14, 10, attr, "Magnitude   :"_cp437, magnitude(r));
    solver::show_result_line(15, 10, attr, "Angle       :"_cp437, a.degrees, " degrees"_cp437);
    solver::show_result_line(16, 10, attr, "Angle       :"_cp437, a.radians, " rad"_cp437);
}

const MathScreen rect_to_polar_screen{rect_to_polar_titles, rect_to_polar_inputs,
                                      show_rect_to_polar};

// ---- Polar to rectangular -------------------------------------------------------

const solver::TextLine polar_to_rect_titles[] = {
    {4, 10, COLOUR_BOX, "Conversion from polar to rectangular form."_cp437},
};
// v[0] is the magnitude and v[1] the angle in degrees, the argument order of polar_to_rect.
const MathInput polar_to_rect_inputs[] = {
    {8, 10, "Enter Magnitude             :"_cp437, 40},
    {9, 10, "Enter angle (in degrees)    :"_cp437, 40},
};

void show_polar_to_rect(const double* v) {
    write_vector(14, 10, "Rectangular form  :"_cp437, polar_to_rect(v[0], v[1]));
}

const MathScreen polar_to_rect_screen{polar_to_rect_titles, polar_to_rect_inputs,
                                      show_polar_to_rect};

// ---- Sum of two polar vectors ---------------------------------------------------

const solver::TextLine polar_sum_titles[] = {
    {4, 10, COLOUR_BOX, "The sum of two polar equations converted to rectangular"_cp437},
    {5, 10, COLOUR_BOX, "form a polar/rect sum. The determinant is also found."_cp437},
};
// Magnitudes land at the even indices and angles at the odd ones.
const MathInput polar_sum_inputs[] = {
    {8, 10, "Enter Magnitude (vector 1)  :"_cp437, 40},
    {9, 10, "Enter angle (in degrees)    :"_cp437, 40},
    {10, 10, "Enter Magnitude (vector 2)  :"_cp437, 40},
    {11, 10, "Enter angle (in degrees)    :"_cp437, 40},
};

// The magnitudes are tested one by one because 5 and -5 would cancel in a sum although both
// vectors exist.
void show_polar_sum(const double* v) {
    // Two zero vectors have nothing to show; magnitudes of opposite sign do.
    if (v[0] == 0 && v[2] == 0) return;
    // sum_vectors works on components, so both vectors are converted first. 5 at 0 degrees and 5
    // at 90 become (5, 0) and (0, 5), with the sum (5, 5) and the determinant 25.
    VectorSum s = sum_vectors(polar_to_rect(v[0], v[1]), polar_to_rect(v[2], v[3]));
    int attr = screenlib::text_colour;
    write_vector(13, 10, "Vector 1    :"_cp437, s.vectors[0]);
    write_vector(14, 10, "Vector 2    :"_cp437, s.vectors[1]);
    write_vector(15, 10, "Vector sum  :"_cp437, s.vectors[2]);
    show_math_result(17, 10, attr, "Magnitude   :"_cp437, s.magnitudes[2]);
    // Angles use a fixed two decimals; format_math_value would turn an angle of 0 into exponent
    // form.
    write_math_line(18, 10, attr,
                    screenlib::format("Angle       :%.2lf degrees", s.angles[2].degrees));
    write_math_line(19, 10, attr,
                    screenlib::format("Angle       :%.2lf radians", s.angles[2].radians));
    show_math_result(20, 10, attr, "Determinant :"_cp437, s.determinant);
}

const MathScreen polar_sum_screen{polar_sum_titles, polar_sum_inputs, show_polar_sum};

// ---- Sum of two rectangular vectors ---------------------------------------------

const solver::TextLine rect_sum_titles[] = {
    {4, 5, COLOUR_BOX, "Function: Two 2D vectors are summed and converted from rectangular"_cp437},
    {5, 15, COLOUR_BOX, "to polar form.  The determinant is also calculated."_cp437},
};
// Two x, y pairs in turn: v[0] and v[1] make vector 1, v[2] and v[3] vector 2.
const MathInput rect_sum_inputs[] = {
    {7, 10, "Horizontal component (vector 1)  :"_cp437, 45},
    {8, 10, "Vertical component   (vector 1)  :"_cp437, 45},
    {9, 10, "Horizontal component (vector 2)  :"_cp437, 45},
    {10, 10, "Vertical component   (vector 2)  :"_cp437, 45},
};
// Indexed like the arrays in VectorSum, so the third label belongs to the sum.
const char* const rect_sum_magnitude_labels[3] = {
    "Magnitude (Vector 1) :"_cp437,
    "Magnitude (Vector 2) :"_cp437,
    "Magnitude (Vector 3) :"_cp437,
};

void show_rect_sum(const double* v) {
    VectorSum s = sum_vectors({v[0], v[1]}, {v[2], v[3]});
    // These magnitudes are square roots and cannot be negative, so their sum is zero only when
    // both are. The polar screen cannot test this way, as its magnitudes are typed in.
    if (s.magnitudes[0] + s.magnitudes[1] == 0) return;
    int attr = screenlib::text_colour;
    for (int i = 0; i < 3; ++i) {
        // Two rows for each vector, 12 to 17 in all, because the radians go below the degrees. The
        // sum on row 19 stays clear of them.
        int row = 12 + 2 * i;
        show_math_result(row, 10, attr, rect_sum_magnitude_labels[i], s.magnitudes[i]);
        write_math_line(row, 45, attr,
                        screenlib::format("Angle  :%.1lf degrees", s.angles[i].degrees));
        write_math_line(row + 1, 45, attr,
                        screenlib::format("Angle  :%.1lf radians", s.angles[i].radians));
    }
    write_vector(19, 10, "Vector Sum  :"_cp437, s.vectors[2]);
    show_math_result(20, 10, attr, "Determinant :"_cp437, s.determinant);
}

const MathScreen rect_sum_screen{rect_sum_titles, rect_sum_inputs, show_rect_sum};

// ---- Unit vector ----------------------------------------------------------------

const solver::TextLine unit_vector_titles[] = {
    {4, 10, COLOUR_BOX, "Calculation of a the unit vector for up to 4 dimensions."_cp437},
};
// A vector of fewer dimensions leaves the remaining fields at 0, which adds nothing to the length.
const MathInput unit_vector_inputs[] = {
    {7, 10, "X component  :"_cp437, 25},
    {8, 10, "Y component  :"_cp437, 25},
    {9, 10, "Z component  :"_cp437, 25},
    {10, 10, "t component  :"_cp437, 25},
};

// Inputs 1, 2, 2, 4 have the length 5 and show 0.200, 0.400, 0.400 and 0.800. Four zeros show as
// zeros.
void show_unit_vector(const double* v) {
    std::array<double, 4> u = unit_vector({v[0], v[1], v[2], v[3]});
    write_math_line(12, 10, screenlib::text_colour,
                    screenlib::format("Resultant Unit Vector :%.3lfi + %.3lfj + %.3lfk + %.3lft",
                                      u[0], u[1], u[2], u[3]));
}

const MathScreen unit_vector_screen{unit_vector_titles, unit_vector_inputs, show_unit_vector};

// ---- Dot, cross and cosine ------------------------------------------------------

const solver::TextLine dot_cross_titles[] = {
    {4, 10, COLOUR_BOX, "Calculation of the Dot, Cross and Cosine angle formed"_cp437},
    {5, 10, COLOUR_BOX, "between 2 - 3 dimensional vectors."_cp437},
};
// The inputs below hold pointers to these two headings, so they must live as long as the table.
const solver::TextLine vector_a_heading{7, 20, COLOUR_TEXT, "-------- Vector A ----------"_cp437};
const solver::TextLine vector_b_heading{12, 20, COLOUR_TEXT, "------- Vector B ----------"_cp437};
// A heading is attached to the first field of its vector and is drawn just before that field is
// read, so the one for Vector B appears once A has been entered. The fields fill v[0] to v[2] for
// A and v[3] to v[5] for B.
const MathInput dot_cross_inputs[] = {
    {8, 10, "X component  :"_cp437, 25, &vector_a_heading},
    {9, 10, "Y component  :"_cp437, 25},
    {10, 10, "Z component  :"_cp437, 25},
    {13, 10, "X component  :"_cp437, 25, &vector_b_heading},
    {14, 10, "Y component  :"_cp437, 25},
    {15, 10, "Z component  :"_cp437, 25},
};

void show_dot_cross(const double* v) {
    DotCross r = dot_cross_cosine({v[0], v[1], v[2]}, {v[3], v[4], v[5]});
    int attr = screenlib::text_colour;
    // A zero vector has a zero dot product, and is told so.
    if (r.dot == 0) {
        screenlib::write_text(17, 10, screenlib::error_colour, "Scalar result is zero."_cp437);
    } else if (r.zero_magnitude) {
        screenlib::write_text(17, 10, screenlib::error_colour,
                              "Magnitude of A or B is zero."_cp437);
    } else {
        write_math_line(17, 10, attr,
                        screenlib::format("Scalar Result (Dot Product):%.3lf", r.dot));
        write_math_line(18, 10, attr,
                        screenlib::format("Cosine between vectors     :%.3lf", r.cosine));
        write_math_line(19, 10, attr,
                        screenlib::format("Angle between vectors      :%.3lf degrees", r.degrees));
    }
    screenlib::write_text(21, 10, attr, "Cross product :"_cp437);
    write_math_line(21, 26, screenlib::box_colour, cross_product_text(r.cross));
}

const MathScreen dot_cross_screen{dot_cross_titles, dot_cross_inputs, show_dot_cross};

}  // namespace

// Takes the text by value so that it can be cut in place. From column 10 there is room for 69
// characters, up to column 78. A start at 79 or beyond is not cut, which keeps the length from
// going negative before it is converted to size_t.
void write_math_line(int row, int col, int attr, std::string text) {
    // The main frame's right border is column 79.
    if (col < 79 && static_cast<int>(text.size()) > 79 - col)
        text.resize(static_cast<size_t>(79 - col));
    screenlib::write_text(row, col, attr, text.c_str());
}

// CENTRED in the column field is a marker, not a position, so it must be tested before col is
// used. Text written here is not cut at the border.
void write_math_line(const solver::TextLine& line) {
    int attr = solver::colour_value(line.colour);
    if (line.col == solver::CENTRED)
        screenlib::write_centred_on_page(line.row, attr, 0, line.text);
    else
        screenlib::write_text(line.row, line.col, attr, line.text);
}

// Sizes from 0.01 to 100, both ends included, get three decimals; the rest get an exponent. Zero
// is below 0.01 and so takes exponent form, and NaN fails both comparisons and ends there too. The
// sign plays no part in the choice, since the absolute value is tested.
std::string format_math_value(double value) {
    double size = std::fabs(value);
    if (size >= 0.01 && size <= 100) return screenlib::format("%.3lf", value);
    return screenlib::format("%1.3e", value);
}

std::string fit_matrix_entry(double value, int decimals, int width) {
    std::string fixed = screenlib::format("%.*lf", decimals, value);
    if (static_cast<int>(fixed.size()) <= width) return fixed;
    for (int d = decimals; d >= 0; --d) {
        std::string exponent = screenlib::format("%.*e", d, value);
        if (static_cast<int>(exponent.size()) <= width) return exponent;
    }
    std::string shortest = screenlib::format("%.0e", value);
    return shortest.size() < fixed.size() ? shortest : fixed;
}

void show_math_result(int row, int col, int attr, const char* label, double value) {
    write_math_line(row, col, attr, label + format_math_value(value));
}

// values is declared outside the loop, so a further calculation starts from the numbers entered
// before.
void run_math_screen(const MathScreen& screen) {
    double values[MATH_MAX_INPUTS] = {};
    // The cap keeps a longer table from writing past values; inputs beyond MATH_MAX_INPUTS would
    // not be asked for.
    size_t count = std::min(screen.inputs.size(), MATH_MAX_INPUTS);
    for (;;) {
        // Cleared on each round, as the results of the last calculation are still on the page.
        screenlib::clear_work_area(screenlib::text_colour);
        for (const solver::TextLine& line : screen.titles) write_math_line(line);
        for (size_t n = 0; n < count; ++n) {
            const MathInput& in = screen.inputs[n];
            if (in.heading) write_math_line(*in.heading);
            screenlib::write_text(in.row, in.label_col, screenlib::text_colour, in.label);
            // An empty field stores 0, and F1 keeps what was typed.
            if (screenlib::edit_real(in.row, in.field_col, screenlib::box_colour, &values[n]) ==
                screenlib::INPUT_ESC) {
                screenlib::clear_work_area(screenlib::text_colour);
                return;
            }
        }
        // Reached only when no field was left with Esc, so a half-filled set is not calculated.
        screen.show(values);
        // Only an answer of 1 starts another round.
        if (solver::ask_another_calc(screenlib::box_colour) != 1) {
            screenlib::clear_work_area(screenlib::text_colour);
            return;
        }
    }
}

// These wrappers give the screens the plain void () form that math_screens stores.
void convert_rect_to_polar() { run_math_screen(rect_to_polar_screen); }
void convert_polar_to_rect() { run_math_screen(polar_to_rect_screen); }
void sum_polar_vectors() { run_math_screen(polar_sum_screen); }
void sum_rect_vectors() { run_math_screen(rect_sum_screen); }
void compute_unit_vector() { run_math_screen(unit_vector_screen); }
void compute_dot_cross_cosine() { run_math_screen(dot_cross_screen); }

void run_math_menu() {
    static const std::vector<const char*> items = entry_texts(math_entries);
    const int count = static_cast<int>(std::size(math_entries));
    screenlib::clear_work_area(screenlib::text_colour);
    math_menu_choice = 1;
    for (;;) {
        int choice = screenlib::menu_select(
            6, 6, screenlib::text_colour, screenlib::highlight_colour, screenlib::box_colour, count,
            2, items.data(), 0, math_menu_choice, "Math Functions"_cp437, 0, 0, 0);
        math_menu_choice = static_cast<int16_t>(choice);
        if (choice < 1 || choice > count || math_entries[choice - 1].kind != ENTRY_SCREEN) break;
        math_entries[choice - 1].screen();
    }
    // Esc and F1 leave as the last item does.
    math_menu_choice = 0;
    screenlib::clear_work_area(screenlib::text_colour);
}

}  // namespace veltrane
