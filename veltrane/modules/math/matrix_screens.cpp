#include <algorithm>
#include <array>
#include <cstddef>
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

// The title goes over the top border, so it has to be written after the frame.
void draw_titled_frame(int top, int left, int rows, int width, int title_col, const char* title) {
    screenlib::draw_frame(top, left, screenlib::box_colour, rows, width,
                          screenlib::FRAME_DOUBLE_TOP, 0);
    screenlib::write_text(top, title_col, screenlib::box_colour, title);
}

// A row of entries in a frame: where the first starts, the step to the next,
// how many, the frame's last inside column and the decimals of the entries.
struct EntryRow {
    int col;
    int step;
    int count;
    int inside_right;
    int decimals;
};

// The entries of a row, each kept whole in its place with a blank before the
// next, the last inside the frame.  An entry that fills its whole place even
// so (a negative hundred in six columns) moves the next one a column on.
template <size_t N>
void write_entries(int row, const EntryRow& layout, const std::array<double, N>& values) {
    int free_col = layout.col;
    for (int j = 0; j < layout.count; ++j) {
        int col = std::max(layout.col + layout.step * j, free_col);
        int end =
            j + 1 < layout.count ? layout.col + layout.step * (j + 1) - 1 : layout.inside_right + 1;
        std::string text =
            fit_matrix_entry(values[static_cast<size_t>(j)], layout.decimals, end - col);
        write_math_line(row, col, screenlib::text_colour, text);
        free_col = col + static_cast<int>(text.size()) + 1;
    }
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
// Four lines from STATUS_ROW fill rows 16 to 19, the last one free above the determinant. They
// describe the matrix after reduction, not as typed.
const char* const no_solution_lines[] = {
    "Problem :Row 2 position A21 and A22"_cp437,
    "         are zero. Zero is not equal"_cp437,
    "         to a non zero number. Hence"_cp437,
    "         there is NO SOLUTION."_cp437,
};

const EntryRow final_matrix_2d{51, 8, 3, 77, 2};
const EntryRow inverse_2d{54, 12, 2, 75, 3};

// Returns null for the two kinds without a one-line status: a unique solution, and no solution,
// which has its own lines above. The caller must test for null before writing.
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
    // The solution ends a blank before the final matrix's frame.
    if (r.rank == 2)
        write_math_line(15, 5, screenlib::text_colour,
                        "A11 = " + fit_matrix_entry(r.reduced[0][2], 4, 47 - 11 + 1));

    draw_titled_frame(12, 49, 2, 28, 55, "> Final Matrix <"_cp437);
    for (int i = 0; i < 2; ++i)
        write_entries(13 + i, final_matrix_2d, r.reduced[static_cast<size_t>(i)]);

    draw_titled_frame(17, 51, 2, 24, 54, "> Inverse Matrix <"_cp437);
    if (r.rank == 2) {
        for (int i = 0; i < 2; ++i)
            write_entries(18 + i, inverse_2d, r.inverse[static_cast<size_t>(i)]);
    } else {
        screenlib::write_text(18, 55, screenlib::error_colour, "-> No Inverse <-"_cp437);
    }
    // The digits setting 1 prints every digit before the point: a determinant
    // that would reach the inverse's frame takes the exponent form.
    int digits = solver::access_result_digits(1);
    const char* label = "Determinant is :"_cp437;
    std::string determinant = solver::format_result(label, r.determinant, "", digits);
    if (determinant.size() > 51 - 1 - 5 && digits <= 1)
        determinant = solver::format_result(label, r.determinant, "", 6);
    write_math_line(20, 5, screenlib::text_colour, determinant);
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

const EntryRow echelon_3d{6, 7, 4, 34, 2};
const EntryRow reduced_3d{46, 7, 4, 74, 2};
const EntryRow inverse_3d{47, 8, 3, 74, 2};

void write_matrix_3d(const AugmentedMatrix<3>& m, const EntryRow& layout) {
    for (int i = 0; i < 3; ++i) write_entries(13 + i, layout, m[static_cast<size_t>(i)]);
}

void show_matrix_3d(const double* v) {
    AugmentedMatrix<3> entered{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) entered[i][j] = v[4 * i + j];
    MatrixReduction<3> r = reduce_matrix<3>(entered);

    draw_titled_frame(12, 4, 3, 30, 10, "> Row Echelon Form <"_cp437);
    write_matrix_3d(r.echelon, echelon_3d);
    draw_titled_frame(12, 43, 3, 31, 46, "> Reduced Row Echelon Form <"_cp437);
    write_matrix_3d(r.reduced, reduced_3d);

    show_math_result(19, 5, screenlib::text_colour, "Determinant is :"_cp437, r.determinant);

    draw_titled_frame(17, 43, 3, 31, 50, "> Inverse Matrix <"_cp437);
    if (r.rank == 3) {
        for (int i = 0; i < 3; ++i)
            write_entries(18 + i, inverse_3d, r.inverse[static_cast<size_t>(i)]);
    } else {
        screenlib::write_text(19, 50, screenlib::error_colour, "NO INVERSE"_cp437);
    }
}

// Needs twelve inputs; with MATH_MAX_INPUTS below that, run_math_screen would not ask for the last
// ones.
const MathScreen matrix_3d_screen{matrix_3d_titles, matrix_3d_inputs, show_matrix_3d};

}  // namespace

void solve_matrix_2d() { run_math_screen(matrix_2d_screen); }
void solve_matrix_3d() { run_math_screen(matrix_3d_screen); }

}  // namespace veltrane
