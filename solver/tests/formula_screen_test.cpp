/*
 * Drives run_formula_screen and show_formula_results with small screens made up here: one solved
 * for any of three variables, one that asks for another calculation, one with mixed inputs and
 * line kinds, and one for clearing result lines. A script of keys is queued on the host before the
 * run, and its marks keep the page as it stood when the script got there. The tests then look at
 * those pages, because the screen has cleared its work area by the time it returns. Registers and
 * the digits setting are globals, so tests seed them before running.
 */
#include "solver/formula_screen.h"

#include <functional>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "protocol_fixture.h"

namespace {

using namespace pc::literals;
using pc::headless::attr_at;
using pc::headless::text_at;
using solver::COLOUR_BOX;
using solver::COLOUR_TEXT;
using namespace pc::key;

// ---- A density screen: rho = m / V, solved for any of the three ------------

enum { DENSITY, MASS, VOLUME };

const char* const density_info[] = {
    "DENSITY is mass per volume.",
    "",
    "rho = m / V",
    "end",
};
// The F1 test finds the box's top left corner on row 6; its column follows from the longest line.
const solver::InfoBox density_info_box{"Density", density_info, 6};

const solver::TextLine density_description[] = {
    {5, 10, COLOUR_BOX, "Density -> rho = m/V"},
    {6, 10, COLOUR_BOX, "Density = Mass over Volume"},
};

// An item's position, counted from 1, is the choice handed to the formulas. The numbers are the
// corner of the "SOLVE FOR" box, whose text starts one row down and two columns in. The last field
// names the variable solved for, whose prompt is then skipped. The exit item has none of these.
const solver::SolveChoice density_solve_items[] = {
    {"Density", "SOLVE FOR DENSITY", 6, 49, DENSITY},
    {"Mass", "SOLVE FOR MASS", 6, 52, MASS},
    {"Volume", "SOLVE FOR VOLUME", 6, 50, VOLUME},
    {"Exit to previous menu"},
};
// The area to clear covers both the menu and the smaller box that replaces it, so nothing of the
// menu remains around that box.
const solver::SolveMenu density_menu{
    .row = 5,
    .col = 49,
    .title = "Variable to Solve",
    .choices = density_solve_items,
    .clear = {5, 49, 21, 78},
};

// The prompts are asked in this order, which is not the order of the enum; variable says which
// slot of the inputs an answer fills. The labels are 20 characters from column 10, so after a
// blank the typed value starts at column 31.
const solver::Prompt density_prompts[] = {
    {.row = 10, .col = 10, .label = "Enter Mass    (kg) :", .unit = " kg", .variable = MASS},
    {.row = 11,
     .col = 10,
     .label = "Enter Volume (m^3) :"_cp437,
     .unit = " m^3"_cp437,
     .variable = VOLUME},
    {.row = 12,
     .col = 10,
     .label = "Enter Density      :",
     .unit = " kg/m^3"_cp437,
     .variable = DENSITY},
};

// The index here is the choice less 1. Density and volume share row 14, which works because a pass
// shows at most one of the three lines.
const solver::ResultLine density_lines[] = {
    {14, 10, COLOUR_TEXT, "Density :", " kg/m^3"_cp437},
    {17, 10, COLOUR_BOX, "Mass    :", " kg"},
    {14, 10, COLOUR_TEXT, "Volume  :", " m^3"_cp437},
};

void density_formulas(const double* in, int choice, solver::Results& out) {
    switch (choice) {
    case 1:
        if (in[VOLUME] == 0) {
            out.lines[0] = solver::divided_by_zero();
            return;
        }
        out.closing = in[MASS] / in[VOLUME];
        out.lines[0] = solver::shown(out.closing);
        return;
    case 2:
        out.closing = in[DENSITY] * in[VOLUME];
        out.lines[1] = solver::shown(out.closing);
        return;
    case 3:
        if (in[DENSITY] == 0) {
            out.lines[2] = solver::divided_by_zero();
            return;
        }
        out.closing = in[MASS] / in[DENSITY];
        out.lines[2] = solver::shown(out.closing);
        return;
    }
}

// No closing is named, so the screen ends in the standard menu, where the scripts save with "s",
// take new values with "n" and exit with "x".
const solver::FormulaScreen density_screen{
    .description = density_description,
    .info_box = &density_info_box,
    .solve = &density_menu,
    .prompts = density_prompts,
    .compute = density_formulas,
    .results = density_lines,
};

// ---- A wave screen: one input, two results, the another-calculation question -

const solver::TextLine wave_description[] = {
    {5, solver::CENTRED, COLOUR_BOX, "█ Traveling Waves █"_cp437}};
const solver::Prompt wave_prompts[] = {
    {.row = 8, .col = 5, .label = "Enter wavelength (meters) :", .unit = " meters"}};
const solver::ResultLine wave_lines[] = {
    {10, 5, COLOUR_BOX, "Wave Number  1/lambda =", " m^-1"},
    {11, 5, COLOUR_BOX, "Frequency    c/lambda =", " cycles/sec"},
};

// Without a solve menu the choice has no use. For 0 only the first line reports the division and
// the second stays hidden, so a single box appears. For 0.5 the lines are 2 and 5.996e+008.
void wave_formulas(const double* in, int, solver::Results& out) {
    if (in[0] == 0) {
        out.lines[0] = solver::divided_by_zero();
        return;
    }
    out.lines[0] = solver::shown(1 / in[0]);
    out.lines[1] = solver::shown(299792458.0 / in[0]);
}

// With hint_once the hint stands in the first pass only; the question at the end decides whether
// there is a second.
const solver::FormulaScreen wave_screen{
    .description = wave_description,
    .hint = "Enter a wavelength.",
    .hint_colour = COLOUR_TEXT,
    .hint_once = true,
    .prompts = wave_prompts,
    .compute = wave_formulas,
    .results = wave_lines,
    .closing = solver::CLOSE_ASK_ANOTHER,
};

class FormulaScreenTest : public ProtocolTest {
protected:
    // Pads with blanks to the width. The text must not be longer than that, because the unsigned
    // subtraction would wrap round to a huge count.
    static std::string line_of(const std::string& text, size_t width) {
        return text + std::string(width - text.size(), ' ');
    }
    // A key left over means that the screen ended earlier than the script supposes, so the check
    // guards each script as well as the screen.
    void run(const solver::FormulaScreen& s) {
        solver::run_formula_screen(s);
        EXPECT_EQ(host.pending(), 0u);
    }
    // Columns 1 to 78 lie inside the frame, whose right side is at column 79.
    static void expect_work_area_clear() {
        for (int r = 5; r <= 21; ++r) EXPECT_TRUE(blank(r, 1, 78)) << "row " << r;
    }
};

TEST_F(FormulaScreenTest, OnePassFromMenuToResultToExit) {
    host.mark("menu")
        .key(ENTER)
        .mark("first prompt")
        .keys("10")
        .key(ENTER)
        .keys("4")
        .key(ENTER)
        .mark("closing menu")
        .key(ENTER);
    run(density_screen);

    const pc::Page& menu = at_mark("menu");
    EXPECT_EQ(text_on(menu, 23, 14, 36), "Press F1 for information on Density.");
    EXPECT_EQ(attr_on(menu, 23, 14), box);
    EXPECT_EQ(text_on(menu, 5, 10, 20), "Density -> rho = m/V");
    EXPECT_EQ(attr_on(menu, 6, 10), box);
    // 201 is the upper left corner of a double-line box in code page 437, so one cell tells
    // whether a box stands at a place.
    EXPECT_EQ(menu.at(5, 49).ch, 201);
    EXPECT_EQ(text_on(menu, 6, 51, 7), "Density");
    EXPECT_EQ(attr_on(menu, 6, 51), highlight);

    const pc::Page& first_prompt = at_mark("first prompt");
    EXPECT_EQ(first_prompt.at(6, 49).ch, 201);
    EXPECT_EQ(attr_on(first_prompt, 6, 49), text);
    EXPECT_EQ(text_on(first_prompt, 7, 51, 17), "SOLVE FOR DENSITY");
    EXPECT_EQ(attr_on(first_prompt, 7, 51), box);
    // Row 5 held the top of the menu. The box of the choice starts a row lower, so blanks here
    // show that the menu was cleared and not just drawn over.
    EXPECT_EQ(text_on(first_prompt, 5, 49, 30), std::string(30, ' '));
    EXPECT_EQ(text_on(first_prompt, 10, 49, 30), std::string(30, ' '));
    EXPECT_EQ(text_on(first_prompt, 10, 10, 20), "Enter Mass    (kg) :");

    const pc::Page& closing = at_mark("closing menu");
    EXPECT_EQ(text_on(closing, 10, 31, 5), "10 kg");
    EXPECT_EQ(text_on(closing, 11, 31, 5), "4 m^3"_cp437);
    // Density is being solved for, so its prompt never appeared.
    EXPECT_EQ(text_on(closing, 12, 10, 20), std::string(20, ' '));
    EXPECT_EQ(text_on(closing, 14, 10, 22), "Density : 2.500 kg/m^3"_cp437);
    EXPECT_EQ(attr_on(closing, 14, 10), text);
    EXPECT_EQ(text_on(closing, 17, 10, 9), std::string(9, ' '));
    EXPECT_EQ(closing.at(19, 10).ch, 201);

    expect_work_area_clear();
}

TEST_F(FormulaScreenTest, RecallNewValuesAndNothingStaleInTheNextPass) {
    solver::register_bank[3] = 2.0;
    // Seeded so that the 0 found at the end must have been saved by the second pass.
    solver::register_bank[0] = 99.0;
    host.extended(SCAN_DOWN).key(ENTER);                                   // solve for mass
    // Enter on an empty field asks for a register. Number 4 is register_bank[3], which holds 2, so
    // the mass is 3 * 2 = 6.
    host.key(ENTER).keys("4").key(ENTER);                                  // volume from register 4
    host.keys("3").key(ENTER);                                             // density
    host.mark("mass solved").keys("n");                                    // new values
    // The menu reopens on Mass, the last choice, so a single Down reaches Volume.
    host.mark("menu again").extended(SCAN_DOWN).key(ENTER);                // solve for volume
    host.keys("5").key(ENTER).keys("0").key(ENTER);                        // mass, density 0
    host.mark("divide-by-zero box").key(' ');                              // the divide-by-zero box
    // The second pass has no result, so register 1 gets 0, neither its old 99 nor the 6 of the
    // first pass.
    host.mark("nothing solved").keys("s").keys("1").key(ENTER).keys("x");  // save, exit
    run(density_screen);

    const pc::Page& first = at_mark("mass solved");
    EXPECT_EQ(text_on(first, 11, 30, 11), " 2.000 m^3 "_cp437);
    EXPECT_EQ(text_on(first, 17, 10, 18), "Mass    : 6.000 kg");
    EXPECT_EQ(attr_on(first, 17, 10), box);
    EXPECT_EQ(text_on(first, 14, 10, 9), std::string(9, ' '));

    const pc::Page& second_menu = at_mark("menu again");
    EXPECT_EQ(text_on(second_menu, 7, 51, 4), "Mass");
    EXPECT_EQ(attr_on(second_menu, 7, 51), highlight);

    EXPECT_EQ(text_on(at_mark("divide-by-zero box"), 2, 19, 42),
              "Divide by Zero error - Calculation aborted");
    const pc::Page& second = at_mark("nothing solved");
    EXPECT_EQ(text_on(second, 14, 10, 30), std::string(30, ' '));
    EXPECT_EQ(text_on(second, 17, 10, 30), std::string(30, ' '));
    EXPECT_EQ(solver::register_bank[0], 0.0);
    expect_work_area_clear();
}

TEST_F(FormulaScreenTest, EscAtEveryStageLeavesWithTheWorkAreaClear) {
    // Functions, so that each script is queued only when its turn comes. In the last one Esc does
    // not leave the closing menu, and "x" is needed to end the visit.
    const std::vector<std::function<void(WatchingHost&)>> scripts = {
        [](WatchingHost& h) { h.key(ESC); },
        [](WatchingHost& h) { h.extended(SCAN_UP).key(ENTER); },  // the last item
        [](WatchingHost& h) { h.key(ENTER).key(ESC); },
        [](WatchingHost& h) { h.key(ENTER).keys("1").key(ENTER).key(ESC); },
        [](WatchingHost& h) {
            h.key(ENTER).keys("1").key(ENTER).keys("1").key(ENTER).key(ESC).keys("x");
        },
    };
    for (size_t i = 0; i < scripts.size(); ++i) {
        // The second script leaves by the exit item, yet the third one's Enter must lead to a
        // prompt for its Esc to be used up. The highlight is therefore not carried over from one
        // visit to the next.
        scripts[i](host);
        run(density_screen);
        expect_work_area_clear();
    }
}

TEST_F(FormulaScreenTest, F1ShowsTheInformationBoxInTheMenuAndAtAPrompt) {
    host.extended(SCAN_F1).mark("box from the menu").key(' ');         // box from the menu
    host.mark("menu again").key(ENTER);                                // density
    host.extended(SCAN_F1).mark("box from the mass prompt").key(' ');  // box from the mass prompt
    host.mark("mass asked again").keys("8").key(ENTER).keys("2").key(ENTER);
    host.mark("density solved").keys("x");
    run(density_screen);

    // Longest line 27: the box is centred at column (79 - 27) / 2 = 26.
    EXPECT_EQ(at_mark("box from the menu").at(6, 26).ch, 201);
    EXPECT_EQ(text_on(at_mark("box from the menu"), 7, 28, 27), "DENSITY is mass per volume.");
    EXPECT_EQ(at_mark("menu again").at(5, 49).ch, 201);
    EXPECT_EQ(text_on(at_mark("menu again"), 23, 14, 37), "Press F1 for Information on Density .");
    EXPECT_EQ(at_mark("box from the mass prompt").at(6, 26).ch, 201);
    EXPECT_EQ(text_on(at_mark("mass asked again"), 10, 10, 20), "Enter Mass    (kg) :");
    // The corner is gone, so the box was taken away and the screen beneath it put back before the
    // prompt was asked again.
    EXPECT_NE(at_mark("mass asked again").at(6, 26).ch, 201);
    EXPECT_EQ(text_on(at_mark("density solved"), 14, 10, 22), "Density : 4.000 kg/m^3"_cp437);
}

TEST_F(FormulaScreenTest, InformationAtTheFirstInputOnlyLeavesAtTheNext) {
    solver::FormulaScreen s = density_screen;
    // F1 shows the box at the first prompt only. At the second it ends the visit at once and,
    // unlike Esc, leaves the work area as it stands, so the texts can be read from the live
    // screen.
    s.help = solver::HELP_INFO_FIRST;
    host.key(ENTER)
        .extended(SCAN_F1)
        .mark("information box")
        .key(' ')
        .keys("2")
        .key(ENTER)
        .extended(SCAN_F1);
    run(s);
    EXPECT_EQ(at_mark("information box").at(6, 26).ch, 201);
    EXPECT_EQ(text_at(10, 31, 4), "2 kg");
    EXPECT_EQ(text_at(11, 10, 20), "Enter Volume (m^3) :"_cp437);
    EXPECT_EQ(text_at(7, 51, 17), "SOLVE FOR DENSITY");
}

TEST_F(FormulaScreenTest, MenuF1WithoutInformationBoxSolvesForNothing) {
    solver::FormulaScreen s = density_screen;
    s.info_box = nullptr;
    // With no box to show, F1 in the menu counts as choice 0. No variable is being solved for, so
    // all three prompts are asked, and the formulas then show nothing.
    host.extended(SCAN_F1).keys("1").key(ENTER).keys("2").key(ENTER).keys("3").key(ENTER).keys("x");
    run(s);
    // The script sets no marks, so the last page the host saw stands in for one: the closing menu
    // just before the "x".
    const pc::Page& closing = host.seen.back().page;
    EXPECT_EQ(text_on(closing, 10, 31, 4), "1 kg");
    EXPECT_EQ(text_on(closing, 11, 31, 5), "2 m^3"_cp437);
    EXPECT_EQ(text_on(closing, 12, 31, 8), "3 kg/m^3"_cp437);
    EXPECT_EQ(text_on(closing, 14, 10, 30), std::string(30, ' '));
    EXPECT_EQ(text_on(closing, 17, 10, 30), std::string(30, ' '));
    EXPECT_EQ(text_on(closing, 7, 49, 30), std::string(30, ' '));
    EXPECT_EQ(closing.at(19, 10).ch, 201);
}

TEST_F(FormulaScreenTest, AskAnotherRunsPassesWithFreshResults) {
    // The first pass gives 1 / 0.5 = 2 and 299792458 / 0.5 = 5.996e+008. The second divides by 0,
    // and neither of these lines may still be there afterwards.
    host.mark("wavelength asked").keys("0.5").key(ENTER);
    host.mark("wave numbers").keys("y");
    host.mark("wavelength asked again").keys("0").key(ENTER);
    host.mark("divide-by-zero box").key(' ');  // the divide-by-zero box
    host.mark("nothing shown").keys("n");
    run(wave_screen);

    EXPECT_EQ(text_on(at_mark("wavelength asked"), 23, 14, 19), "Enter a wavelength.");
    EXPECT_EQ(attr_on(at_mark("wavelength asked"), 23, 14), text);
    // Centred on page 0: column (80 - 19) / 2 + 1.
    EXPECT_EQ(text_on(at_mark("wavelength asked"), 5, 31, 19), "█ Traveling Waves █"_cp437);
    const pc::Page& first = at_mark("wave numbers");
    EXPECT_EQ(text_on(first, 10, 5, 34), "Wave Number  1/lambda = 2.000 m^-1");
    EXPECT_EQ(text_on(first, 11, 5, 45), "Frequency    c/lambda = 5.996e+008 cycles/sec");
    EXPECT_EQ(attr_on(first, 11, 5), box);
    EXPECT_EQ(text_on(first, 23, 14, 10), "Press 'y' ");
    EXPECT_EQ(attr_on(first, 23, 14), box);

    EXPECT_TRUE(text_on(at_mark("wavelength asked again"), 23, 14, 19) == std::string(19, ' '));
    EXPECT_EQ(text_on(at_mark("wavelength asked again"), 10, 5, 40), std::string(40, ' '));
    // The corner lies one row above and two columns left of the message, which starts at row 2,
    // column 19.
    EXPECT_EQ(at_mark("divide-by-zero box").at(1, 17).ch, 201);
    EXPECT_EQ(text_on(at_mark("nothing shown"), 10, 5, 40), std::string(40, ' '));
    EXPECT_EQ(text_on(at_mark("nothing shown"), 11, 5, 40), std::string(40, ' '));
    expect_work_area_clear();
}

TEST_F(FormulaScreenTest, F1AtAPromptOfAScreenWithoutInformationLeavesItsTexts) {
    // F1 is pressed with a 1 already typed. No key follows it, so the run must end right there.
    host.keys("1").extended(SCAN_F1);
    run(wave_screen);
    EXPECT_EQ(text_at(8, 5, 27), "Enter wavelength (meters) :");
    // The literal turns each block character into one byte of code page 437, so 19 is the number
    // of columns. In UTF-8 a block would take three bytes.
    EXPECT_EQ(text_at(5, 31, 19), "█ Traveling Waves █"_cp437);
}

// ---- Defaults, conditional inputs and the other kinds of result line ---------

const solver::FieldDefault b_default{2.0, "2 (default)", false};
const solver::TextLine c_note{10, 5, COLOUR_BOX, "(c only when b is 0)"};

// Enter alone at b takes the default 2, while a typed 0 stays 0 and brings up c with its note. The
// condition reads the inputs entered so far, so b has to come before c.
const solver::Prompt mixed_prompts[] = {
    {.row = 8, .col = 5, .label = "Enter a :", .variable = 0},
    {.row = 9, .col = 5, .label = "Enter b :", .variable = 1, .fallback = &b_default},
    {.row = 11,
     .col = 5,
     .label = "Enter c :",
     .variable = 2,
     .note = &c_note,
     .asked = [](const double* in) { return in[1] == 0; }},
};

// A text line prints its label without a number. The formatted line uses its label as the printf
// format for both values, so its conversions must match two doubles.
const solver::ResultLine mixed_lines[] = {
    {13, 5, COLOUR_TEXT, "b was 0.", "", solver::LINE_TEXT},
    {14, 5, COLOUR_TEXT, "a*b =", " u"},
    {15, 5, COLOUR_TEXT, "a rounded = ", "!", solver::LINE_INTEGER},
    {16, 5, COLOUR_TEXT, "(%.1lf, %.1lf)", " m", solver::LINE_FORMATTED},
};

// b falls back to c when it is 0, the one case in which c is asked. The inputs 3 and 2 give 6;
// 500, 0 and 7 give 3500.
void mixed_formulas(const double* in, int, solver::Results& out) {
    double b = in[1] == 0 ? in[2] : in[1];
    if (in[1] == 0) out.lines[0] = solver::shown(0);
    double p = in[0] * b;
    // A unit passed here replaces the line's own, and nullptr keeps it. 6 prints with " u", 3500
    // with " big u".
    out.lines[1] = solver::shown(p, p > 100 ? " big u" : nullptr);
    out.lines[2] = solver::shown(in[0]);
    out.lines[3] = solver::shown2(in[0], b);
    out.closing = p;
}

// The close steps capture nothing, so the result they are given is kept in a variable of this
// namespace.
double closed_with = 0;

// No close step is given, and CLOSE_CUSTOM needs one, so a test takes a copy and sets it.
const solver::FormulaScreen mixed_screen{
    .prompts = mixed_prompts,
    .compute = mixed_formulas,
    .results = mixed_lines,
    .closing = solver::CLOSE_CUSTOM,
};

TEST_F(FormulaScreenTest, DefaultConditionalInputAndLineKinds) {
    solver::FormulaScreen s = mixed_screen;
    // The checks stand inside the close step because the results are on the screen only until it
    // returns.
    s.close = [](const double*, int, const solver::Results& r) {
        closed_with = r.closing;
        EXPECT_EQ(text_at(9, 15, 11), "2 (default)");
        EXPECT_EQ(attr_at(9, 15), box);
        EXPECT_EQ(text_at(10, 5, 20), std::string(20, ' '));
        EXPECT_EQ(text_at(11, 5, 9), std::string(9, ' '));
        EXPECT_EQ(text_at(13, 5, 9), std::string(9, ' '));
        EXPECT_EQ(text_at(14, 5, 14), "a*b = 6.000 u ");
        EXPECT_EQ(text_at(15, 5, 15), "a rounded = 3! ");
        EXPECT_EQ(text_at(16, 5, 13), "(3.0, 2.0) m ");
        return static_cast<int>(solver::AFTER_EXIT);
    };
    host.keys("3").key(ENTER).key(ENTER);
    run(s);
    EXPECT_EQ(closed_with, 6.0);
    expect_work_area_clear();

    // The same screen runs again on the other path: b is 0, so the note, the third prompt and the
    // "b was 0." line must all appear.
    s.close = [](const double*, int, const solver::Results& r) {
        closed_with = r.closing;
        EXPECT_EQ(text_at(10, 5, 20), "(c only when b is 0)");
        EXPECT_EQ(text_at(13, 5, 9), "b was 0. ");
        EXPECT_EQ(text_at(14, 5, 23), "a*b = 3.500e+003 big u ");
        EXPECT_EQ(text_at(15, 5, 17), "a rounded = 500! ");
        EXPECT_EQ(text_at(16, 5, 15), "(500.0, 7.0) m ");
        return static_cast<int>(solver::AFTER_EXIT);
    };
    host.keys("500").key(ENTER).keys("0").key(ENTER).keys("7").key(ENTER);
    run(s);
    EXPECT_EQ(closed_with, 3500.0);
}

TEST_F(FormulaScreenTest, AreaClearedAfterTheInputsBeforeTheResults) {
    // The screen keeps only a pointer to this area, so it has to live until the run is over.
    const solver::Area prompts_area{8, 5, 8, 40};
    solver::FormulaScreen s = wave_screen;
    s.clear_after_inputs = &prompts_area;
    s.close = [](const double*, int, const solver::Results&) {
        EXPECT_EQ(text_at(8, 5, 27), std::string(27, ' '));
        EXPECT_EQ(text_at(10, 5, 34), "Wave Number  1/lambda = 2.000 m^-1");
        return static_cast<int>(solver::AFTER_EXIT);
    };
    // The copied screen would otherwise ask for another calculation and not call the close step.
    s.closing = solver::CLOSE_CUSTOM;
    host.keys("0.5").key(ENTER);
    run(s);
    expect_work_area_clear();
}

TEST_F(FormulaScreenTest, F1AtAPromptGoesOnAndAPassSolvingNothingKeepsTheLastResult) {
    solver::FormulaScreen s = density_screen;
    s.info_box = nullptr;
    // Here F1 at a prompt takes what has been typed and goes on. In the second pass the 4 ended by
    // F1 still divides 10 to give 2.5.
    s.help = solver::HELP_NEXT;
    // A pass with choice 0 asks for the earlier closing value to be kept, so its save writes the
    // last value solved.
    s.compute = [](const double* in, int choice, solver::Results& out) {
        density_formulas(in, choice, out);
        out.keep_closing = choice == 0;
    };
    solver::register_bank[0] = 99.0;
    // The first F1 is pressed in the menu and gives choice 0; the second ends the volume entry.
    host.extended(SCAN_F1)
        .keys("1")
        .key(ENTER)
        .keys("2")
        .extended(SCAN_F1)
        .mark("density asked")
        .keys("3")
        .key(ENTER);
    host.keys("s1").key(ENTER).keys("n");
    host.key(ENTER).keys("10").key(ENTER).keys("4").extended(SCAN_F1);
    host.mark("density solved").keys("n");
    host.extended(SCAN_F1).keys("1").key(ENTER).keys("1").key(ENTER).keys("1").key(ENTER);
    host.keys("s2").key(ENTER).keys("x");
    run(s);

    // The value stands without its unit, unlike an entry ended by Enter.
    EXPECT_EQ(text_on(at_mark("density asked"), 11, 31, 5), "2    ");
    EXPECT_EQ(text_on(at_mark("density asked"), 12, 10, 20), "Enter Density      :");
    EXPECT_EQ(text_on(at_mark("density solved"), 14, 10, 22), "Density : 2.500 kg/m^3"_cp437);
    EXPECT_EQ(solver::register_bank[0], 0.0);  // nothing solved yet in this visit
    EXPECT_EQ(solver::register_bank[1], 2.5);
}

// A screen whose closing step gets the last result of the visit: a pass that
// computes nothing hands on the previous pass's, and shows none of it.
TEST_F(FormulaScreenTest, APassThatComputesNothingHandsOnThePreviousResult) {
    for (bool hands_last : {true, false}) {
        SCOPED_TRACE(hands_last);
        // The framework calls SetUp once for the whole test, so the second round calls it again to
        // start from the same state. The marks are dropped too, since both rounds use the same
        // name.
        SetUp();
        host.forget_marks();
        solver::FormulaScreen s = density_screen;
        s.hands_last_result = hands_last;
        host.key(ENTER).keys("10").key(ENTER).keys("4").key(ENTER);  // rho = 10 / 4
        host.keys("s1").key(ENTER).keys("n");
        host.key(ENTER).keys("10").key(ENTER).keys("0").key(ENTER);  // V = 0
        host.key(' ');                                               // the divide-by-zero box
        host.mark("second pass closing").keys("s2").key(ENTER).keys("x");
        run(s);
        EXPECT_EQ(solver::register_bank[0], 2.5);
        // The first pass solved 10 / 4 = 2.5. The second divides by 0, so its save writes the
        // handed-on 2.5 or, without hands_last_result, 0.
        EXPECT_EQ(solver::register_bank[1], hands_last ? 2.5 : 0.0);
        // The second pass shows no result line: 2.5 is not its result.
        EXPECT_EQ(text_on(at_mark("second pass closing"), 14, 10, 30), std::string(30, ' '));
    }
}

// The first pass of a visit has no earlier result: 0 is handed on.
TEST_F(FormulaScreenTest, AFirstPassThatComputesNothingHandsOnZero) {
    solver::FormulaScreen s = density_screen;
    s.hands_last_result = true;
    // The seed tells a saved 0 from a register that was never written.
    solver::register_bank[0] = 99.0;
    host.key(ENTER).keys("1").key(ENTER).keys("0").key(ENTER).key(' ');  // rho = 1 / 0
    host.keys("s1").key(ENTER).keys("x");
    run(s);
    EXPECT_EQ(solver::register_bank[0], 0.0);
}

// ---- Result lines clear what an earlier, longer one wrote -----------------

const solver::ResultLine extent_lines[] = {
    {14, 10, COLOUR_TEXT, "X Displacement     :", " meters"},
    {14, 10, COLOUR_TEXT, "Range of the flight of the body :", " m"},  // in the same place
    {16, 5, COLOUR_TEXT, "Left  :", " volts"},
    {16, 40, COLOUR_TEXT, "Right :", " amps"},  // the next line on its row
    {18, 40, COLOUR_TEXT, "Edge :", " km"},
    {19, 10, COLOUR_TEXT, "Count : ", " turns", solver::LINE_INTEGER},
};

enum { EXTENT_X, EXTENT_CHOSEN, EXTENT_LEFT, EXTENT_RIGHT, EXTENT_EDGE, EXTENT_COUNT };

void extent_formulas(const double* in, int, solver::Results& out) {
    out.lines[in[EXTENT_CHOSEN] == 0 ? 0 : 1] = solver::shown(in[EXTENT_X]);
    out.lines[3] = solver::shown(in[EXTENT_RIGHT]);
    out.lines[2] = solver::shown(in[EXTENT_LEFT]);  // written after its neighbour
    out.lines[4] = solver::shown(in[EXTENT_EDGE]);
    out.lines[5] = solver::shown(in[EXTENT_COUNT]);
}

// There are no prompts, because the tests fill the inputs themselves and call show_formula_results
// directly.
const solver::FormulaScreen extent_screen{
    .compute = extent_formulas,
    .results = extent_lines,
};

TEST_F(FormulaScreenTest, AShorterResultLeavesNothingOfALongerOne) {
    for (int digits : {3, 7, 1}) {
        SCOPED_TRACE(digits);
        SetUp();
        solver::result_digits = digits;  // 1 as the digits menu's Esc leaves it
        // Draws the frame whose side line is checked at the end of the round.
        solver::draw_formula_header();
        double in[solver::MAX_INPUTS] = {};
        // The longest numbers of the setting, the long label in the shared place.
        in[EXTENT_X] = -1.2345678e-300;
        in[EXTENT_CHOSEN] = 1;
        // In fixed notation 1.5e300 would run to over 300 digits, while 1e20 has 21 before the
        // point.
        in[EXTENT_LEFT] = digits <= 1 ? 1e20 : -1.5e300;
        in[EXTENT_RIGHT] = -2.5e-300;
        in[EXTENT_EDGE] = digits <= 1 ? 1e20 : -9.87654321e300;
        // The lowest 32-bit integer, whose 11 characters are the most such a number can need.
        in[EXTENT_COUNT] = -2147483648.0;
        solver::show_formula_results(extent_screen, in, 0);
        in[EXTENT_X] = 10.204;
        in[EXTENT_CHOSEN] = 0;
        in[EXTENT_LEFT] = 1;
        in[EXTENT_RIGHT] = 2;
        in[EXTENT_EDGE] = 3;
        in[EXTENT_COUNT] = 4;
        // Drawn straight over the long results with nothing cleared in between, so whatever is
        // left of them comes from the result lines themselves.
        solver::show_formula_results(extent_screen, in, 0);

        // Reads from the column up to 78, the last one inside the frame.
        auto rest = [](int row, int col) { return text_at(row, col, 79 - col); };
        // Pads the expected text to the last column. The length check does not stop the test, so a
        // text that is too long is returned as it is and the subtraction cannot wrap.
        auto line = [](const std::string& text, int col, int last) {
            size_t width = static_cast<size_t>(last - col + 1);
            EXPECT_LE(text.size(), width) << text;
            return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
        };
        std::string x = solver::format_result("X Displacement     :", 10.204, " meters", digits);
        EXPECT_EQ(rest(14, 10), line(x, 10, 78));
        std::string left = solver::format_result("Left  :", 1, " volts", digits);
        // The left line owns columns 5 to 39, 35 in all, since its neighbour starts at 40.
        EXPECT_EQ(text_at(16, 5, 35), line(left, 5, 39));
        std::string right = solver::format_result("Right :", 2, " amps", digits);
        EXPECT_EQ(rest(16, 40), line(right, 40, 78));
        std::string edge = solver::format_result("Edge :", 3, " km", digits);
        EXPECT_EQ(rest(18, 40), line(edge, 40, 78));
        // Spelled out, because an integer line looks the same at every digits setting.
        EXPECT_EQ(rest(19, 10), line("Count : 4 turns", 10, 78));
        // The frame's side lines stay.
        for (int row : {14, 16, 18, 19}) EXPECT_EQ(pc::headless::char_at(row, 79), 186) << row;
    }
}

// A line clears only as far as it can reach, and nothing of its row past that.
TEST_F(FormulaScreenTest, AResultLineClearsOnlyItsOwnExtent) {
    // Fills the row with 'A' + 14 = 'O', so a cell that was cleared differs from one never
    // touched.
    fill_screen(14, 14);
    double in[solver::MAX_INPUTS] = {};
    in[EXTENT_X] = 10.204;
    solver::show_formula_results(extent_screen, in, 0);
    // The longer label in this place (33), a blank, 11 for the number, its
    // unit of 2: 47 columns.
    EXPECT_EQ(text_at(14, 10, 47), line_of("X Displacement     : 10.204 meters", 47));
    // Column 10 plus the 47 cleared columns is 57; from there to column 79 the filling must
    // remain.
    EXPECT_EQ(text_at(14, 57, 23), std::string(23, 'A' + 14));
}

}  // namespace
