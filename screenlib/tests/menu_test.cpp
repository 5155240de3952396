/*
 * Drives menu_select through a headless host: a test queues keys, mouse events or idle waits,
 * calls the menu, then checks the number it returns and the character cells it leaves on the page.
 * Scripted input has to be queued before the call, because the menu reads it from the host while
 * it runs. Tests with a table of cases share one host, so they reset the machine before each case
 * and must use up their whole script. The click and idle tests also act from inside the menu,
 * through an idle hook that shares globals with them.
 */
#include <string>
#include <vector>

#include "pc/keys.h"
#include "screenlib/tests/screen_fixture.h"
#include "tests/support/key_script.h"

using namespace pc::headless;
using screenlib::MenuParams;

namespace {

const char* const names[] = {
    "Alpha",  "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel",  "India",
    "Juliet", "Kilo",  "Lima",    "Mike",  "Nov",  "Oscar",   "Papa", "Quebec", "Romeo",
};

// The main menu's shape: 18 items, the longest 23 characters.
const char* const main_items[] = {
    "Physics - Level 1",  "Physics - Level 2",
    "Chemistry",          "Electrostatics/Dynamics",
    "Relativity",         "Optics",
    "Quantum Physics",    "Math Functions",
    "Conversion Utility", "Electronics",
    "Element Quiz",       "Formula Pages",
    "JFET Grapher",       "Screen Saver",
    "Register File",      "Colours",
    "DOS Shell",          "Quit",
};

// Key scripts: plain bytes, or scan codes of extended keys.
using test_support::EXT;
using namespace pc::key;

class MenuTest : public ScreenTest {
protected:
    void type(const std::vector<int>& keys) { test_support::type_keys(host, keys); }
    // The box starts at row 2, column 2, so the first item is at row 3, column 4. Fields not set
    // here keep their MenuParams defaults; a test that needs hot letters, a title, saving, idle
    // calls or another page sets them on the result. names has 18 entries, so count may not exceed
    // 18.
    static MenuParams menu(int count, int columns, int initial = 1) {
        MenuParams p;
        p.row = 2;
        p.col = 2;
        p.normal_attr = 0x07;
        p.highlight_attr = 0x70;
        p.frame_attr = 0x0B;
        p.count = count;
        p.columns = columns;
        p.items = names;
        p.initial = initial;
        return p;
    }
};

// Items count from 1 and run along the rows. With 7 items in 3 columns the rows are 1 2 3, 4 5 6
// and 7 alone, so the two cells after 7 are empty.
struct NavCase {
    const char* what;
    int count, columns, initial;
    std::vector<int> keys;  // Enter follows
    int expected;
};

TEST_F(MenuTest, ArrowsMoveAndWrap) {
    // In the walk over 18 items, Down twice leads from 1 to 4 and 7, Right three times to 8, 9 and
    // back to 7, and Up to 4. Plain P, M, K and H have the same codes as the arrows' scan codes,
    // so P, M, K, M, H from item 1 visit 4, 5, 4, 5 and 2.
    const NavCase cases[] = {
        {"7/3 up from the top row lands above the short last row", 7, 3, 3, {EXT | SCAN_UP}, 6},
        {"7/3 up from item 1 lands on the short last row", 7, 3, 1, {EXT | SCAN_UP}, 7},
        {"7/3 up from item 2 skips the empty cell", 7, 3, 2, {EXT | SCAN_UP}, 5},
        {"7/3 down from the last row wraps to the top", 7, 3, 7, {EXT | SCAN_DOWN}, 1},
        {"7/3 down onto the short last row", 7, 3, 4, {EXT | SCAN_DOWN}, 7},
        {"7/3 down past an empty cell wraps", 7, 3, 5, {EXT | SCAN_DOWN}, 2},
        {"7/3 right at the end of the short row stays", 7, 3, 7, {EXT | SCAN_RIGHT}, 7},
        {"7/3 left in the short row stays", 7, 3, 7, {EXT | SCAN_LEFT}, 7},
        {"7/3 right from the last column wraps", 7, 3, 3, {EXT | SCAN_RIGHT}, 1},
        {"7/3 left from the first column wraps", 7, 3, 4, {EXT | SCAN_LEFT}, 6},
        {"6/3 up from item 2", 6, 3, 2, {EXT | SCAN_UP}, 5},
        {"6/3 right from item 6 wraps", 6, 3, 6, {EXT | SCAN_RIGHT}, 4},
        {"6/3 left from item 4 wraps", 6, 3, 4, {EXT | SCAN_LEFT}, 6},
        {"6/3 down from item 5 wraps", 6, 3, 5, {EXT | SCAN_DOWN}, 2},
        {"18/3 up from item 1", 18, 3, 1, {EXT | SCAN_UP}, 16},
        {"18/3 down from item 17", 18, 3, 17, {EXT | SCAN_DOWN}, 2},
        {"18/3 a walk",
         18,
         3,
         1,
         {EXT | SCAN_DOWN, EXT | SCAN_DOWN, EXT | SCAN_RIGHT, EXT | SCAN_RIGHT, EXT | SCAN_RIGHT,
          EXT | SCAN_UP},
         4},
        {"one column: up wraps", 4, 1, 1, {EXT | SCAN_UP}, 4},
        {"one column: down wraps", 4, 1, 4, {EXT | SCAN_DOWN}, 1},
        {"one column: left and right do nothing", 4, 1, 2, {EXT | SCAN_RIGHT, EXT | SCAN_LEFT}, 2},
        {"one short row: up and down stay", 2, 3, 2, {EXT | SCAN_UP, EXT | SCAN_DOWN}, 2},
        {"one short row: right at its end stays", 2, 3, 2, {EXT | SCAN_RIGHT}, 2},
        {"one short row: left from item 1 stays", 2, 3, 1, {EXT | SCAN_LEFT}, 1},
        {"plain P, M, K, H act as arrows", 7, 3, 1, {'P', 'M', 'K', 'M', 'H'}, 2},
        {"initial 0 means item 1", 7, 3, 0, {}, 1},
        {"initial -2 means item 1", 7, 3, -2, {}, 1},
        {"initial 3 is the third item of the top row", 7, 3, 3, {EXT | SCAN_DOWN}, 6},
        {"an initial past the last item takes the last", 7, 3, 9, {}, 7},
    };
    for (const NavCase& c : cases) {
        SCOPED_TRACE(c.what);
        pc::reset_machine();
        type(c.keys);
        type({ENTER});
        EXPECT_EQ(screenlib::menu_select(menu(c.count, c.columns, c.initial)), c.expected);
        // A menu that left before Enter would leave keys behind for the next case.
        EXPECT_EQ(host.pending(), 0u);
    }
}

struct KeyCase {
    const char* what;
    int hot_letters;
    std::vector<int> keys;
    int expected;
};

TEST_F(MenuTest, KeysThatLeave) {
    // The menu starts on item 2, so a result of 2 means the key chose the current item, as x and 7
    // do while hot letters are off. H remains Up even with hot letters on: from item 2 it wraps to
    // the bottom row, finds the cell under 5 empty and stops on 5.
    const KeyCase cases[] = {
        {"hot letter x", 1, {'x'}, 120},
        {"hot digit 7", 1, {'7'}, 55},
        {"hot capital A", 1, {'A'}, 65},
        {"x with hot letters off", 0, {'x'}, 2},
        {"7 with hot letters off", 0, {'7'}, 2},
        {"hot letters 2 count as off", 2, {'x'}, 2},
        {"hot letters -1 count as off", -1, {'x'}, 2},
        {"Space chooses", 1, {' '}, 2},
        {"Tab chooses", 1, {TAB}, 2},
        {"F2 chooses", 0, {EXT | SCAN_F2}, 2},
        {"h is no arrow", 0, {'h'}, 2},
        {"h as a hot letter", 1, {'h'}, 104},
        {"Home acts as G", 1, {EXT | SCAN_HOME}, 'G'},
        {"H stays an arrow with hot letters on", 1, {'H', ENTER}, 5},
        {"Esc", 1, {ESC}, screenlib::MENU_ESC},
        {"F1", 1, {EXT | SCAN_F1}, screenlib::MENU_HELP},
        {"plain ; is F1", 1, {';'}, screenlib::MENU_HELP},
        {"Enter", 1, {ENTER}, 2},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        pc::reset_machine();
        // No Enter is added here. A key that failed to end the menu would run the script dry, and
        // the host throws when that happens.
        type(c.keys);
        MenuParams p = menu(7, 3, 2);
        p.hot_letters = c.hot_letters;
        EXPECT_EQ(screenlib::menu_select(p), c.expected);
    }
}

TEST_F(MenuTest, MainMenuGeometry) {
    // Down from item 1 in three columns leads to item 4, which is why k == 3 has the highlight
    // colour below.
    host.extended(SCAN_DOWN).key(ENTER);
    int result = screenlib::menu_select(7, 2, 0x0E, 0x30, 0x03, 18, 3, main_items, 0, 1,
                                        "MAIN MENU", 0, 0, 0);
    EXPECT_EQ(result, 4);

    // W = 74, R = 6: rows 7-14, columns 2-77.
    EXPECT_EQ(char_at(7, 2), 201);
    // W takes the longest item plus one for each column, and 2 more: 3 * (23 + 1) + 2 = 74. The
    // right border is then at 2 + 74 + 1 = 77 and the bottom one at 7 + 6 + 1 = 14. Items repeat
    // every 24 columns, from column 4.
    EXPECT_EQ(char_at(7, 77), 187);
    EXPECT_EQ(char_at(14, 2), 200);
    EXPECT_EQ(char_at(14, 77), 188);
    EXPECT_EQ(char_at(11, 2), 186);
    EXPECT_EQ(char_at(11, 77), 186);
    EXPECT_EQ(attr_at(14, 40), 0x03);
    EXPECT_EQ(char_at(15, 2), ' ');
    EXPECT_EQ(char_at(7, 78), ' ');

    // The title between its marks: A = (74 - 9) / 2 = 32.
    EXPECT_EQ(char_at(7, 34), 16);
    EXPECT_EQ(text_at(7, 35, 9), "MAIN MENU");
    EXPECT_EQ(char_at(7, 44), 17);
    EXPECT_EQ(attr_at(7, 34), 0x03);
    EXPECT_EQ(attr_at(7, 44), 0x03);

    const int item_cols[] = {4, 28, 52};
    for (int k = 0; k < 18; ++k) {
        int row = 8 + k / 3, col = item_cols[k % 3];
        std::string text = main_items[k];
        EXPECT_EQ(text_at(row, col, static_cast<int>(text.size())), text) << k;
        EXPECT_EQ(attr_at(row, col), k == 3 ? 0x30 : 0x0E) << k;
    }
}

TEST_F(MenuTest, LeavesCursorOnAtTopLeftOnTheMenuPage) {
    host.key(ENTER);
    MenuParams p = menu(3, 1);
    // The test makes no page call of its own, so the menu itself has to make page 2 active and
    // visible, and must leave page 0 blank.
    p.page = 2;
    screenlib::menu_select(p);
    EXPECT_TRUE(pc::gfx::cursor_displayed());
    EXPECT_EQ(pc::gfx::active_page(), 2);
    EXPECT_EQ(pc::gfx::visible_page(), 2);
    int row = 0, col = 0;
    pc::video::get_cursor(2, &row, &col);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
    EXPECT_EQ(char_at(2, 2, 2), 201);
    EXPECT_EQ(char_at(2, 2, 0), ' ');
}

TEST_F(MenuTest, NothingToChooseLeavesAtOnce) {
    EXPECT_EQ(screenlib::menu_select(menu(0, 3)), screenlib::MENU_ESC);
    EXPECT_EQ(screenlib::menu_select(menu(4, 0)), screenlib::MENU_ESC);
    // No key is queued in this test. The unchanged count and the blank corner show that the menu
    // neither waited nor drew its box.
    EXPECT_EQ(host.waits(), 0);
    EXPECT_EQ(char_at(2, 2), ' ');
}

// The error is the last digit of the message the program ends with: 0 for the title, 1 for the
// width, 2 for the height.
struct ErrorCase {
    const char* what;
    int row, col, columns;
    int item_len, title_len;
    int error;  // -1: fits
};

// The cases fix both the limits and the order of the tests: width, title, height. At column 5 the
// width comes to 5 + 74 + 1 = 80 and passes, at column 6 to 81 and fails. From row 16 the bottom
// border is on 16 + 6 + 1 = 23; from row 17 it would be on 24, which is refused.
TEST_F(MenuTest, LayoutErrors) {
    // One column of 10-character items: W = 13, so a 9-character title fits.
    // Three columns of 23: R = 6 for 18 items.
    const ErrorCase cases[] = {
        {"title of W - 3", 2, 2, 1, 10, 10, 0},
        {"title of W - 4", 2, 2, 1, 10, 9, -1},
        {"columns to column 80", 2, 5, 3, 23, 0, -1},
        {"columns past column 80", 2, 6, 3, 23, 0, 1},
        {"bottom border on row 23", 16, 2, 3, 23, 0, -1},
        {"bottom border on row 24", 17, 2, 3, 23, 0, 2},
        {"width is tested before the title", 2, 6, 3, 23, 76, 1},
        {"title is tested before the height", 17, 2, 1, 10, 10, 0},
        {"width is tested before the height", 17, 6, 3, 23, 0, 1},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        pc::reset_machine();
        std::vector<std::string> texts(18, std::string(c.item_len, 'i'));
        // These pointers lead into the strings of texts, so texts may not grow or go away before
        // the menu call. The loop must take each string by reference, since a pointer into a loop
        // copy would dangle.
        std::vector<const char*> items;
        for (const std::string& t : texts) items.push_back(t.c_str());
        std::string title(c.title_len, 't');
        // Both shapes make 6 item rows, 18 / 3 and 6 / 1, so the height limit falls on the same
        // row.
        int count = c.columns == 3 ? 18 : 6;
        if (c.error < 0) {
            host.key(ENTER);
            EXPECT_EQ(screenlib::menu_select(c.row, c.col, 7, 0x70, 7, count, c.columns,
                                             items.data(), 0, 1, title.c_str(), 0, 0, 0),
                      1);
            if (c.row == 16) {
                EXPECT_EQ(char_at(23, 2), 200);
            }
            continue;
        }
        // The host has already waited in the cases that fit, so the count is compared with its
        // value here and not with 0.
        int waits = host.waits();
        EXPECT_EQ(exit_code([&] {
                      screenlib::menu_select(c.row, c.col, 7, 0x70, 7, count, c.columns,
                                             items.data(), 0, 1, title.c_str(), 0, 0, 0);
                  }),
                  1);
        std::string shown = "HELMIX - Error # 00" + std::to_string(c.error);
        EXPECT_EQ(text_at(0, 0, static_cast<int>(shown.size())), shown);
        EXPECT_EQ(host.waits(), waits);  // it never waited for input
        pc::take_last_words();
    }
}

TEST_F(MenuTest, SaveRestoresTheCellsUnderTheBox) {
    pc::Page& page = pc::machine().pages[0];
    // The character repeats after 90 cells and the attribute after 251, so the pair repeats only
    // after 90 * 251 = 22590 cells. No two cells of the page are alike, and a restore that is off
    // by a row or a column shows.
    for (int i = 0; i < pc::ROWS * pc::COLS; ++i)
        page.cells[i] = pc::Cell{static_cast<uint8_t>(33 + i % 90), static_cast<uint8_t>(i % 251)};
    const auto before = page.cells;
    host.extended(SCAN_DOWN).extended(SCAN_RIGHT).key(ENTER);
    MenuParams p = menu(7, 3);
    p.title = "Pick";
    p.save = 1;
    EXPECT_EQ(screenlib::menu_select(p), 5);
    EXPECT_TRUE(page.cells == before);
}

TEST_F(MenuTest, WithoutSaveTheBoxStays) {
    host.key(ESC);
    EXPECT_EQ(screenlib::menu_select(menu(7, 3, 4)), screenlib::MENU_ESC);
    EXPECT_EQ(char_at(2, 2), 201);
    EXPECT_EQ(text_at(4, 4, 5), "Delta");
    EXPECT_EQ(attr_at(4, 4), 0x70);
    EXPECT_EQ(attr_at(3, 4), 0x07);
}

struct MouseCase {
    const char* what;
    std::vector<std::pair<int, int>> moves;  // Enter follows
    int expected;                            // from item 1 of 7 in 3 columns
};

// The menu sums the motion and acts as an arrow once a sum goes past 40 across or 20 down. When
// both are past, Left beats Down, while Down and Up beat Right. Down keeps a sideways sum of 30
// but clears one of 50.
TEST_F(MenuTest, MouseMotionActsAsArrows) {
    // In the first case 25 down gives item 4, then 30 + 11 = 41 gives Right to item 5. In the last
    // one 30 + 32767 = 32797 does not fit in 16 bits and becomes -32739, which is Left and wraps
    // from item 1 to 3.
    const MouseCase cases[] = {
        {"right and down in one pass give Down; H keeps its 30", {{30, 25}, {11, 0}}, 5},
        {"past both thresholds gives Down and resets both sums", {{50, 25}, {39, 0}, {0, 20}}, 4},
        {"left and down give Left", {{-50, 25}}, 3},
        {"right and up give Up", {{50, -25}}, 7},
        {"exactly 40 and 20 are not enough", {{40, 20}, {-80, -40}}, 1},
        {"small moves add up", {{-20, 0}, {-21, 0}}, 3},
        {"the sums are 16-bit", {{30, 0}, {32767, 0}}, 3},
    };
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(c.what);
        pc::reset_machine();
        use_mouse();
        // The idle wait keeps each reading of the motion apart from the next input.
        for (auto [dx, dy] : c.moves) host.move(dx, dy).idle();
        host.key(ENTER);
        EXPECT_EQ(screenlib::menu_select(menu(7, 3)), c.expected);
    }
}

TEST_F(MenuTest, MouseButtons) {
    use_mouse();
    host.click(0);
    EXPECT_EQ(screenlib::menu_select(menu(7, 3, 2)), 2);

    host.both_buttons();
    EXPECT_EQ(screenlib::menu_select(menu(7, 3, 2)), screenlib::MENU_ESC);

    // A right click waits for the next left click, which then means Esc.
    host.click(1).extended(SCAN_DOWN).click(0);
    EXPECT_EQ(screenlib::menu_select(menu(7, 3, 2)), screenlib::MENU_ESC);

    // Left clicks made before the menu opened are dropped; right ones are not.
    pc::machine().mouse.presses[0] = 1;
    host.extended(SCAN_DOWN).key(ENTER);
    EXPECT_EQ(screenlib::menu_select(menu(7, 3)), 4);
    // A right press that is already waiting counts like a right click made inside the menu, so the
    // left click after it means Esc and not item 1.
    pc::machine().mouse.presses[1] = 1;
    host.click(0);
    EXPECT_EQ(screenlib::menu_select(menu(7, 3)), screenlib::MENU_ESC);
}

// Puts the given key bytes and a left click in front of the menu's next poll,
// so both fall in one pass.
std::vector<uint8_t> same_pass_keys;
// It runs inside the menu as the idle hook. Clearing the bytes makes it act once: later passes
// find none and add no second click.
void press_with_click() {
    for (uint8_t b : same_pass_keys) pc::keyboard::push(b);
    if (!same_pass_keys.empty()) pc::mouse::add_press(0);
    same_pass_keys.clear();
}

TEST_F(MenuTest, ClickInTheSamePassAsAKeyDecides) {
    use_mouse();
    screenlib::idle_hook = press_with_click;
    MenuParams p = menu(7, 3, 2);
    // Without the click x would return 120 as a hot letter, and the extended Down would move from
    // item 2 to 5. The click wins both times with item 2, and the key must still leave the queue.
    p.hot_letters = 1;
    p.idle = 1;

    same_pass_keys = {'x'};
    EXPECT_EQ(screenlib::menu_select(p), 2);
    EXPECT_TRUE(pc::machine().keys.empty());

    // An extended key goes whole: its scan code is not left for the next reader.
    same_pass_keys = {0, 80};
    EXPECT_EQ(screenlib::menu_select(p), 2);
    EXPECT_TRUE(pc::machine().keys.empty());
}

int idle_calls = 0;
bool cursor_seen_on = false;
// The cursor flag is sticky: one call that finds the cursor on fails the test, whatever later
// calls see.
void count_idle() {
    ++idle_calls;
    cursor_seen_on = cursor_seen_on || pc::gfx::cursor_displayed();
}

TEST_F(MenuTest, IdleHookRunsOnEveryPassOnlyWhenAsked) {
    screenlib::idle_hook = count_idle;
    for (int idle : {1, 0, 2}) {
        for (bool mouse : {false, true}) {
            SCOPED_TRACE("idle " + std::to_string(idle) + (mouse ? " with mouse" : ""));
            pc::reset_machine();
            host.set_mouse(mouse);
            screenlib::mouse_present = mouse ? 1 : 0;
            idle_calls = 0;
            cursor_seen_on = false;
            int waits_before = host.waits();
            host.idle(3).extended(SCAN_DOWN).idle(2).key(ENTER);
            MenuParams p = menu(7, 3);
            p.idle = idle;
            EXPECT_EQ(screenlib::menu_select(p), 4);
            // Each pass waits on the host once when no key is queued.
            EXPECT_EQ(idle_calls, idle == 1 ? host.waits() - waits_before : 0);
            EXPECT_FALSE(cursor_seen_on);
        }
    }
    // With idle on but no hook set the menu must still run, so the null pointer may not be called.
    screenlib::idle_hook = nullptr;
    host.key(ENTER);
    MenuParams p = menu(7, 3);
    p.idle = 1;
    EXPECT_EQ(screenlib::menu_select(p), 1);
}

}  // namespace
