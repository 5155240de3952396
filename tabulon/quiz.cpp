/*
 * Runs the four element quizzes and keeps their score. The quiz_* entry points each pass their
 * mode to run_quiz, which takes its texts and positions from quiz_modes and loops through drawing
 * a question, reading the answer and judging it until the user leaves. A right answer brings a
 * message; a wrong one also brings the element box. Tries and misses gather in the mode counters,
 * which end_quiz_visit reports and adds to the game counters, and show_final_score sums up from
 * those. Only reset_quiz_state sets the game totals back to zero.
 */
#include <cstdint>
#include <cstring>
#include <string>

#include "pc/cp437.h"
#include "pc/pc.h"
#include "screenlib/format.h"
#include "screenlib/screenlib.h"
#include "screenlib/utilities.h"
#include "tabulon/tabulon.h"

namespace tabulon {

using namespace pc::literals;
using namespace screenlib;

// One entry per mode, kept between visits, so a mode that is left and entered again still does not
// open with the element it asked last.
LastQuestion last_questions[QUIZ_MODE_COUNT];
int mode_tries = 0;
int mode_misses = 0;
int game_tries = 0;
int game_misses = 0;
int game_score = 0;

const char* const praise_messages[PRAISE_COUNT] = {
    "That's Right..try another one."_cp437,
    "Correct !....try again."_cp437,
    "Great job...here comes another one."_cp437,
    "Correct !  Nice going Champ."_cp437,
    "Excellent....try this one."_cp437,
    "What a brain...keep going."_cp437,
    "Correct...ok, how about this one."_cp437,
    "Your an Ace.  Right again."_cp437,
    "Your doing great.  Keep it up."_cp437,
    "Right you are........can you guess this one."_cp437,
    "RIGHT !! Good going....Let's do more."_cp437,
    "Perfect answer. Your an Ace."_cp437,
    "Yea, That's the ticket !"_cp437,
    "By Joe, you've got another one !"_cp437,
    "Good answer, good answer"_cp437,
    "YES !"_cp437,
};

const char* const miss_messages[MISS_COUNT] = {
    "No......try another one."_cp437,
    "That's not right.  Try again."_cp437,
    "Nope ... check your periodic table."_cp437,
    "Incorrect quess."_cp437,
    "Whoops......double check your answer."_cp437,
    "No. Look at the Element Box."_cp437,
    "Whoops. Ya missed that one."_cp437,
    "Sorry, No cigar."_cp437,
    "Error ! Incorrect answer."_cp437,
    "You quessed wrong."_cp437,
    "Wrong."_cp437,
    "Nope.  Try another one."_cp437,
    "Incorrect.  Use your left brain."_cp437,
    "Warning, You missed that one !"_cp437,
    "Wrongo Bucko"_cp437,
    "No - you silly wabbit!"_cp437,
    "I'm afraid you have made an error."_cp437,
    "Nope, maybe you get a Chemistry book for reference."_cp437,
    "Incorrect."_cp437,
};

namespace {

// Screen position, row first; the braces in quiz_modes rely on this order.
struct Pos {
    int row, col;
};

enum QuestionKind {
    ASK_SYMBOL,          // a label box at `at`
    ASK_NAME,            // a label box at `at`
    ASK_NAME_OR_SYMBOL,  // by chance: the name at `at` or the symbol at `alt`
    ASK_NUMBER,          // a prompt box at `at`, the number at `alt`
};

enum AnswerKind { ANSWER_NAME, ANSWER_SYMBOL, ANSWER_NUMBER };

// What sets one quiz mode apart from the others; they share run_quiz.
struct QuizModeSetup {
    // The entries of quiz_modes are filled in by position, so a field added or moved here has to
    // be added or moved in all four of them.
    const char* exit_label;  // a label box on row 7
    int exit_col;
    QuestionKind question;
    Pos at, alt;
    const char* prompt;
    Pos prompt_at;
    int prompt_room;
    AnswerKind answer;
    // One row below prompt_at in every mode, inside the prompt box, so the two have to be moved
    // together.
    Pos field_at;
    // At most answer_room for the text modes, since read_answer edits into a buffer of that size;
    // each mode gives it the same value as prompt_room.
    int field_len;
    bool field_in_text_colour;
};

const char* const number_question = "Atomic Number :"_cp437;
constexpr int number_question_room = 4;

// By mode - 1.
const QuizModeSetup quiz_modes[QUIZ_MODE_COUNT] = {
    {"Press 'Enter' to Exit"_cp437,
     10,
     ASK_SYMBOL,
     {11, 16},
     {0, 0},
     "NAME  :"_cp437,
     {15, 10},
     15,
     ANSWER_NAME,
     {16, 19},
     15,
     false},
    {"Press 'Enter' to Quit"_cp437,
     15,
     ASK_NAME,
     {11, 15},
     {0, 0},
     "SYMBOL  :"_cp437,
     {15, 15},
     3,
     ANSWER_SYMBOL,
     {16, 26},
     3,
     true},
    {"Press 'Esc' to exit"_cp437,
     10,
     ASK_NAME_OR_SYMBOL,
     {11, 10},
     {10, 10},
     "NUMBER  :"_cp437,
     {15, 10},
     4,
     ANSWER_NUMBER,
     {16, 21},
     4,
     false},
    {"Press 'Enter' to quit"_cp437,
     9,
     ASK_NUMBER,
     {11, 9},
     {12, 26},
     "NAME  :"_cp437,
     {15, 9},
     15,
     ANSWER_NAME,
     {16, 19},
     15,
     false},
};

// Longest answer that can be typed, without the closing NUL.
constexpr int answer_room = 15;

const char* const tries_label = "Total Tries  :"_cp437;
const char* const misses_label = "Total Misses :"_cp437;
const char* const game_tries_label = "Game Tries  :"_cp437;
const char* const game_misses_label = "Game Misses :"_cp437;
const char* const percent_format = "Percentile %.1lf%%"_cp437;
const char* const score_label = "SCORE :"_cp437;
const char* const level_hint = "It's time to change levels. You need a challenge"_cp437;
const char* const no_quiz_data = "No quiz data available for display."_cp437;
const char* const press_to_exit = "  Press any key to exit Tabulon."_cp437;
const char* const farewell = "Thanks for using TABULON !"_cp437;
const char* const messages_label = "Messages  :"_cp437;

// Above this share of right answers the level is too easy.
constexpr double challenge_share = 0.9;

// The tunes must stay true arrays: play_tune takes the number of tones from the array type, which
// a pointer would lose.
const Tone praise_tune[] = {{'G', 2, 0, 10000}, {'C', 3, 0, 10000}};
const Tone falling_tune[] = {{'G', 0, 0, 18000}, {'E', 0, 0, 18000}, {'C', 0, 0, 24000}};
// The short silence after the note separates the beeps when the pair is repeated beep_count times.
const Tone beep_tune[] = {{'C', 0, 0, 8000}, {0, 0, 0, 500}};
constexpr int beep_count = 8;

enum Verdict { LEAVE, RIGHT, WRONG };

// Compares whole texts only, so "sod" does not match "Sodium", while "na" matches "Na" because
// both copies become "NA". typed_len must not be negative, as the cast would turn it into a huge
// size; read_answer turns away empty input first.
bool same_text_any_case(const char* typed, int typed_len, const char* expected) {
    std::string a(typed, static_cast<size_t>(typed_len));
    std::string b(expected);
    if (a.size() != b.size()) return false;
    uppercase_text(a.data());
    uppercase_text(b.data());
    return a == b;
}

void show_the_question(const QuizModeSetup& s, const ElementRecord& e) {
    switch (s.question) {
    case ASK_SYMBOL: show_question(s.at.row, s.at.col, text_colour, box_colour, e.symbol); break;
    case ASK_NAME: show_question(s.at.row, s.at.col, text_colour, box_colour, e.name); break;
    case ASK_NAME_OR_SYMBOL:
        // random_below may also give 2, which falls to the symbol along with 1.
        if (random_below(2) == 0)
            show_question(s.at.row, s.at.col, text_colour, box_colour, e.name);
        else
            show_question(s.alt.row, s.alt.col, text_colour, box_colour, e.symbol);
        break;
    case ASK_NUMBER:
        draw_prompt_box(s.at.row, s.at.col, text_colour, box_colour, number_question,
                        number_question_room);
        // The temporary string from format lives until write_text returns, so its c_str can be
        // passed directly.
        write_text(s.alt.row, s.alt.col, text_colour, format("%d", e.number).c_str());
        break;
    }
}

// Tells leaving apart from a wrong answer, so that run_quiz can end without counting a try. The
// number mode leaves on Esc, the text modes on an empty field.
Verdict read_answer(const QuizModeSetup& s, const ElementRecord& e) {
    int attr = s.field_in_text_colour ? text_colour : box_colour;
    if (s.answer == ANSWER_NUMBER) {
        int16_t value = 0;
        if (edit_int(s.field_at.row, s.field_at.col, attr, s.field_len, &value) == INPUT_ESC)
            return LEAVE;
        return value == e.number ? RIGHT : WRONG;
    }
    char typed[answer_room + 1] = {};
    // The menu before leaves the cursor off; the answer needs it.
    pc::gfx::display_cursor(true);
    int n = edit_text(s.field_at.row, s.field_at.col, attr, s.field_len, typed);
    if (n == 0 || n == INPUT_EMPTY) return LEAVE;
    const char* expected = s.answer == ANSWER_SYMBOL ? e.symbol : e.name;
    return same_text_any_case(typed, n, expected) ? RIGHT : WRONG;
}

// Whole-number percentage of right answers, truncated.
int right_percent(int tries, int misses) { return (tries - misses) * 100 / tries; }

// Takes a double because the format prints one decimal; the int from right_percent is converted at
// the call, so 2 right out of 3 shows as 66.0%.
void write_percent(int row, int col, double percent) {
    write_text(row, col, text_colour, format(percent_format, percent).c_str());
}

}  // namespace

void reset_quiz_state() {
    for (LastQuestion& q : last_questions) q = LastQuestion{};
    mode_tries = mode_misses = 0;
    game_tries = game_misses = game_score = 0;
}

int random_index(int n) {
    // A range without entries gives 0 at once; the loop below could not end for it.
    if (n <= 0) return 0;
    int r;
    do r = random_below(n);
    while (r >= n);
    return r;
}

void reset_message_area() {
    show_message("", box_colour, 0);
    clear_work_area(0);
    // The label fills columns 3 to 13 of the row, which is why messages are cleared from column 14
    // on.
    write_text(23, 3, box_colour, messages_label);
}

void show_question(int row, int col, int frame_attr, int text_attr, const char* text) {
    // Blanks the inside of the box first: for "Na" at row 11, column 16 that is row 12, columns 17
    // to 21.
    clear_window(row + 1, col + 1, row + 1, col + static_cast<int>(std::strlen(text)) + 3);
    draw_label_box(row, col, frame_attr, text_attr, text);
}

void praise_answer() {
    clear_window(23, 14, 23, 77);
    // random_below may give 15 itself: the rare "YES !".
    show_message(praise_messages[random_below(PRAISE_COUNT - 1)], box_colour, 0);
    if (sound_on == 1) play_tune(praise_tune);
}

void reject_answer(int index) {
    clear_window(23, 14, 23, 77);
    show_message(miss_messages[random_index(MISS_COUNT)], box_colour, 0);
    if (sound_on == 1) {
        // 0 and 2 both lead to the beeps, as random_below may give its bound.
        if (random_below(2) == 1)
            play_tune(falling_tune);
        else
            play_tune(beep_tune, beep_count);
    }
    // Counts the miss only; run_quiz counts the try for right and wrong answers alike.
    ++mode_misses;
    show_element_box(index);
}

void run_quiz(QuizMode mode) {
    // Modes start at 1 and both tables at 0.
    const QuizModeSetup& s = quiz_modes[mode - 1];
    LastQuestion& q = last_questions[mode - 1];
    for (;;) {
        clear_work_area(0);
        draw_label_box(7, s.exit_col, box_colour, text_colour, s.exit_label);
        // Never the same element twice running.
        while (q.current == q.previous) q.current = random_index(quiz_range);
        // Making the two equal is what forces a new draw in the next round. After a reset both are
        // 0, so the first question is never entry 0. quiz_range must be at least 2, or no
        // differing entry could be drawn.
        q.previous = q.current;
        int index = q.current;
        const ElementRecord& e = element_table[index];
        show_the_question(s, e);
        draw_prompt_box(s.prompt_at.row, s.prompt_at.col, text_colour, box_colour, s.prompt,
                        s.prompt_room);
        Verdict v = read_answer(s, e);
        if (v == LEAVE) break;
        if (v == RIGHT) {
            praise_answer();
        } else {
            reject_answer(index);
            // Wipes the rejection once the element box is closed. Praise is left standing instead,
            // so it can be read beside the next question.
            reset_message_area();
        }
        ++mode_tries;
    }
    end_quiz_visit();
}

void quiz_name_from_symbol() { run_quiz(QUIZ_NAME_FROM_SYMBOL); }
void quiz_symbol_from_name() { run_quiz(QUIZ_SYMBOL_FROM_NAME); }
void quiz_number_from_name() { run_quiz(QUIZ_NUMBER_FROM_NAME); }
void quiz_name_from_number() { run_quiz(QUIZ_NAME_FROM_NUMBER); }

void end_quiz_visit() {
    reset_message_area();
    // Besides skipping an empty report, this keeps the divisions below from dividing by zero;
    // game_tries is then above zero too, as mode_tries has just been added to it.
    if (mode_tries == 0) return;
    draw_frame(10, 3, box_colour, 5, 24, FRAME_SINGLE, 0);
    print_element_int(11, 5, text_colour, tries_label, mode_tries, "");
    print_element_int(13, 5, text_colour, misses_label, mode_misses, "");
    write_percent(15, 5, right_percent(mode_tries, mode_misses));

    int right = mode_tries - mode_misses;
    // A right answer is worth the level number: 5 right at level_index 2 add 15. Misses take
    // nothing away.
    game_score += (level_index + 1) * right;
    game_tries += mode_tries;
    game_misses += mode_misses;

    draw_frame(10, 53, box_colour, 5, 23, FRAME_SINGLE, 0);
    print_element_int(11, 55, text_colour, game_tries_label, game_tries, "");
    print_element_int(13, 55, text_colour, game_misses_label, game_misses, "");
    write_percent(15, 55, right_percent(game_tries, game_misses));

    // Exactly nine right out of ten is not enough; ten out of eleven, about 0.909, is.
    if (static_cast<double>(right) / mode_tries > challenge_share)
        show_message(level_hint, text_colour, 0);
}

void show_final_score() {
    reset_message_area();
    if (game_tries == 0) {
        write_text(12, 25, text_colour, no_quiz_data);
        write_text(23, 14, box_colour, press_to_exit);
    } else {
        draw_frame(8, 18, highlight_colour, 7, 36, FRAME_DOUBLE, 0);
        print_element_int(9, 20, text_colour, tries_label, game_tries, "");
        print_element_int(11, 20, text_colour, misses_label, game_misses, "");
        // Multiplying by 100.0 keeps the fraction that right_percent drops: 2 right out of 3 shows
        // as 66.7%.
        write_percent(14, 20, (game_tries - game_misses) * 100.0 / game_tries);
        print_element_int(15, 20, text_colour, score_label, game_score, "");
        show_message(farewell, box_colour, 0);
    }
    wait_whole_key_or_click();
}

}  // namespace tabulon
