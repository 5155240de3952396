// One driver for every formula screen of the science modules and of circlet:
// a screen is a static descriptor (texts, positions, prompts, result lines)
// and a pure function of its formulas; run_formula_screen() carries out the
// numbered protocol around them.
#pragma once

#include <cstddef>
#include <span>

#include "solver/solver.h"

namespace solver {

// Screens name a colour of the configuration, read when the screen runs.
enum Colour {
    COLOUR_TEXT,
    COLOUR_HIGHLIGHT,
    COLOUR_BOX,
    COLOUR_ERROR,
    COLOUR_ALERT,
    COLOUR_SECTION,
};
int colour_value(Colour c);

// A column of CENTRED writes the text centred on page 0.
constexpr int CENTRED = -1;

struct TextLine {
    int row = 0;
    int col = 0;
    Colour colour = COLOUR_BOX;
    const char* text = "";
};

struct InfoBox {
    const char* topic = "";
    InfoText lines = nullptr;
    int row = 6;  // 1, 3, 5 or 6: the box must fit above row 25
};

// What F1 does at a prompt.
enum HelpAction {
    HELP_SCREEN,         // a prompt: whatever its screen does
    HELP_INFO,           // the information box, then the same input again
    HELP_INFO_FIRST,     // a screen: the box at its first input asked, HELP_LEAVE at the others
    HELP_LEAVE,          // leave the screen, its texts stay
    HELP_LEAVE_CLEARED,  // clear the work area and leave
    HELP_NEXT,           // keep what was typed and go on to the next input
};

// What F1 does in the solve-for menu.
enum MenuHelp {
    MENU_HELP_AUTO,         // the information box, or MENU_HELP_NO_VARIABLE without one
    MENU_HELP_INFO,         // the information box, then the menu again
    MENU_HELP_NO_VARIABLE,  // solve for nothing: every input is asked (choice 0)
    MENU_HELP_AGAIN,        // the menu again
    MENU_HELP_LEAVE,        // clear the work area and leave
};

constexpr int NOTHING_SOLVED = 0;
// The size of a solve-for table: an item for each of a screen's choices (1 to
// choices), then the item that leaves.
constexpr size_t items_with_exit(int choices) { return static_cast<size_t>(choices) + 1; }

// One item of the solve-for menu.  An item without a label leaves the screen
// (the last item, "Exit to previous menu" and its kind).
struct SolveChoice {
    const char* item = "";
    const char* label = nullptr;  // "SOLVE FOR FORCE"
    int label_row = 5;
    int label_col = 0;
    int variable = -1;           // the input that is not asked
    Colour frame = COLOUR_TEXT;  // the label box's frame
};

// The build's look at a solve-for table: item `choice` (1-based) solves for
// `input`, the one input it does not ask.
template <size_t N>
constexpr bool solves_for(const SolveChoice (&items)[N], int choice, int input) {
    return choice >= 1 && static_cast<size_t>(choice) <= N && items[choice - 1].variable == input;
}

struct Area {
    int top = 0, left = 0, bottom = 0, right = 78;
};

struct SolveMenu {
    int row = 5;
    int col = 49;
    const char* title = "Variable to Solve";
    std::span<const SolveChoice> choices{};
    Area clear{};  // cleared after a choice, before the label box
    MenuHelp help = MENU_HELP_AUTO;
    // F1 counts as the menu's last choice, so the next menu opens on item 1.
    bool help_forgets_choice = false;
};

// An input field that takes a default instead of recalling a register: the
// label in its colour, then a real field; an empty field (and a 0 where
// on_zero is set) gives value and shows text in the field's place.
struct FieldDefault {
    double value = 0.0;
    const char* text = "";
    bool on_zero = false;
};

struct Prompt;
// An input of a screen's own; returns a PromptResult.
using ReadInput = int (*)(const Prompt& prompt, double* value);

struct Prompt {
    int row = 0;
    int col = 0;
    const char* label = "";
    const char* unit = "";
    int variable = 0;  // index into the screen's inputs
    const FieldDefault* fallback = nullptr;
    HelpAction help = HELP_SCREEN;
    int info_row = -1;  // -1: the information box's own row
    Colour label_colour = COLOUR_TEXT;
    Colour value_colour = COLOUR_BOX;
    bool clear_message_before = false;
    const TextLine* note = nullptr;                 // written just before the prompt
    bool (*asked)(const double* inputs) = nullptr;  // asked only when this holds
    ReadInput read = nullptr;
    int choice = 0;  // asked at this solve-for item only (0: at every one)
};

enum LineKind {
    LINE_NUMBER,     // label, value, unit by the result format
    LINE_INTEGER,    // label, the value as an integer, unit
    LINE_TEXT,       // the label alone
    LINE_FORMATTED,  // the label is a format of value and value2 ("1)   %.2lf seconds")
    LINE_BOX,        // the label in a message box at (row, col), waiting for a key
};

struct ResultLine {
    int row = 0;
    int col = 0;
    Colour colour = COLOUR_TEXT;
    const char* label = "";
    const char* unit = "";
    LineKind kind = LINE_NUMBER;
};

constexpr int MAX_INPUTS = 32;
constexpr int MAX_RESULT_LINES = 48;

enum LineState { LINE_HIDDEN, LINE_SHOWN, LINE_DIVIDE_BY_ZERO };

// The fate of one result line in one pass.
struct LineResult {
    LineState state = LINE_HIDDEN;
    double value = 0.0;
    double value2 = 0.0;
    const char* unit = nullptr;  // replaces the line's unit
};

// What a screen's formulas give for one pass; every line starts hidden.
struct Results {
    LineResult lines[MAX_RESULT_LINES];
    double closing = 0.0;  // handed to the after-calculation menu
    // Nothing solved this pass: the closing step gets the value of the last
    // pass instead (0 in the first pass of a visit).
    bool keep_closing = false;
};

constexpr LineResult shown(double value, const char* unit = nullptr) {
    return {LINE_SHOWN, value, 0.0, unit};
}
constexpr LineResult shown2(double value, double value2) {
    return {LINE_SHOWN, value, value2, nullptr};
}
constexpr LineResult divided_by_zero() { return {LINE_DIVIDE_BY_ZERO, 0.0, 0.0, nullptr}; }

// The answer, the value solved for: shown on its line and handed to the
// closing step.
inline void answer(Results& out, int line, double value) {
    out.closing = value;
    out.lines[line] = shown(value);
}

// The answer as numerator / divisor; a zero divisor shows the box
// on its line instead and hands 0 on.
inline void answer_quotient(Results& out, int line, double numerator, double divisor) {
    if (divisor == 0) {
        out.lines[line] = divided_by_zero();
        return;
    }
    answer(out, line, numerator / divisor);
}

// choice: the solve-for item (1-based), NOTHING_SOLVED on a screen without a
// menu or when nothing is solved for.  Pure: it reads only its arguments.
// A screen with a menu names its items in an enum of choices from 1.
using Compute = void (*)(const double* inputs, int choice, Results& out);

enum Closing { CLOSE_AFTER_CALC_MENU, CLOSE_ASK_ANOTHER, CLOSE_CUSTOM };

struct FormulaScreen {
    std::span<const TextLine> description{};
    const InfoBox* info_box = nullptr;
    // The hint on the message line: show_info_hint(topic) unless a text of the
    // screen's own is given; none on a screen without either.
    const char* hint = nullptr;
    Colour hint_colour = COLOUR_BOX;
    bool hint_once = false;  // on entry only, not on every pass
    const SolveMenu* solve = nullptr;
    std::span<const Prompt> prompts{};
    HelpAction help = HELP_INFO;
    bool reset_each_pass = true;  // inputs back to 0 at the start of a pass
    // The closing step gets the last result computed in this visit: a pass
    // whose formulas hand on no value (an out-of-range or zero entry) passes
    // on the previous pass's (0 in the first pass).
    bool hands_last_result = false;
    bool clear_message_after_inputs = false;
    // Cleared after the inputs, before the results (a screen whose results
    // take the place of its prompts).
    const Area* clear_after_inputs = nullptr;
    Compute compute = nullptr;
    std::span<const ResultLine> results{};
    // Drawing of the screen's own after the result lines.
    void (*draw_results)(const double* inputs, int choice, const Results& results) = nullptr;
    Closing closing = CLOSE_AFTER_CALC_MENU;
    Colour ask_colour = COLOUR_BOX;  // the another-calculation question
    // CLOSE_CUSTOM: returns an AfterCalcChoice.
    int (*close)(const double* inputs, int choice, const Results& results) = nullptr;
};

void run_formula_screen(const FormulaScreen& screen);

// For a closing of a screen's own that changes an input and shows the results
// again ("Modify Select"): one prompt asked as a pass asks it, false when the
// screen is to be left; and the results of the inputs, computed and shown as a
// pass shows them (the area after the inputs cleared first).
bool ask_prompt(const FormulaScreen& screen, const Prompt& prompt, double* inputs);
Results show_formula_results(const FormulaScreen& screen, const double* inputs, int choice);

}  // namespace solver
