/*
 * Plays quiz visits with scripted answers and checks the judging, the counts, the screens, the
 * messages and the tunes. Questions are drawn at random, so a test lists kinds of answer, and play
 * turns each into keys only when the quiz asks for input, looking up the current question in
 * last_questions. The random helpers are tested by finding a seed that gives the awkward draw and
 * then replaying it.
 */
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "tabulon/tests/tabulon_fixture.h"

namespace {

using pc::headless::attr_at;
using pc::headless::text_at;
using tabulon::QuizMode;

// EMPTY depends on the mode: where a name or symbol is typed it leaves the quiz uncounted, but
// where a number is typed it is the wrong answer 0. LEAVE is Esc in every mode.
enum Answer { RIGHT, RIGHT_LOWER, TRAILING_BLANK, WRONG, EMPTY, LEAVE };

// Answers each question as it comes, from the element it asks about.
class Quiz : public TabulonTest {
protected:
    // The list must end with an answer that leaves the quiz, LEAVE or, outside the number mode,
    // EMPTY, because run_quiz is expected to return.
    void play(QuizMode mode, std::vector<Answer> answers) {
        plan.assign(answers.begin(), answers.end());
        // As the main menu does before every item.
        tabulon::mode_tries = tabulon::mode_misses = 0;
        // Supplies the keys for one answer at a time, since the right ones are not known until the
        // question has been drawn. Returning false says there are no more.
        host.refill = [this, mode] {
            if (plan.empty()) return false;
            Answer a = plan.front();
            plan.erase(plan.begin());
            // Modes count from 1 and last_questions from 0, so the number mode uses entry 2.
            int index = tabulon::last_questions[mode - 1].current;
            asked.push_back(index);
            host.type(keys_for(mode, tabulon::element_table[index], a));
            return true;
        };
        ASSERT_TRUE(returns([mode] { tabulon::run_quiz(mode); }));
        // The callback refers to this fixture's plan; removing it leaves later steps of a test to
        // the keys they queue themselves.
        host.refill = nullptr;
    }
    static std::vector<int> keys_for(QuizMode mode, const tabulon::ElementRecord& e, Answer a) {
        bool number = mode == tabulon::QUIZ_NUMBER_FROM_NAME;
        // Both modes that ask for a name fall through to e.name; only the number and symbol modes
        // differ.
        std::string right = number                                   ? std::to_string(e.number)
                            : mode == tabulon::QUIZ_SYMBOL_FROM_NAME ? e.symbol
                                                                     : e.name;
        std::string typed;
        bool wrong = false;
        switch (a) {
        case RIGHT: typed = right; break;
        case RIGHT_LOWER:
            typed = right;
            for (char& c : typed) c = static_cast<char>(std::tolower(c));
            break;
        case TRAILING_BLANK:
            // The blank is not trimmed by the quiz, so an otherwise right answer counts as a miss.
            typed = right + " ";
            wrong = true;
            break;
        case WRONG:
            typed = number ? std::to_string(e.number + 1) : "Qq";
            wrong = true;
            break;
        // Only in the number mode does an empty field count as a miss and open the box.
        case EMPTY: wrong = number; break;
        // Returns without the Enter, because Esc already ends the field and a spare key would be
        // left in the queue.
        case LEAVE: return {ESC};
        }
        std::vector<int> keys(typed.begin(), typed.end());
        keys.push_back(ENTER);
        // A miss shows a box that waits for a key. Without this one, the box would use up the next
        // answer and put the plan out of step with the questions.
        if (wrong) keys.push_back('k');  // the element box
        return keys;
    }
    std::vector<Answer> plan;
    // Table indices, added to by each play call, so a test that judges one visit alone clears it
    // first.
    std::vector<int> asked;
};

TEST_F(Quiz, JudgesAndCountsTheAnswers) {
    // The answer that leaves is not counted: in the first case three answers are tried, the one
    // with the trailing blank is the miss, and EMPTY ends the visit.
    struct Case {
        QuizMode mode;
        std::vector<Answer> answers;
        int tries, misses;
    } cases[] = {
        {tabulon::QUIZ_NAME_FROM_SYMBOL, {RIGHT_LOWER, TRAILING_BLANK, RIGHT, EMPTY}, 3, 1},
        {tabulon::QUIZ_SYMBOL_FROM_NAME, {RIGHT_LOWER, WRONG, EMPTY}, 2, 1},
        // Enter on an empty number field is the answer 0; only Esc leaves.
        {tabulon::QUIZ_NUMBER_FROM_NAME, {RIGHT, EMPTY, WRONG, LEAVE}, 3, 2},
        {tabulon::QUIZ_NAME_FROM_NUMBER, {RIGHT, RIGHT_LOWER, LEAVE}, 2, 0},
        {tabulon::QUIZ_NAME_FROM_SYMBOL, {LEAVE}, 0, 0},
    };
    for (const Case& c : cases) {
        tabulon::reset_quiz_state();
        pc::reset_machine();
        play(c.mode, c.answers);
        EXPECT_EQ(tabulon::game_tries, c.tries) << c.mode;
        EXPECT_EQ(tabulon::game_misses, c.misses) << c.mode;
        // At the first level a right answer is worth one point, so the score equals the number of
        // right answers.
        EXPECT_EQ(tabulon::game_score, c.tries - c.misses) << c.mode;
        EXPECT_TRUE(plan.empty()) << c.mode;
    }
    // A visit left at its first question shows no score boxes.
    EXPECT_EQ(text_at(11, 5, 14), std::string(14, ' '));
    EXPECT_EQ(text_at(23, 3, 11), "Messages  :");
}

TEST_F(Quiz, EachModeDrawsItsOwnScreen) {
    struct Case {
        QuizMode mode;
        int label_col;
        const char* label;
        int prompt_row, prompt_col;
        const char* prompt;
    } cases[] = {
        {tabulon::QUIZ_NAME_FROM_SYMBOL, 10, "Press 'Enter' to Exit", 16, 12, "NAME  :"},
        {tabulon::QUIZ_SYMBOL_FROM_NAME, 15, "Press 'Enter' to Quit", 16, 17, "SYMBOL  :"},
        {tabulon::QUIZ_NUMBER_FROM_NAME, 10, "Press 'Esc' to exit", 16, 12, "NUMBER  :"},
        {tabulon::QUIZ_NAME_FROM_NUMBER, 9, "Press 'Enter' to quit", 16, 11, "NAME  :"},
    };
    for (const Case& c : cases) {
        host.seen.clear();
        host.forget_marks();
        host.mark("first question");
        play(c.mode, {LEAVE});
        const pc::Page& first = host.at_mark("first question").page;
        std::string label = c.label, prompt = c.prompt;
        EXPECT_EQ(text_on(first, 8, c.label_col + 2, static_cast<int>(label.size())), label);
        EXPECT_EQ(text_on(first, c.prompt_row, c.prompt_col, static_cast<int>(prompt.size())),
                  prompt);
    }
}

TEST_F(Quiz, ErbiumIsAskedAndAnsweredAs68) {
    // The table counts from 0, so atomic number 68 is at index 67.
    constexpr int erbium = 67;
    // A current question unlike the previous one is asked as it stands.
    tabulon::last_questions[2] = {-1, erbium};
    play(tabulon::QUIZ_NUMBER_FROM_NAME, {RIGHT, LEAVE});
    EXPECT_EQ(asked.front(), erbium);
    EXPECT_EQ(tabulon::game_misses, 0);

    tabulon::last_questions[3] = {-1, erbium};
    host.seen.clear();
    host.mark("question");
    play(tabulon::QUIZ_NAME_FROM_NUMBER, {LEAVE});
    const pc::Page& question = host.at_mark("question").page;
    EXPECT_EQ(text_on(question, 12, 11, 17), "Atomic Number :68");
    // The label "Atomic Number :" takes 15 columns from column 11, so column 26 is the first
    // digit.
    EXPECT_EQ(question.at(12, 26).attr, text);
}

TEST_F(Quiz, QuestionsStayInRangeAndNeverRepeat) {
    struct Case {
        int range;
    } cases[] = {{12}, {106}};
    for (const Case& c : cases) {
        tabulon::reset_quiz_state();
        tabulon::quiz_range = c.range;
        asked.clear();
        // 300 answers and the one that leaves make 301 questions, enough for a repeat to be likely
        // if nothing prevented it.
        std::vector<Answer> answers(300, RIGHT);
        answers.push_back(LEAVE);
        play(tabulon::QUIZ_SYMBOL_FROM_NAME, answers);
        ASSERT_EQ(asked.size(), 301u);
        // After a reset, index 0 is not to come up as the first question.
        EXPECT_NE(asked.front(), 0);
        for (size_t i = 0; i < asked.size(); ++i) {
            EXPECT_GE(asked[i], 0);
            EXPECT_LT(asked[i], c.range);
            if (i > 0) {
                EXPECT_NE(asked[i], asked[i - 1]);
            }
        }
    }
}

TEST_F(Quiz, RandomIndexNeverGivesTheCount) {
    // Find a start at which the library's draw gives n itself.
    unsigned seed = 0;
    // random_below(n) can return n itself, one past the last index. The loop finds a seed that
    // does so, and reseeding with it puts random_index in front of the same draw.
    for (; seed < 200000; ++seed) {
        screenlib::seed_random(seed);
        if (screenlib::random_below(106) == 106) break;
    }
    // Without such a seed the check below would prove nothing, so the test stops here.
    ASSERT_LT(seed, 200000u);
    screenlib::seed_random(seed);
    EXPECT_LT(tabulon::random_index(106), 106);
    EXPECT_EQ(tabulon::random_index(0), 0);
}

TEST_F(Quiz, AMissAlwaysSaysSo) {
    unsigned seed = 0;
    // Looks for the extreme draw again, this time for the choice of a miss message: a pick past
    // the last entry would show a line that is not in miss_messages.
    for (; seed < 200000; ++seed) {
        screenlib::seed_random(seed);
        if (screenlib::random_below(19) == 19) break;
    }
    ASSERT_LT(seed, 200000u);
    screenlib::seed_random(seed);
    tabulon::sound_on = 0;
    host.key('k');
    ASSERT_TRUE(returns([] { tabulon::reject_answer(0); }));
    std::string line = text_at(23, 14, 60);
    // Cuts the padding so that the line can equal a table entry; a wholly blank line becomes
    // empty.
    line.erase(line.find_last_not_of(' ') + 1);
    EXPECT_NE(std::find(std::begin(tabulon::miss_messages), std::end(tabulon::miss_messages), line),
              std::end(tabulon::miss_messages))
        << line;
    EXPECT_EQ(tabulon::mode_misses, 1);
    EXPECT_TRUE(speaker.notes.empty());
}

TEST_F(Quiz, ScoreBoxesAndFinalScore) {
    play(tabulon::QUIZ_NAME_FROM_SYMBOL, {RIGHT, RIGHT, WRONG, EMPTY});
    EXPECT_EQ(text_at(11, 5, 17), "Total Tries  : 3 ");
    EXPECT_EQ(text_at(13, 5, 17), "Total Misses : 1 ");
    EXPECT_EQ(text_at(15, 5, 16), "Percentile 66.0%");
    EXPECT_EQ(attr_at(15, 5), text);
    EXPECT_EQ(attr_at(10, 3), box);
    EXPECT_EQ(text_at(11, 55, 16), "Game Tries  : 3 ");
    EXPECT_EQ(text_at(15, 55, 16), "Percentile 66.0%");
    EXPECT_EQ(text_at(23, 14, 10), std::string(10, ' '));  // no level hint

    host.key('k');
    ASSERT_TRUE(returns([] { tabulon::show_final_score(); }));
    EXPECT_EQ(text_at(9, 20, 17), "Total Tries  : 3 ");
    EXPECT_EQ(text_at(11, 20, 17), "Total Misses : 1 ");
    // Two right of three is 66.67%. The boxes after a visit show it cut to 66.0%, while the final
    // score rounds it to 66.7%.
    EXPECT_EQ(text_at(14, 20, 16), "Percentile 66.7%");
    EXPECT_EQ(text_at(15, 20, 10), "SCORE : 2 ");
    EXPECT_EQ(attr_at(8, 18), highlight);
    EXPECT_EQ(text_at(23, 14, 26), "Thanks for using TABULON !");
}

TEST_F(Quiz, ScoreGrowsWithTheLevel) {
    struct Case {
        // The points for a right answer rise with the level: two right answers give 2 at index 0
        // and 14, seven each, at index 6.
        int level_index, range, want;
    } cases[] = {{0, 12, 2}, {6, 106, 14}};
    for (const Case& c : cases) {
        tabulon::reset_quiz_state();
        tabulon::level_index = c.level_index;
        tabulon::quiz_range = c.range;
        play(tabulon::QUIZ_NAME_FROM_NUMBER, {RIGHT, RIGHT, WRONG, EMPTY});
        EXPECT_EQ(tabulon::game_score, c.want);
    }
}

TEST_F(Quiz, MoreThanNineTenthsRightSuggestsALevel) {
    struct Case {
        int right, wrong;
        // The limit is strict: 9 of 10 is exactly 90% and gives no hint, while 19 of 20 is 95% and
        // does.
        bool hint;
    } cases[] = {{10, 0, true}, {9, 1, false}, {19, 1, true}};
    for (const Case& c : cases) {
        // The game totals run on between cases. In the second they reach 19 right of 20, yet no
        // hint is due, so the hint must go by the visit's own 9 of 10.
        pc::reset_machine();
        std::vector<Answer> answers(static_cast<size_t>(c.right), RIGHT);
        answers.insert(answers.end(), static_cast<size_t>(c.wrong), WRONG);
        answers.push_back(EMPTY);
        play(tabulon::QUIZ_NAME_FROM_SYMBOL, answers);
        bool shown = text_at(23, 14, 48) == "It's time to change levels. You need a challenge";
        EXPECT_EQ(shown, c.hint) << c.right;
    }
}

TEST_F(Quiz, TunesFollowTheSoundSwitch) {
    tabulon::sound_on = 1;
    play(tabulon::QUIZ_NAME_FROM_SYMBOL, {RIGHT, EMPTY});
    EXPECT_EQ(divisors(), (std::vector<int>{natural('G', 2), natural('C', 3)}));

    speaker.notes.clear();
    play(tabulon::QUIZ_NAME_FROM_SYMBOL, {WRONG, EMPTY});
    std::vector<int> falling{natural('G', 0), natural('E', 0), natural('C', 0)};
    std::vector<int> beeps(8, natural('C', 0));
    // A miss may play either of two tunes, three falling notes or eight equal beeps, so both are
    // accepted.
    EXPECT_TRUE(divisors() == falling || divisors() == beeps);

    speaker.notes.clear();
    tabulon::sound_on = 0;
    play(tabulon::QUIZ_NAME_FROM_SYMBOL, {RIGHT, WRONG, EMPTY});
    EXPECT_TRUE(speaker.notes.empty());
}

TEST_F(Quiz, PraiseStaysWhileTheNextQuestionIsAsked) {
    play(tabulon::QUIZ_NAME_FROM_SYMBOL, {RIGHT, LEAVE});
    // The screen as the second answer began.
    const pc::Page& next = host.seen.at(host.seen.size() - 1);
    std::string line = text_on(next, 23, 14, 60);
    line.erase(line.find_last_not_of(' ') + 1);
    EXPECT_NE(
        std::find(std::begin(tabulon::praise_messages), std::end(tabulon::praise_messages), line),
        std::end(tabulon::praise_messages))
        << line;
}

}  // namespace
