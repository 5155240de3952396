#include <string>

#include "pc/cp437.h"
#include "screenlib/format.h"
#include "screenlib/screenlib.h"
#include "solver/solver.h"
#include "veltrane/modules/math/math.h"

namespace veltrane {

using namespace pc::literals;
using solver::CENTRED;
using solver::COLOUR_BOX;
using solver::COLOUR_TEXT;

namespace {

void draw_titled_frame(int top, int left, int rows, int width, int title_col, const char* title) {
    screenlib::draw_frame(top, left, screenlib::box_colour, rows, width,
                          screenlib::FRAME_DOUBLE_TOP, 0);
    screenlib::write_text(top, title_col, screenlib::box_colour, title);
}

void write_entry(int row, int col, const char* form, double value) {
    write_math_line(row, col, screenlib::text_colour, screenlib::format(form, value));
}

// ---- 2 X 3 augmented matrix -------------------------------------------------------

const solver::TextLine matrix_2d_titles[] = {
    {4, CENTRED, COLOUR_BOX, "Solution of a 2 X 3 Augmented matrix and calculation"_cp437},
    {5, CENTRED, COLOUR_BOX, "of the determinant and inverse of the 2 X 2 portion."_cp437},
    {7, 5, COLOUR_TEXT, "TOP Row    ->"_cp437},
    {10, 5, COLOUR_TEXT, "SECOND Row ->"_cp437},
    {13, 5, COLOUR_TEXT, "Augmented  ->"_cp437},
};
// The augmented column is asked last.
const MathInput matrix_2d_inputs[] = {
    {7, 25, "A(11)  :"_cp437, 35},  {8, 25, "A(12)  :"_cp437, 35},  {10, 25, "A(21)  :"_cp437, 35},
    {11, 25, "A(22)  :"_cp437, 35}, {13, 25, "A(13)  :"_cp437, 35}, {14, 25, "A(23)  :"_cp437, 35},
};

// The status sits on row 16, clear of the determinant on row 20.
constexpr int STATUS_ROW = 16;
const char* const no_solution_lines[] = {
    "Problem :Row 2 position A21 and A22"_cp437,
    "         are zero. Zero is not equal"_cp437,
    "         to a non zero number. Hence"_cp437,
    "         there is NO SOLUTION."_cp437,
};

const char* system_status(SystemKind kind) {
    switch (kind) {
    case SYSTEM_HOMOGENEOUS_UNIQUE: return "Homogeneous system with Unique Solution."_cp437;
    case SYSTEM_ZERO_MATRIX: return "Zero Matrix"_cp437;
    case SYSTEM_HOMOGENEOUS_INFINITE: return "Homogeneous System with infinite solutions."_cp437;
    case SYSTEM_INFINITE: return "Dependent System with infinite solutions."_cp437;
    default: return nullptr;
    }
}

void show_matrix_2d(const double* v) {
    const AugmentedMatrix<2> entered{{{v[0], v[1], v[4]}, {v[2], v[3], v[5]}}};
    MatrixReduction<2> r = reduce_matrix<2>(entered);
    SystemKind kind = classify_system(entered, r);
    if (const char* status = system_status(kind))
        screenlib::write_text(STATUS_ROW, 5, screenlib::box_colour, status);
    if (kind == SYSTEM_NO_SOLUTION) {
        for (int i = 0; i < 4; ++i)
            screenlib::write_text(STATUS_ROW + i, 5, screenlib::error_colour, no_solution_lines[i]);
    }
    if (r.rank == 2) write_entry(15, 5, "A11 = %.4lf", r.reduced[0][2]);

    draw_titled_frame(12, 49, 2, 28, 55, "> Final Matrix <"_cp437);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) write_entry(13 + i, 51 + 8 * j, "%.2lf", r.reduced[i][j]);

    draw_titled_frame(17, 51, 2, 24, 54, "> Inverse Matrix <"_cp437);
    if (r.rank == 2) {
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) write_entry(18 + i, 54 + 12 * j, "%.3lf", r.inverse[i][j]);
    } else {
        screenlib::write_text(18, 55, screenlib::error_colour, "-> No Inverse <-"_cp437);
    }
    solver::show_result_line(20, 5, screenlib::text_colour, "Determinant is :"_cp437, r.determinant,
                             "");
}

const MathScreen matrix_2d_screen{matrix_2d_titles, matrix_2d_inputs, show_matrix_2d};

// ---- 3 X 4 matrix -----------------------------------------------------------------

const solver::TextLine matrix_3d_titles[] = {
    {4, 5, COLOUR_BOX, "Solution of a 3 X 4 matrix and determinant."_cp437},
    {6, 25, COLOUR_BOX, "-> ENTER MATRIX ELEMENTS <-"_cp437},
};
// Row by row: "A11  :" to "A34  :".
const MathInput matrix_3d_inputs[] = {
    {8, 10, "A11  :"_cp437, 17},  {8, 25, "A12  :"_cp437, 32},  {8, 40, "A13  :"_cp437, 47},
    {8, 55, "A14  :"_cp437, 62},  {9, 10, "A21  :"_cp437, 17},  {9, 25, "A22  :"_cp437, 32},
    {9, 40, "A23  :"_cp437, 47},  {9, 55, "A24  :"_cp437, 62},  {10, 10, "A31  :"_cp437, 17},
    {10, 25, "A32  :"_cp437, 32}, {10, 40, "A33  :"_cp437, 47}, {10, 55, "A34  :"_cp437, 62},
};

void write_matrix_3d(const AugmentedMatrix<3>& m, int col) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) write_entry(13 + i, col + 7 * j, "%.2lf", m[i][j]);
}

void show_matrix_3d(const double* v) {
    AugmentedMatrix<3> entered{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) entered[i][j] = v[4 * i + j];
    MatrixReduction<3> r = reduce_matrix<3>(entered);

    draw_titled_frame(12, 4, 3, 30, 10, "> Row Echelon Form <"_cp437);
    write_matrix_3d(r.echelon, 6);
    draw_titled_frame(12, 43, 3, 31, 46, "> Reduced Row Echelon Form <"_cp437);
    write_matrix_3d(r.reduced, 46);

    show_math_result(19, 5, screenlib::text_colour, "Determinant is :"_cp437, r.determinant);

    draw_titled_frame(17, 43, 3, 31, 50, "> Inverse Matrix <"_cp437);
    if (r.rank == 3) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) write_entry(18 + i, 47 + 8 * j, "%.2lf", r.inverse[i][j]);
    } else {
        screenlib::write_text(19, 50, screenlib::error_colour, "NO INVERSE"_cp437);
    }
}

const MathScreen matrix_3d_screen{matrix_3d_titles, matrix_3d_inputs, show_matrix_3d};

}  // namespace

void solve_matrix_2d() { run_math_screen(matrix_2d_screen); }
void solve_matrix_3d() { run_math_screen(matrix_3d_screen); }

}  // namespace veltrane
