// tabulon as a student meets it, in a pseudo-terminal of 80 x 25: the menu,
// a quiz question answered right and one answered wrong, both element
// searches and the end with the score; a configuration too short to use; and
// tabulon started from veltrane's main menu.
#include <gtest/gtest.h>
#include <termios.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "e2e_support.h"
#include "pty_harness.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e;
using namespace std::chrono_literals;

const std::string BIN = E2E_BIN_DIR;
const Rgb cyan = rgb(0x00AAAA);  // the highlight's background in that scheme

// The first elements, which the Beginner level asks about (one more, since a
// question may come from one place past the level's range).
struct Element {
    const char* symbol;
    const char* name;
};
constexpr Element first_elements[] = {
    {"H", "Hydrogen"}, {"He", "Helium"},    {"Li", "Lithium"},  {"Be", "Beryllium"}, {"B", "Boron"},
    {"C", "Carbon"},   {"N", "Nitrogen"},   {"O", "Oxygen"},    {"F", "Fluorine"},   {"Ne", "Neon"},
    {"Na", "Sodium"},  {"Mg", "Magnesium"}, {"Al", "Aluminum"},
};

// The match is exact and case-sensitive. A symbol past the table gives nullptr, so callers must
// assert on the result before building a string from it.
const char* name_of(const std::string& symbol) {
    for (const Element& e : first_elements)
        if (symbol == e.symbol) return e.name;
    return nullptr;
}

std::string lower(std::string s) {
    // The lambda takes unsigned char because tolower is undefined for a negative char, which a
    // byte above 127 can be where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Compared whole with the message line, so each entry must match the screen character for
// character, odd spelling and dots included.
constexpr std::string_view praise[] = {
    "That's Right..try another one.",
    "Correct !....try again.",
    "Great job...here comes another one.",
    "Correct !  Nice going Champ.",
    "Excellent....try this one.",
    "What a brain...keep going.",
    "Correct...ok, how about this one.",
    "Your an Ace.  Right again.",
    "Your doing great.  Keep it up.",
    "Right you are........can you guess this one.",
    "RIGHT !! Good going....Let's do more.",
    "Perfect answer. Your an Ace.",
    "Yea, That's the ticket !",
    "By Joe, you've got another one !",
    "Good answer, good answer",
    "YES !",
};
constexpr std::string_view misses[] = {
    "No......try another one.",
    "That's not right.  Try again.",
    "Nope ... check your periodic table.",
    "Incorrect quess.",
    "Whoops......double check your answer.",
    "No. Look at the Element Box.",
    "Whoops. Ya missed that one.",
    "Sorry, No cigar.",
    "Error ! Incorrect answer.",
    "You quessed wrong.",
    "Wrong.",
    "Nope.  Try another one.",
    "Incorrect.  Use your left brain.",
    "Warning, You missed that one !",
    "Wrongo Bucko",
    "No - you silly wabbit!",
    "I'm afraid you have made an error.",
    "Nope, maybe you get a Chemistry book for reference.",
    "Incorrect.",
};

template <size_t N>
bool one_of(const std::string_view (&texts)[N], const std::string& text) {
    // Whole-string equality, not a search: remains of an earlier, longer message behind the text
    // would make this false.
    return std::find(std::begin(texts), std::end(texts), text) != std::end(texts);
}

// The cells from col on, trimmed at the right.
std::string text_at(const PtyProgram& p, int row, int col, int length) {
    // length counts cells, not bytes, since one cell can hold several bytes of UTF-8. A span that
    // runs past the right edge is cut at the last column.
    std::string text;
    for (int c = col; c < col + length && c < p.cols(); ++c) text += p.cell(row, c).text;
    // On an all-blank span find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased. Callers rely on that empty string to see that no symbol is shown.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// What the message line holds after its "Messages  :" label.
std::string message(const PtyProgram& p) { return text_at(p, 23, 14, 64); }
// The symbol asked in "Name from symbol", inside its label box.
std::string asked_symbol(const PtyProgram& p) { return text_at(p, 12, 18, 3); }
// Where the element box's lines start.
constexpr int box_col = 50;
// Looks for the box's title anywhere on the screen as last pumped. It does not read new output
// itself, so a change is seen only from inside wait_until or after another wait.
bool element_box_shown(const PtyProgram& p) {
    return p.screen_text().find("> Element Box <") != std::string::npos;
}

// The main menu's items stand one a row from row 9.
constexpr int menu_row(int item) { return 8 + item; }
constexpr int menu_col = 31;

class Tabulon : public ConfiguredDir {
protected:
    Options options(const std::string& program = "tabulon") const {
        Options o = in_dir(BIN + "/" + program);
        o.env = {"COLORTERM=truecolor"};
        return o;
    }
    static bool highlighted(PtyProgram& p, int row, int col) {
        return p.wait_until([&] { return p.cell(row, col).bg == cyan; }, 2000ms);
    }
    // From the highlighted item to another one, then Enter.
    static void choose(PtyProgram& p, int from, int to) {
        for (int i = from; i < to; ++i) p.press(Key::Down);
        ASSERT_TRUE(highlighted(p, menu_row(to), menu_col)) << "item " << to << "\n"
                                                            << p.screen_dump();
        p.press(Key::Enter);
    }
    static void expect_terminal_restored(PtyProgram& p) {
        EXPECT_FALSE(p.alt_screen());
        EXPECT_TRUE(p.dec_mode(25)) << "cursor shown";
        EXPECT_EQ(p.tty_modes().c_lflag & (ICANON | ECHO), tcflag_t(ICANON | ECHO));
    }
};

TEST_F(Tabulon, QuizSearchesAndTheScoreAtTheEnd) {
    PtyProgram p(options());
    // The row checks that follow read the screen once without waiting, so this wait has to come
    // first.
    ASSERT_TRUE(p.wait_for_text("Quit")) << p.screen_dump();
    EXPECT_NE(p.row_text(1).find("Tabulon - Version 3.4 -"), std::string::npos);
    EXPECT_NE(p.row_text(4).find("Difficultly Level :Beginner"), std::string::npos);
    EXPECT_NE(p.row_text(4).find("Sound is on"), std::string::npos);
    EXPECT_NE(p.row_text(8).find("►Select◄"), std::string::npos) << p.screen_dump();
    EXPECT_EQ(text_at(p, menu_row(6), 31, 17), "Num Info search");
    // The label fills columns 3 to 13, which is why message() reads from column 14.
    EXPECT_EQ(text_at(p, 23, 3, 11), "Messages  :");
    ASSERT_TRUE(highlighted(p, menu_row(1), menu_col)) << p.screen_dump();

    // Name from symbol: a right answer in any case, then a wrong one.
    p.press(Key::Enter);
    ASSERT_TRUE(p.wait_for_text("Press 'Enter' to Exit")) << p.screen_dump();
    ASSERT_TRUE(p.wait_for_text("NAME  :")) << p.screen_dump();
    std::string first = asked_symbol(p);
    const char* first_name = name_of(first);
    ASSERT_NE(first_name, nullptr) << "asked '" << first << "'\n" << p.screen_dump();
    EXPECT_NE(first, "H") << "the first question of a run is never Hydrogen";
    p.type(lower(first_name) + "\r");
    // The praise stays on the message line while the next question comes.
    ASSERT_TRUE(p.wait_until([&] {
        std::string next = asked_symbol(p);
        // All three must hold at one moment: the label box may be blank between questions or still
        // show the old symbol, and the praise has to be there together with the new one.
        return !next.empty() && next != first && one_of(praise, message(p));
    })) << p.screen_dump();
    EXPECT_FALSE(element_box_shown(p));

    std::string second = asked_symbol(p);
    const char* second_name = name_of(second);
    ASSERT_NE(second_name, nullptr) << "asked '" << second << "'\n" << p.screen_dump();
    // Xenon is element 54, far outside first_elements, so it is wrong for every symbol that
    // name_of accepts.
    p.type("Xenon\r");
    ASSERT_TRUE(p.wait_until([&] { return element_box_shown(p); })) << p.screen_dump();
    EXPECT_TRUE(one_of(misses, message(p))) << p.screen_dump();
    // The box shows the element that was asked, not the Xenon that was typed. The label takes 10
    // of the 25 cells, leaving 15 for names of at most 9 letters.
    EXPECT_EQ(text_at(p, 7, box_col, 25), "Name    : " + std::string(second_name))
        << p.screen_dump();
    EXPECT_EQ(text_at(p, 8, box_col, 25), "Symbol  : " + second);
    p.press(Key::Enter);  // the box waits for a key
    // Waiting for a symbol as well as for the box to go makes sure the next Enter answers a
    // question instead of closing the box.
    ASSERT_TRUE(p.wait_until([&] { return !element_box_shown(p) && !asked_symbol(p).empty(); }))
        << p.screen_dump();
    p.press(Key::Enter);  // an empty answer leaves
    // The empty answer is not counted: two tries, one miss, so (2 - 1) / 2 gives the 50.0% below.
    ASSERT_TRUE(p.wait_for_text("Game Tries  : 2")) << p.screen_dump();
    EXPECT_NE(p.row_text(11).find("Total Tries  : 2"), std::string::npos);
    EXPECT_NE(p.row_text(13).find("Total Misses : 1"), std::string::npos);
    EXPECT_NE(p.row_text(13).find("Game Misses : 1"), std::string::npos);
    EXPECT_NE(p.row_text(15).find("Percentile 50.0%"), std::string::npos) << p.screen_dump();

    // By name: a whole name in any case is found, a symbol is not.
    ASSERT_NO_FATAL_FAILURE(choose(p, 1, 5));
    ASSERT_TRUE(p.wait_for_text("SEARCH FOR DATA BY NAME")) << p.screen_dump();
    p.type("helium\r");
    ASSERT_TRUE(p.wait_until([&] { return element_box_shown(p); })) << p.screen_dump();
    EXPECT_EQ(message(p), "Found it - Press any key to continue.");
    EXPECT_EQ(text_at(p, 7, box_col, 25), "Name    : Helium") << p.screen_dump();
    p.type(" ");
    ASSERT_TRUE(p.wait_until([&] { return !element_box_shown(p); })) << p.screen_dump();
    // After a hit the search asks for another name, unlike the number search below, which goes
    // back to the menu.
    ASSERT_TRUE(p.wait_for_text("SEARCH FOR DATA BY NAME")) << p.screen_dump();
    // He is both the symbol of helium and the start of its name, so this shows that neither is
    // enough for a match.
    p.type("He\r");
    ASSERT_TRUE(p.wait_for_text("Can't find your element...check spelling.")) << p.screen_dump();
    EXPECT_FALSE(element_box_shown(p));
    p.press(Key::Enter);  // an empty name leaves
    ASSERT_TRUE(p.wait_for_text("►Select◄")) << p.screen_dump();

    // By number: one past the table is asked again.
    ASSERT_NO_FATAL_FAILURE(choose(p, 5, 6));
    ASSERT_TRUE(p.wait_for_text("SEARCH FOR DATA BY NUMBER")) << p.screen_dump();
    p.type("107\r");
    // Sent without waiting for the second prompt; the pty keeps the bytes until the program reads
    // them. Oxygen in the box then shows that 8 was taken as a fresh number.
    p.type("8\r");
    ASSERT_TRUE(p.wait_until([&] { return element_box_shown(p); })) << p.screen_dump();
    EXPECT_EQ(text_at(p, 7, box_col, 25), "Name    : Oxygen") << p.screen_dump();
    EXPECT_EQ(text_at(p, 10, box_col, 25), "Number  : 8");
    EXPECT_EQ(message(p), "Press any key");
    p.type(" ");
    ASSERT_TRUE(p.wait_for_text("►Select◄")) << p.screen_dump();
    EXPECT_FALSE(element_box_shown(p));

    // Esc ends it like Quit, through the game's score.
    p.press(Key::Escape);
    // One right answer in two tries; the searches in between have changed neither the score nor
    // the counts.
    ASSERT_TRUE(p.wait_for_text("SCORE : 1")) << p.screen_dump();
    EXPECT_NE(p.row_text(9).find("Total Tries  : 2"), std::string::npos) << p.screen_dump();
    EXPECT_NE(p.row_text(11).find("Total Misses : 1"), std::string::npos);
    EXPECT_NE(p.row_text(14).find("Percentile 50.0%"), std::string::npos);
    EXPECT_EQ(message(p), "Thanks for using TABULON !");
    p.type(" ");
    auto status = p.wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->shell_code(), 0);
    expect_terminal_restored(p);
    // The capitals set this apart from the message line's "Thanks", and the alternate screen has
    // been left by now, so the text stands on the normal screen.
    EXPECT_NE(p.screen_text().find("THANKS for using TABULON !"), std::string::npos)
        << p.screen_dump();
}

TEST_F(Tabulon, ShortConfigurationIsReportedAfterTheEnd) {
    // Opening the stream truncates the file from SetUp. Three of seven values remain, hence the 4
    // reported missing.
    std::ofstream(dir.path / "kestrel.cfg") << "1 14 48\n";
    PtyProgram p(options());
    // No key is sent: the program has to end by itself, and with code 0 in spite of the bad file.
    auto status = p.wait_exit();
    ASSERT_TRUE(status.has_value()) << p.screen_dump();
    EXPECT_EQ(status->shell_code(), 0);
    expect_terminal_restored(p);
    std::string screen = without_echoed_answers(p.screen_text());
    EXPECT_NE(screen.find("4 variable(s) missing !"), std::string::npos) << p.screen_dump();
    EXPECT_NE(screen.find("Invalid kestrel - Delete it and rerun tabulon.exe"), std::string::npos)
        << p.screen_dump();
    EXPECT_EQ(slurp(dir.path / "kestrel.cfg"), "1 14 48\n") << "left as it was";
}

TEST_F(Tabulon, StartedFromVeltranesMainMenuAndBack) {
    PtyProgram p(options("veltrane"));
    for (int tries = 0; tries < 5 && !p.wait_for_text("MAIN MENU", 1500ms); ++tries)
        p.press(Key::Enter);  // a start-up notice that waits for a key
    ASSERT_TRUE(p.wait_for_text("MAIN MENU")) << p.screen_dump();
    // Item 14 stands in the middle column, four rows below item 1.
    for (int i = 0; i < 4; ++i) p.press(Key::Down);
    p.press(Key::Right);
    ASSERT_TRUE(highlighted(p, 12, 28)) << p.screen_dump();
    EXPECT_EQ(text_at(p, 12, 28, 20), "Tabulon");
    p.press(Key::Enter);

    ASSERT_TRUE(p.wait_for_text("Tabulon - Version 3.4 -")) << p.screen_dump();
    ASSERT_TRUE(p.wait_for_text("Quit")) << p.screen_dump();
    p.press(Key::Escape);
    ASSERT_TRUE(p.wait_for_text("No quiz data available for display.")) << p.screen_dump();
    p.type(" ");

    ASSERT_TRUE(p.wait_for_text("MAIN MENU")) << p.screen_dump();
    ASSERT_TRUE(p.wait_for_text("Rotational Effects")) << p.screen_dump();
    EXPECT_NE(p.row_text(1).find("Veltrane V3.72"), std::string::npos) << p.screen_dump();
    // The lower rows of the frame may come in a later read than the menu's.
    EXPECT_TRUE(p.wait_for_text("Current Directory")) << p.screen_dump();
    EXPECT_TRUE(highlighted(p, 12, 28)) << "the menu stays on Tabulon\n" << p.screen_dump();
    EXPECT_TRUE(p.alt_screen());
    EXPECT_EQ(p.tty_modes().c_lflag & (ICANON | ECHO), tcflag_t{0}) << "raw again";
    EXPECT_TRUE(p.running());

    quit(p);
}

}  // namespace
