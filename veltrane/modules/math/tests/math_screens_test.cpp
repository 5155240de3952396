/*
 * Runs the interactive math screens on a scripted keyboard and compares the text, and often its
 * colour attribute, at exact rows and columns. A test first queues its whole input: typed values,
 * control keys and named marks between them. It then calls one screen function, which works
 * through that queue, and afterwards checks the screen recorded under each mark name. Order
 * matters: keys and marks must be queued before the call, while checks of the live screen, such as
 * the cleared work area, only mean something after it. The later tables feed the matrix solvers
 * entries of extreme or decimal size and expect results that are correct for the numbers as typed.
 */
#include <algorithm>
#include <functional>
#include <string>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "veltrane/modules/math/math.h"
#include "veltrane/tests/support/module_screen_test.h"
#include "veltrane/veltrane.h"

namespace {

using namespace pc::literals;

using namespace pc::key;

// Adds two helpers to the shared fixture; host, the mark checks and the colour names come from
// outside this class. Each TEST_F gets a fresh object, but globals of the program such as the menu
// choices do not belong to it, so a test that depends on one sets it first.
class MathScreen : public ModuleScreenTest {
protected:
    // Values typed into fields, each ended by Enter ("" for an empty field).
    void type(std::initializer_list<const char*> values) {
        // Each value must match one field, in the order the screen asks for them. With one value
        // too few, the next queued "y" or "n" would land in a field instead of answering the
        // prompt at the bottom.
        for (const char* v : values) host.keys(v).key(ENTER);
    }
    // Here the work area starts at row 3.
    static void expect_work_area_clear() {
        // Looks at the live screen, not at a mark, so it belongs after the screen function has
        // returned. The last argument is a width: 78 cells from column 1 end at column 78, just as
        // 53 cells from column 26 do in the cross product check. The row number in the message
        // tells which line was left behind.
        for (int r = 3; r <= 21; ++r) EXPECT_TRUE(blank(r, 1, 78)) << "row " << r;
    }
};

// One pass through the menu: Enter opens the highlighted first item, Esc leaves that screen, and
// F1 leaves the menu. Three marks catch the menu before, the screen it opened, and the menu after,
// so a lost highlight or a menu that fails to redraw shows up separately.
TEST_F(MathScreen, MenuRunsAScreenAndComesBackToItsItem) {
    host.mark("module menu").key(ENTER);               // the first item
    host.mark("first screen").key(ESC);                // Esc in its first field
    host.mark("module menu again").extended(SCAN_F1);  // F1 leaves like Esc
    // Dirties rows 3 to 21 beforehand, so blank cells found later prove that the menu cleared them
    // and were not simply blank from the start.
    fill_screen(3, 21);
    veltrane::run_math_menu();
    // Nothing may be left in the queue. A leftover entry would mean the menu returned early, for
    // instance if the Esc meant for the first screen had closed the menu as well.
    EXPECT_EQ(host.pending(), 0u);

    expect_text("module menu", 6, 31, "Math Functions", box);
    // The items stand in two columns, at 8 and 38. The highlight attribute marks the current item,
    // and the neighbour on the same row is checked in the plain text attribute.
    expect_text("module menu", 7, 8, "Rectangular to Polar (2D)", highlight);
    expect_text("module menu", 7, 38, "Polar to Rectangular (2D)", text);
    expect_text("module menu", 11, 38, "Return to main menu", text);
    // Row 3 lies above the menu box and was filled before the run, so this shows that the area
    // around the box is cleared too while the menu is up.
    expect_blank("module menu", 3, 1, 78);
    expect_text("first screen", 4, 10, "Conversion of rectangular to polar form.", box);
    expect_text("module menu again", 7, 8, "Rectangular to Polar (2D)", highlight);
    // The choice counts from 0 and outlives the call; the first item was picked, so it stays 0.
    EXPECT_EQ(veltrane::math_menu_choice, 0);
    expect_work_area_clear();
}

TEST_F(MathScreen, MainMenuItemEightOpensTheModule) {
    // The cursor keys move relative to the current item, so the start has to be fixed: from choice
    // 1, two steps down and one right reach Math Functions. A change in the layout of the main
    // menu means changing these keys.
    veltrane::main_menu_choice = 1;
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).extended(SCAN_RIGHT).key(ENTER);  // Math Functions
    host.mark("module menu").key(ESC);                                             // leave it
    // Esc alone does not quit the main menu; the "y" answers its question, and the run then
    // returns 0.
    host.mark("main menu again").key(ESC).keys("y");                               // quit
    EXPECT_EQ(veltrane::run_main_menu(), 0);
    expect_text("module menu", 6, 31, "Math Functions", box);
    // Leaving the module must bring the main menu back with the same item highlighted, not its
    // first one.
    expect_text("main menu again", 10, 28, "Math Functions", highlight);
}

TEST_F(MathScreen, RectangularToPolarInEveryQuadrant) {
    // 3 and 4 give the magnitude sqrt(9 + 16) = 5 and the angle atan(4 / 3) = 53.130 degrees, or
    // 0.927 rad.
    type({"3", "4"});
    host.mark("first");
    // "y" starts the same screen over with fields to fill again, and "n" ends it. That is why one
    // call of the function can serve several marks.
    host.keys("y");
    type({"-1", "1"});
    host.mark("second");
    host.keys("n");
    run(veltrane::convert_rect_to_polar);

    expect_text("first", 4, 10, "Conversion of rectangular to polar form.", box);
    expect_text("first", 8, 10, "Enter horizontal component (i) :", text);
    expect_text("first", 8, 43, "3", box);
    expect_text("first", 9, 10, "Enter vertical component   (j) :", text);
    expect_text("first", 14, 10, "Magnitude   :5.000", text);
    expect_text("first", 15, 10, "Angle       : 53.130 degrees", text);
    expect_text("first", 16, 10, "Angle       : 0.927 rad", text);
    expect_text("first", 23, 14, "Press 'y' to do another calc or (n) to return to previous menu.",
                box);
    // (-1, 1) points up and to the left.
    expect_text("second", 14, 10, "Magnitude   :1.414");
    // The quotient 1 / -1 alone would give -45 degrees. 135 comes out only if the signs of both
    // components are used, and 2.356 rad is the same angle, 3/4 of pi.
    expect_text("second", 15, 10, "Angle       : 135.000 degrees");
    expect_text("second", 16, 10, "Angle       : 2.356 rad");
    expect_work_area_clear();
}

TEST_F(MathScreen, PolarToRectangular) {
    // Magnitude 2 at 30 degrees: 2 * cos 30 = 1.73 horizontally and 2 * sin 30 = 1.00 vertically.
    // The angle is typed in degrees, so a missing conversion to radians would change both numbers.
    type({"2", "30"});
    host.mark("result");
    host.keys("n");
    run(veltrane::convert_polar_to_rect);

    expect_text("result", 4, 10, "Conversion from polar to rectangular form.", box);
    expect_text("result", 8, 10, "Enter Magnitude             :", text);
    expect_text("result", 9, 40, "30", box);
    expect_text("result", 14, 10, "Rectangular form  :1.73i  1.00j", text);
    expect_work_area_clear();
}

TEST_F(MathScreen, SumOfTwoPolarVectors) {
    // Fields alternate magnitude and angle for each vector. Here the vectors are (5, 0) and (0,
    // 5): the sum (5, 5) has length 7.071 at 45 degrees, and the determinant is 5 * 5 - 0 * 0 =
    // 25.
    type({"5", "0", "5", "90"});
    host.mark("first");
    host.keys("y");
    // A negative magnitude turns the vector round: -5 at 90 degrees is (0, -5). The sum is (5, -5)
    // at -45 degrees with determinant -25, so results must appear although 5 + -5 is 0. A test for
    // "nothing entered" may not rely on the sum of the magnitudes.
    type({"5", "0", "-5", "90"});  // magnitudes that add up to 0
    host.mark("opposite");
    host.keys("y");
    // Empty magnitudes count as 0 even when angles are given. With both vectors of length zero no
    // results are drawn, so rows 13 to 20 stay blank.
    type({"", "45", "", "10"});
    host.mark("zero");
    host.keys("n");
    run(veltrane::sum_polar_vectors);

    expect_text("first", 4, 10, "The sum of two polar equations converted to rectangular", box);
    expect_text("first", 5, 10, "form a polar/rect sum. The determinant is also found.", box);
    expect_text("first", 11, 10, "Enter angle (in degrees)    :", text);
    expect_text("first", 13, 10, "Vector 1    :5.00i  0.00j", text);
    expect_text("first", 14, 10, "Vector 2    :0.00i  5.00j");
    expect_text("first", 15, 10, "Vector sum  :5.00i  5.00j");
    expect_text("first", 17, 10, "Magnitude   :7.071");
    expect_text("first", 18, 10, "Angle       :45.00 degrees");
    expect_text("first", 19, 10, "Angle       :0.79 radians");
    expect_text("first", 20, 10, "Determinant :25.000");

    expect_text("opposite", 15, 10, "Vector sum  :5.00i  -5.00j");
    expect_text("opposite", 18, 10, "Angle       :-45.00 degrees");
    expect_text("opposite", 20, 10, "Determinant :-25.000");

    for (int row = 13; row <= 20; ++row) expect_blank("zero", row, 10, 30);
    expect_work_area_clear();
}

TEST_F(MathScreen, SumOfTwoRectangularVectors) {
    // The order is both components of vector 1, then both of vector 2, which makes (1, 0) and (0,
    // 1). Vector 3 on the screen is their sum (1, 1), with length 1.414 at 45 degrees.
    type({"1", "0", "0", "1"});
    host.mark("first");
    host.keys("y");
    type({"", "", "", ""});
    host.mark("zero");
    host.keys("n");
    run(veltrane::sum_rect_vectors);

    expect_text("first", 4, 5, "Function: Two 2D vectors are summed and converted from rectangular",
                box);
    expect_text("first", 5, 15, "to polar form.  The determinant is also calculated.", box);
    expect_text("first", 10, 10, "Vertical component   (vector 2)  :", text);
    expect_text("first", 10, 45, "1", box);
    expect_text("first", 12, 10, "Magnitude (Vector 1) :1.000", text);
    expect_text("first", 12, 45, "Angle  :0.0 degrees");
    expect_text("first", 13, 45, "Angle  :0.0 radians");
    expect_text("first", 14, 10, "Magnitude (Vector 2) :1.000");
    expect_text("first", 14, 45, "Angle  :90.0 degrees");
    // Angles have a single decimal on this screen: pi / 2 = 1.571 shows as 1.6, and pi / 4 = 0.785
    // as 0.8 two rows further down.
    expect_text("first", 15, 45, "Angle  :1.6 radians");
    expect_text("first", 16, 10, "Magnitude (Vector 3) :1.414");
    expect_text("first", 16, 45, "Angle  :45.0 degrees");
    expect_text("first", 17, 45, "Angle  :0.8 radians");
    expect_text("first", 19, 10, "Vector Sum  :1.00i  1.00j");
    expect_text("first", 20, 10, "Determinant :1.000");
    // 60 cells from column 10 reach past column 45, so the angles on the right are covered along
    // with the magnitudes on the left.
    for (int row = 12; row <= 20; ++row) expect_blank("zero", row, 10, 60);
    expect_work_area_clear();
}

TEST_F(MathScreen, UnitVectorWithEmptyFields) {
    // The two empty fields count as 0, leaving (1, -1, 0, 0) with length sqrt(2); each component
    // becomes 1 / 1.414 = 0.707 with its own sign.
    type({"1", "-1", "", ""});
    host.mark("result");
    host.keys("y");
    type({"", "", "", ""});
    host.mark("zero vector");
    host.keys("y");
    // The square of 1e-200 is 1e-400, which underflows to 0 in a double. A length taken as the
    // plain root of the summed squares would be 0 and give the zero vector, while the right answer
    // is 1.000i. The zero vector result must therefore be kept for components that really are all
    // zero.
    type({"1e-200", "", "", ""});
    host.mark("tiny");
    host.keys("n");
    run(veltrane::compute_unit_vector);

    // A zero length gives the zero vector, as the screen has always defined it.
    expect_text("zero vector", 12, 10,
                "Resultant Unit Vector :0.000i + 0.000j + 0.000k + 0.000t", text);
    expect_text("tiny", 12, 10, "Resultant Unit Vector :1.000i + 0.000j + 0.000k + 0.000t", text);

    expect_text("result", 4, 10, "Calculation of a the unit vector for up to 4 dimensions.", box);
    expect_text("result", 10, 10, "t component  :", text);
    expect_text("result", 12, 10, "Resultant Unit Vector :0.707i + -0.707j + 0.000k + 0.000t",
                text);
    expect_work_area_clear();
}

TEST_F(MathScreen, DotCrossAndCosine) {
    // This mark comes before any key, so it shows the screen with only vector A asked for. The
    // heading of vector B on row 12 has to wait until the three components of A are in.
    host.mark("vector A asked");
    // With (1, 2, 3) and (4, 5, 6) the dot product is 4 + 10 + 18 = 32. The cosine is 32 / sqrt(14
    // * 77) = 0.975, which is 12.933 degrees. The cross product is (2*6 - 3*5, 3*4 - 1*6, 1*5 -
    // 2*4) = (-3, 6, -3).
    type({"1", "2", "3"});
    host.mark("vector B asked");
    type({"4", "5", "6"});
    host.mark("first");
    host.keys("y");
    type({"", "", "", "1", "2", "3"});
    host.mark("zero");
    host.keys("y");
    type({"1", "0", "0", "0", "1", "0"});
    host.mark("perpendicular");
    host.keys("n");
    run(veltrane::compute_dot_cross_cosine);

    expect_text("vector A asked", 4, 10, "Calculation of the Dot, Cross and Cosine angle formed",
                box);
    expect_text("vector A asked", 5, 10, "between 2 - 3 dimensional vectors.", box);
    expect_text("vector A asked", 7, 20, "-------- Vector A ----------", text);
    expect_blank("vector A asked", 12, 20, 27);
    expect_text("vector B asked", 12, 20, "------- Vector B ----------", text);
    expect_text("vector B asked", 13, 10, "X component  :", text);

    expect_text("first", 17, 10, "Scalar Result (Dot Product):32.000", text);
    expect_text("first", 18, 10, "Cosine between vectors     :0.975", text);
    expect_text("first", 19, 10, "Angle between vectors      :12.933 degrees", text);
    expect_text("first", 21, 10, "Cross product :", text);
    expect_text("first", 21, 26, "-3.00i + 6.00j  -3.00k", box);

    // A zero vector: its dot product is zero, its cross product has no terms.
    expect_text("zero", 17, 10, "Scalar result is zero.", error);
    // The cosine divides by both lengths, so with a zero vector there is none to show and its row
    // stays empty.
    expect_blank("zero", 18, 10, 40);
    expect_text("zero", 21, 10, "Cross product :", text);
    expect_blank("zero", 21, 26, 53);

    // The same message for another reason: neither vector is zero here, but they stand at right
    // angles, so 1*0 + 0*1 + 0*0 = 0. The cross product still has a value.
    expect_text("perpendicular", 17, 10, "Scalar result is zero.", error);
    // The cross product is (0, 0, 1). Terms that are zero are left out rather than printed as
    // 0.00, so only the k term with its sign appears.
    expect_text("perpendicular", 21, 26, " + 1.00k ", box);
    expect_work_area_clear();
}

// Follows one session through the pick menu, where each edit changes a single coefficient and the
// results are worked out again from all three. The arrow keys count from the item picked last, so
// adding or removing a step here shifts every later pick.
TEST_F(MathScreen, QuadraticThroughItsPickMenu) {
    host.mark("first");
    // x² - 3x + 2 has discriminant 9 - 8 = 1, the roots (3 + 1) / 2 = 2 and (3 - 1) / 2 = 1, and
    // its lowest point at 3 / 2 = 1.5.
    type({"1", "-3", "2"});
    host.mark("real");
    host.extended(SCAN_DOWN).key(ENTER);  // Edit B
    // Now x² + 2x + 2: the discriminant 4 - 8 = -4 is negative, so the roots are -1 plus and minus
    // 1i.
    host.keys("2").key(ENTER);
    host.mark("edited");
    host.extended(SCAN_DOWN).key(ENTER);  // Edit C, from the item picked last
    // Now x² + 2x + 5: the discriminant is 4 - 20 = -16 and the roots are -1 plus and minus 2i.
    host.keys("5").key(ENTER);
    host.mark("complex");
    host.extended(SCAN_UP).extended(SCAN_UP).key(ENTER);  // Edit A
    // Enter on the empty field sets A to 0. That leaves no quadratic, so a warning appears and
    // waits for one key, which the blank queued after the next mark supplies.
    host.key(ENTER);
    host.mark("line");
    host.key(' ');
    host.mark("again");
    // Edit A was picked last, so three steps down pass Edit B and Edit C and arrive at the exit
    // item.
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // Exit
    run(veltrane::run_quadratic_solver);

    expect_text("first", 3, 28, "==> QUADRATIC SOLVER <==", highlight);
    // The screen texts use code page 437, where ² is a single character. Without the _cp437
    // conversion, the multi-byte form in the source would neither match nor keep the columns
    // aligned.
    expect_text("first", 4, 17, "Input coefficents of the equation :Ax²+Bx+C = 0"_cp437, box);
    expect_text("first", 5, 19, "Solves for both complex and real solutions.", box);
    expect_text("first", 7, 20, "Enter A      :", text);

    expect_text("real", 8, 35, "-3", box);
    expect_text("real", 13, 20, "Real Solutions.", box);
    expect_text("real", 15, 20, "Solution 1     :2.000", box);
    expect_text("real", 16, 20, "Solution 2     :1.000", box);
    expect_text("real", 18, 20, "Min at:", box);
    expect_text("real", 18, 27, "1.500", text);
    expect_text("real", 23, 14, "Pick Coefficent to edit or exit function.", box);
    expect_text("real", 6, 6, "Pick", box);
    expect_text("real", 7, 5, "Edit A", highlight);

    // The trailing blanks matter: the shorter "2" replaces "-3", and a digit of the old value must
    // not remain behind it.
    expect_text("edited", 8, 35, "2  ", box);
    expect_text("edited", 13, 20, "Imaginary Solutions.     ", box);
    expect_text("edited", 15, 20, "1)   -1.00 + 1.00i", box);
    expect_text("edited", 16, 20, "2)   -1.00 - 1.00i", box);
    expect_text("edited", 8, 5, "Edit B", highlight);

    expect_text("complex", 15, 20, "1)   -1.00 + 2.00i");
    expect_text("complex", 16, 20, "2)   -1.00 - 2.00i");
    expect_text("complex", 18, 20, "Min at:-1.000");

    // A = 0: the field shows its value, the results go, the warning waits.
    expect_text("line", 7, 35, "0 ", box);
    expect_blank("line", 13, 20, 30);
    expect_text("line", 15, 14, "You've got a line not a quadratic (X² term=0)"_cp437, text);
    expect_text("line", 23, 14, "Press a key to continue.", box);
    expect_text("again", 7, 5, "Edit A", highlight);
    expect_blank("again", 15, 14, 40);

    expect_work_area_clear();
    // Row 23 holds the prompts and lies below the rows that expect_work_area_clear looks at, so it
    // needs a check of its own.
    EXPECT_TRUE(blank(23, 14, 60));
}

TEST_F(MathScreen, QuadraticMaximumAndAnImaginaryPartOfTheSignOfA) {
    // -x² - 4 with an empty B: the discriminant is 0 - 16 = -16, and 4 / (2 * -1) gives the
    // imaginary part -2. The sign of A stays in it, so the screen shows "+ -2.00i" and "- -2.00i".
    // A negative A also turns the lowest point into a highest one, here at 0.
    type({"-1", "", "-4"});
    host.mark("result");
    host.key(ESC);
    run(veltrane::run_quadratic_solver);

    expect_text("result", 8, 35, "0 ", box);
    expect_text("result", 15, 20, "1)   0.00 + -2.00i");
    expect_text("result", 16, 20, "2)   0.00 - -2.00i");
    expect_text("result", 18, 20, "Max at:0.000e+000");
    expect_work_area_clear();
}

TEST_F(MathScreen, QuadraticRootsFarApart) {
    // x^2 + 1e8 x + 1: the roots are -1e-8 and -1e8 to nine digits and more.
    type({"1", "1e8", "1"});
    host.mark("result");
    host.key(ESC);
    run(veltrane::run_quadratic_solver);

    // In doubles, -1e8 + sqrt(1e16 - 4) subtracts two nearly equal numbers and gives about
    // -7.45e-009. The expected -1.000e-008 needs the small root found without that cancellation,
    // for example from the product of the roots, C / A = 1.
    expect_text("result", 15, 20, "Solution 1     :-1.000e-008", box);
    expect_text("result", 16, 20, "Solution 2     :-1.000e+008", box);
    expect_text("result", 18, 20, "Min at:-5.000e+007");
}

TEST_F(MathScreen, TwoByThreeMatrix) {
    // The entries go in as A11, A12, A21, A22 and then the right side A13, A23. So 2x + y = 5 and
    // x + 3y = 10: the determinant is 6 - 1 = 5, x = (15 - 10) / 5 = 1 and y = (20 - 5) / 5 = 3.
    // The inverse is (3, -1 | -1, 2) divided by 5.
    type({"2", "1", "1", "3", "5", "10"});
    host.mark("unique");
    host.keys("y");
    // y = 2 and x = 3 can only be reached by exchanging the rows, since the first pivot is 0. The
    // exchange flips the sign in the elimination, and the determinant must still come out as 0*0 -
    // 1*1 = -1.
    type({"0", "1", "1", "0", "2", "3"});  // a zero first pivot
    host.mark("exchanged");
    host.keys("y");
    // Twice the first row is (2, 4, 6), but the second row ends in 7. Subtracting leaves 0 = 1, so
    // there is neither a solution nor an inverse.
    type({"1", "2", "2", "4", "3", "7"});
    host.mark("singular");
    host.keys("y");
    // The next two inputs have determinant 1 and one entry of 1e13. They must be solved as
    // ordinary systems: a limit for "zero" scaled by the largest entry could take the 1 for
    // nothing and report a singular matrix.
    type({"1", "0", "0", "1", "1", "1e13"});
    host.mark("large side");
    host.keys("y");
    type({"1", "1e13", "0", "1", "", ""});
    host.mark("large entry");
    host.keys("n");
    run(veltrane::solve_matrix_2d);

    // Centred on page 0: column (80 - 52) / 2 + 1.
    expect_text("unique", 4, 15, "Solution of a 2 X 3 Augmented matrix and calculation", box);
    expect_text("unique", 5, 15, "of the determinant and inverse of the 2 X 2 portion.", box);
    expect_text("unique", 7, 5, "TOP Row    ->", text);
    expect_text("unique", 10, 5, "SECOND Row ->", text);
    expect_text("unique", 13, 5, "Augmented  ->", text);
    expect_text("unique", 14, 25, "A(23)  :", text);
    expect_text("unique", 14, 35, "10", box);
    expect_text("unique", 15, 5, "A11 = 1.0000", text);
    expect_text("unique", 12, 49, "╒"_cp437, box);
    expect_text("unique", 12, 55, "> Final Matrix <", box);
    expect_text("unique", 13, 51, "1.00    0.00    1.00", text);
    expect_text("unique", 14, 51, "0.00    1.00    3.00", text);
    expect_text("unique", 17, 54, "> Inverse Matrix <", box);
    expect_text("unique", 18, 54, "0.600       -0.200", text);
    expect_text("unique", 19, 54, "-0.200      0.400", text);
    expect_text("unique", 20, 5, "Determinant is : 5.000", text);

    expect_text("exchanged", 13, 51, "1.00    0.00    3.00");
    expect_text("exchanged", 14, 51, "0.00    1.00    2.00");
    expect_text("exchanged", 18, 54, "0.000       1.000");
    expect_text("exchanged", 19, 54, "1.000       0.000");
    expect_text("exchanged", 20, 5, "Determinant is : -1.000");

    expect_text("singular", 16, 5, "Problem :Row 2 position A21 and A22", error);
    expect_text("singular", 17, 5, "         are zero. Zero is not equal", error);
    expect_text("singular", 18, 5, "         to a non zero number. Hence", error);
    expect_text("singular", 19, 5, "         there is NO SOLUTION.", error);
    expect_blank("singular", 15, 5, 20);
    expect_text("singular", 18, 55, "-> No Inverse <-", error);
    expect_text("singular", 20, 5, "Determinant is : 0.000e+000");
    // No row moves while its pivot is not zero: what is left of the 7 stays.
    expect_text("singular", 13, 51, "1.00    2.00    3.00");
    expect_text("singular", 14, 51, "0.00    0.00    1.00");

    expect_text("large side", 15, 5, "A11 = 1.0000", text);
    expect_text("large side", 20, 5, "Determinant is : 1.000");
    expect_text("large side", 18, 54, "1.000       0.000", text);
    // The long exponent form must end before the border, which is why the check includes the frame
    // character.
    expect_text("large side", 14, 51, "0.00    1.00    1.00e+013  │"_cp437, text);

    expect_text("large entry", 16, 5, "Homogeneous system with Unique Solution.", box);
    expect_text("large entry", 15, 5, "A11 = 0.0000", text);
    expect_text("large entry", 19, 54, "0.000       1.000", text);
    expect_text("large entry", 18, 54, "1.000       -1.00e+013│"_cp437, text);
    expect_text("large entry", 20, 5, "Determinant is : 1.000");
    expect_work_area_clear();
}

// Goes through the texts on row 16 that tell the kinds of system apart: all entries zero,
// dependent rows with a zero or nonzero right side, and a zero right side with one solution.
TEST_F(MathScreen, TwoByThreeMatrixStatusTexts) {
    struct Case {
        std::initializer_list<const char*> entries;
        const char* status;
    };
    // The lists only refer to arrays that live as long as this brace-initialised table, so keep
    // the cases in it rather than copying them to something that outlives it. In the third case
    // the second row is twice the first, 2 * 2 = 4 included; the last has determinant 4 - 6 = -2
    // and so only the solution 0, 0.
    const Case cases[] = {
        {{"", "", "", "", "", ""}, "Zero Matrix"},
        {{"1", "1", "2", "2", "", ""}, "Homogeneous System with infinite solutions."},
        {{"1", "1", "2", "2", "2", "4"}, "Dependent System with infinite solutions."},
        {{"1", "2", "3", "4", "", ""}, "Homogeneous system with Unique Solution."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.status);
        type(k.entries);
        // The status also serves as the mark name, so each case needs a different text.
        host.mark(k.status);
        host.keys("n");
        run(veltrane::solve_matrix_2d);
        expect_text(k.status, 16, 5, k.status, box);
    }
}

TEST_F(MathScreen, ThreeByFourMatrix) {
    // Unlike the 2 x 3 screen, this one asks row by row, with the right side as every fourth
    // value. The first matrix is 2, 4, 5 on the diagonal with sides 2, 8, 10: the solution is 1,
    // 2, 2 and the determinant 2 * 4 * 5 = 40.
    type({"2", "0", "0", "2", "0", "4", "0", "8", "0", "0", "5", "10"});
    host.mark("diagonal");
    host.keys("y");
    // Twice the second row minus the first gives the third, sides included: 30 - 6 = 24. The last
    // row therefore reduces to zeros, the determinant is 0, and no inverse exists.
    type({"1", "2", "3", "6", "4", "5", "6", "15", "7", "8", "9", "24"});
    host.mark("singular");
    host.keys("y");
    type({"2", "1", "-1", "8", "-3", "-1", "2", "-11", "-2", "1", "2", "-3"});
    host.mark("in order");
    host.keys("y");
    type({"1", "0", "1e13", "", "0", "1", "0", "", "0", "0", "1", ""});
    host.mark("large entry");
    host.keys("n");
    run(veltrane::solve_matrix_3d);

    expect_text("diagonal", 4, 5, "Solution of a 3 X 4 matrix and determinant.", box);
    expect_text("diagonal", 6, 25, "-> ENTER MATRIX ELEMENTS <-", box);
    expect_text("diagonal", 8, 10, "A11  :", text);
    expect_text("diagonal", 10, 55, "A34  :", text);
    expect_text("diagonal", 10, 62, "10", box);
    expect_text("diagonal", 12, 10, "> Row Echelon Form <", box);
    expect_text("diagonal", 13, 6, "1.00   0.00   0.00   1.00", text);
    expect_text("diagonal", 14, 6, "0.00   1.00   0.00   2.00", text);
    expect_text("diagonal", 15, 6, "0.00   0.00   1.00   2.00", text);
    expect_text("diagonal", 12, 46, "> Reduced Row Echelon Form <", box);
    expect_text("diagonal", 15, 46, "0.00   0.00   1.00   2.00", text);
    expect_text("diagonal", 19, 5, "Determinant is :40.000", text);
    expect_text("diagonal", 17, 50, "> Inverse Matrix <", box);
    expect_text("diagonal", 18, 47, "0.50    0.00    0.00", text);
    expect_text("diagonal", 19, 47, "0.00    0.25    0.00", text);
    expect_text("diagonal", 20, 47, "0.00    0.00    0.20", text);

    expect_text("singular", 13, 46, "1.00   0.00   -1.00  0.00");
    expect_text("singular", 14, 46, "0.00   1.00   2.00   3.00");
    expect_text("singular", 15, 46, "0.00   0.00   0.00   0.00");
    expect_text("singular", 19, 5, "Determinant is :0.000e+000");
    expect_text("singular", 19, 50, "NO INVERSE", error);
    expect_text("singular", 13, 6, "1.00   2.00   3.00   6.00");
    expect_text("singular", 14, 6, "0.00   1.00   2.00   3.00");

    // Each pivot in its own row, by hand: x = 2, y = 3, z = -1.
    expect_text("in order", 13, 6, "1.00   0.50   -0.50  4.00");
    // Adding 1.5 times the first row (2, 1, -1, 8) to the second (-3, -1, 2, -11) leaves (0, 0.5,
    // 0.5, 1), and dividing by 0.5 gives this line. Starting with the largest pivot, -3, would
    // reach the same solution but show a different echelon form.
    expect_text("in order", 14, 6, "0.00   1.00   1.00   2.00");
    expect_text("in order", 15, 6, "0.00   0.00   1.00   -1.00");
    expect_text("in order", 13, 46, "1.00   0.00   0.00   2.00");
    expect_text("in order", 14, 46, "0.00   1.00   0.00   3.00");
    expect_text("in order", 19, 5, "Determinant is :-1.000");
    expect_text("in order", 18, 47, "4.00    3.00    -1.00");

    expect_text("large entry", 19, 5, "Determinant is :1.000", text);
    // -1e13 in the exponent form keeps all its digits inside the frame.
    expect_text("large entry", 18, 47, "1.00    0.00    -1.00e+013  │"_cp437, text);
    // Entries here stand seven columns apart, too few for 1.00e+013 with its nine characters, so
    // the shorter 1e+013 is shown. The inverse has eight columns and a free place after its last
    // entry, where the longer form fits.
    expect_text("large entry", 13, 6, "1.00   0.00   1e+013 0.00    │"_cp437, text);
    expect_text("large entry", 20, 47, "0.00    0.00    1.00", text);
    expect_work_area_clear();
}

// A row of a frame from its first entry to the frame's right border: the
// whole of every number, nothing past the border.
std::string framed(const std::string& text, size_t width) {
    // The min keeps the unsigned subtraction from wrapping to a huge count when the text is longer
    // than the width. Such a text would push the border out of place and fail the comparison, so a
    // row in the tables must fit its width.
    return text + std::string(width - std::min(width, text.size()), ' ') + "│"_cp437;
}

// Entries of very different sizes and decimals that cancel exactly on paper;
// the values worked out in exact fractions of the entries as typed.
TEST_F(MathScreen, TwoByThreeMatrixExactForWhatWasTyped) {
    // One input with everything the screen should show for it. A null pointer stands for a part
    // that must be absent, and the loop below turns it into a check for blanks or for the "No
    // Inverse" text.
    struct Case {
        const char* what;
        std::initializer_list<const char*> entries;  // A11, A12, A21, A22, A13, A23
        const char* status;                          // row 16, nullptr when blank
        const char* solution;                        // row 15, nullptr when blank
        const char* final_rows[2];
        const char* inverse_rows[2];  // nullptr: no inverse
        const char* determinant;
    };
    // In doubles, elimination with the pivot 1e-20 turns 1 - 1e20 and 2 - 1e20 into the same
    // number, giving y = 1 but x = 0 instead of 1. The decimals are as delicate: 0.1 * 2.1 and 0.3
    // * 0.7 are both 0.21 on paper, but none of the factors is exact in binary, so a tiny
    // difference could pass for a determinant. The expected texts need the typed decimals
    // themselves to decide.
    const Case cases[] = {
        {"a huge first pivot: x = 2, y = 1 - 2e12",
         {"1e12", "1", "1", "0", "1", "2"},
         nullptr,
         "A11 = 2.0000",
         {"1.00    0.00    2.00", "0.00    1.00    -2.00e+012"},
         {"0.000       1.000", "1.000       -1.00e+012"},
         "Determinant is : -1.000"},
        {"a huge first pivot: x = 0, y = 1",
         {"1e12", "1", "1", "0", "1", "0"},
         nullptr,
         "A11 = 0.0000",
         {"1.00    0.00    0.00", "0.00    1.00    1.00"},
         {"0.000       1.000", "1.000       -1.00e+012"},
         "Determinant is : -1.000"},
        {"determinant -1e-6",
         {"1e6", "1e-6", "1", "0", "1", "1"},
         nullptr,
         "A11 = 1.0000",
         {"1.00    0.00    1.00", "0.00    1.00    -1.00e+012"},
         {"0.000       1.000", "1000000.000 -1.00e+012"},
         "Determinant is : -1.000e-006"},
        {"a tiny first pivot 1e-16",
         {"1e-16", "1", "1", "1", "1", "2"},
         nullptr,
         "A11 = 1.0000",
         {"1.00    0.00    1.00", "0.00    1.00    1.00"},
         {"-1.000      1.000", "1.000       0.000"},
         "Determinant is : -1.000"},
        {"a tiny first pivot 1e-17",
         {"1e-17", "1", "1", "1", "1", "2"},
         nullptr,
         "A11 = 1.0000",
         {"1.00    0.00    1.00", "0.00    1.00    1.00"},
         {"-1.000      1.000", "1.000       0.000"},
         "Determinant is : -1.000"},
        {"a tiny first pivot 1e-20",
         {"1e-20", "1", "1", "1", "1", "2"},
         nullptr,
         "A11 = 1.0000",
         {"1.00    0.00    1.00", "0.00    1.00    1.00"},
         {"-1.000      1.000", "1.000       0.000"},
         "Determinant is : -1.000"},
        {"decimals exactly dependent: 7 times the first row",
         {"0.1", "0.3", "0.7", "2.1", "0.7", "4.9"},
         "Dependent System with infinite solutions.",
         nullptr,
         {"1.00    3.00    7.00", "0.00    0.00    0.00"},
         {nullptr, nullptr},
         "Determinant is : 0.000e+000"},
        {"decimals exactly inconsistent: 5 is not 4.9",
         {"0.1", "0.3", "0.7", "2.1", "0.7", "5"},
         "Problem :Row 2 position A21 and A22",
         nullptr,
         {"1.00    3.00    7.00", "0.00    0.00    0.10"},
         {nullptr, nullptr},
         "Determinant is : 0.000e+000"},
        // 1/200 is 0.005 and shows as 0.01, as a typed 0.005 does.
        {"a solution rounded to the nearest",
         {"200", "0", "0", "1", "1", "0"},
         nullptr,
         "A11 = 0.0050",
         {"1.00    0.00    0.01", "0.00    1.00    0.00"},
         {"0.005       0.000", "0.000       1.000"},
         "Determinant is : 200.000"},
        {"an entry too wide for its place",
         {"1", "123456.5", "2", "246913", "2", "4"},
         "Dependent System with infinite solutions.",
         nullptr,
         {"1.00    1e+005  2.00", "0.00    0.00    0.00"},
         {nullptr, nullptr},
         "Determinant is : 0.000e+000"},
        // x = 7/45, y = 14/15; the inverse (7/45, -1/45 | -1/15, -2/15).
        {"integers",
         {"6", "-1", "-3", "-7", "0", "-7"},
         nullptr,
         "A11 = 0.1556",
         {"1.00    0.00    0.16", "0.00    1.00    0.93"},
         {"0.156       -0.022", "-0.067      -0.133"},
         "Determinant is : -45.000"},
        {"integers, the second row 7 times the first",
         {"-9", "6", "-63", "42", "-1", "-7"},
         "Dependent System with infinite solutions.",
         nullptr,
         {"1.00    -0.67   0.11", "0.00    0.00    0.00"},
         {nullptr, nullptr},
         "Determinant is : 0.000e+000"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Every case records its screen under the same name "shown", so the mark of the case
        // before has to go first.
        host.forget_marks();
        type(k.entries);
        host.mark("shown");
        host.keys("n");
        run(veltrane::solve_matrix_2d);
        if (k.status)
            expect_text("shown", 16, 5, k.status);
        else
            expect_blank("shown", 16, 5, 43);
        if (k.solution)
            expect_text("shown", 15, 5, k.solution, text);
        else
            expect_blank("shown", 15, 5, 43);
        // From column 51 a width of 27 puts the border at column 78; for the inverse, 54 + 22 puts
        // it at column 76. Comparing up to the border catches cut numbers as well as digits
        // written over the frame.
        for (int i = 0; i < 2; ++i) expect_text("shown", 13 + i, 51, framed(k.final_rows[i], 27));
        // The first row decides for both: a case gives either two inverse rows or none.
        if (k.inverse_rows[0]) {
            for (int i = 0; i < 2; ++i)
                expect_text("shown", 18 + i, 54, framed(k.inverse_rows[i], 22), text);
        } else {
            expect_text("shown", 18, 55, "-> No Inverse <-", error);
        }
        expect_text("shown", 20, 5, k.determinant);
    }
}

// The digits setting 1 prints every digit before the point: a determinant of
// 1e30 would run into the inverse's frame.
TEST_F(MathScreen, TwoByThreeMatrixDeterminantStaysClearOfTheInverse) {
    solver::result_digits = 1;
    // The determinant is 1e30 * 1 - 0 * 0. Its number starts at column 22, so all 31 digits would
    // end at column 52 and overwrite the frame corner at column 51. The exponent form is expected
    // instead, and the corner is checked as well.
    type({"1e30", "0", "0", "1", "", ""});
    host.mark("shown");
    host.keys("n");
    run(veltrane::solve_matrix_2d);
    expect_text("shown", 20, 5, "Determinant is : 1.000000e+030 ", text);
    expect_text("shown", 20, 51, "╘"_cp437);
}

TEST_F(MathScreen, ThreeByFourMatrixExactForWhatWasTyped) {
    // The 3 x 4 counterpart of the table above. It has two stages of the elimination to compare:
    // the echelon form on the left and the fully reduced form on the right. Only the reduced form
    // shows the solution directly in its last column.
    struct Case {
        const char* what;
        std::initializer_list<const char*> entries;  // row by row, A11 to A34
        const char* echelon[3];
        const char* reduced[3];
        const char* inverse[3];  // nullptr: no inverse
        const char* determinant;
    };
    // First case: the second row gives x = 1, so y = (1 - 1e6) / 1e-6, about -1e12, and the
    // determinant is 1e6 * 0 - 1e-6 * 1 = -1e-6. Small as that is, it is not zero, and the inverse
    // must be shown. The echelon form hides the quotient 1e-12 as 0.00, yet the later steps still
    // depend on it.
    const Case cases[] = {
        {"determinant -1e-6",
         {"1e6", "1e-6", "0", "1", "1", "0", "0", "1", "0", "0", "1", "1"},
         {"1.00   0.00   0.00   0.00", "0.00   1.00   0.00   -1e+012", "0.00   0.00   1.00   1.00"},
         {"1.00   0.00   0.00   1.00", "0.00   1.00   0.00   -1e+012", "0.00   0.00   1.00   1.00"},
         {"0.00    1.00    0.00", "1e+006  -1e+012 0.00", "0.00    0.00    1.00"},
         "Determinant is :-1.000e-006"},
        {"a tiny first pivot 1e-16",
         {"1e-16", "1", "0", "1", "1", "1", "0", "2", "0", "0", "1", "3"},
         {"1.00   1e+016 0.00   1.0e+016", "0.00   1.00   0.00   1.00",
          "0.00   0.00   1.00   3.00"},
         {"1.00   0.00   0.00   1.00", "0.00   1.00   0.00   1.00", "0.00   0.00   1.00   3.00"},
         {"-1.00   1.00    0.00", "1.00    0.00    0.00", "0.00    0.00    1.00"},
         "Determinant is :-1.000"},
        {"a tiny first pivot 1e-20",
         {"1e-20", "1", "0", "1", "1", "1", "0", "2", "0", "0", "1", "3"},
         {"1.00   1e+020 0.00   1.0e+020", "0.00   1.00   0.00   1.00",
          "0.00   0.00   1.00   3.00"},
         {"1.00   0.00   0.00   1.00", "0.00   1.00   0.00   1.00", "0.00   0.00   1.00   3.00"},
         {"-1.00   1.00    0.00", "1.00    0.00    0.00", "0.00    0.00    1.00"},
         "Determinant is :-1.000"},
        // Neither form of -150 leaves a blank in six columns: the next entry
        // moves a column on rather than touch it.
        {"an entry that fills its place",
         {"1", "-150", "0", "", "0", "1", "0", "", "0", "0", "1", ""},
         {"1.00   -150.00 0.00  0.00", "0.00   1.00   0.00   0.00", "0.00   0.00   1.00   0.00"},
         {"1.00   0.00   0.00   0.00", "0.00   1.00   0.00   0.00", "0.00   0.00   1.00   0.00"},
         {"1.00    150.00  0.00", "0.00    1.00    0.00", "0.00    0.00    1.00"},
         "Determinant is :1.000"},
        // x = 49/57, y = -431/456, z = -21/38; the inverse's first row
        // (-1/57, -8/57, -4/57).
        {"integers",
         {"3", "0", "-8", "7", "-7", "-4", "5", "-5", "-1", "8", "-8", "-4"},
         {"1.00   0.00   -2.67  2.33", "0.00   1.00   3.42   -2.83", "0.00   0.00   1.00   -0.55"},
         {"1.00   0.00   0.00   0.86", "0.00   1.00   0.00   -0.95", "0.00   0.00   1.00   -0.55"},
         {"-0.02   -0.14   -0.07", "-0.13   -0.07   0.09", "-0.13   -0.05   -0.03"},
         "Determinant is :4.560e+002"},
        {"integers, the third row 6 times the first and 8 times the second, its side 3 more",
         {"8", "-7", "0", "5", "5", "0", "7", "-6", "88", "-42", "56", "-15"},
         {"1.00   -0.88  0.00   0.62", "0.00   1.00   1.60   -2.09", "0.00   0.00   0.00   3.00"},
         {"1.00   0.00   1.40   -1.20", "0.00   1.00   1.60   -2.09", "0.00   0.00   0.00   3.00"},
         {nullptr, nullptr, nullptr},
         "Determinant is :0.000e+000"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        host.forget_marks();
        type(k.entries);
        host.mark("shown");
        host.keys("n");
        run(veltrane::solve_matrix_3d);
        // Rows 13 to 15 hold both forms side by side. The left border stands at column 6 + 29 = 35
        // and the right one at 46 + 29 = 75, the same column where the inverse's frame ends with
        // 47 + 28.
        for (int i = 0; i < 3; ++i) {
            expect_text("shown", 13 + i, 6, framed(k.echelon[i], 29), text);
            expect_text("shown", 13 + i, 46, framed(k.reduced[i], 29), text);
        }
        if (k.inverse[0]) {
            for (int i = 0; i < 3; ++i)
                expect_text("shown", 18 + i, 47, framed(k.inverse[i], 28), text);
        } else {
            // Without an inverse, the message takes the middle one of the three rows 18 to 20.
            expect_text("shown", 19, 50, "NO INVERSE", error);
        }
        expect_text("shown", 19, 5, k.determinant);
    }
}

TEST_F(MathScreen, EscInAnyFieldLeavesWithTheWorkAreaClear) {
    // Each case queues just enough keys to reach one place and presses Esc there: the first field,
    // a later one, the pick menu, or a field opened from that menu. The later places matter
    // because more has been drawn by then; for the dot and cross product, three Enters bring up
    // vector B first.
    const LeaveCase cases[] = {
        {"rect to polar", veltrane::convert_rect_to_polar, [](auto& h) { h.key(ESC); }},
        {"polar to rect", veltrane::convert_polar_to_rect,
         [](auto& h) { h.keys("1").key(ENTER).key(ESC); }},
        {"polar sum", veltrane::sum_polar_vectors,
         [](auto& h) { h.key(ENTER).key(ENTER).key(ENTER).key(ESC); }},
        {"rect sum", veltrane::sum_rect_vectors, [](auto& h) { h.key(ENTER).key(ESC); }},
        {"unit vector", veltrane::compute_unit_vector, [](auto& h) { h.key(ESC); }},
        {"dot cross", veltrane::compute_dot_cross_cosine,
         [](auto& h) { h.key(ENTER).key(ENTER).key(ENTER).key(ESC); }},
        {"quadratic C", veltrane::run_quadratic_solver,
         [](auto& h) { h.keys("1").key(ENTER).key(ENTER).key(ESC); }},
        {"quadratic pick menu", veltrane::run_quadratic_solver,
         [](auto& h) { h.keys("1").key(ENTER).key(ENTER).key(ENTER).key(ESC); }},
        {"quadratic picked", veltrane::run_quadratic_solver,
         [](auto& h) { h.keys("1").key(ENTER).key(ENTER).key(ENTER).key(ENTER).key(ESC); }},
        {"matrix 2d", veltrane::solve_matrix_2d, [](auto& h) { h.key(ENTER).key(ESC); }},
        {"matrix 3d", veltrane::solve_matrix_3d,
         [](auto& h) {
             // Eleven Enters leave the first eleven of the twelve fields empty, so Esc is pressed
             // in the last one, A34.
             for (int i = 0; i < 11; ++i) h.key(ENTER);
             h.key(ESC);
         }},
    };
    // The 3 is the row where the work area starts, the same first row that expect_work_area_clear
    // uses.
    expect_each_leaves_work_area_clear(cases, 3);
}

}  // namespace
