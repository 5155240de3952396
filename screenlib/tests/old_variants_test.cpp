/*
 * Compares menu_select_no_idle with menu_select and pins down where the two differ. Both get the
 * same parameters and the same keys on a fresh machine, and their results, pages and text cursors
 * have to agree. The differences have tests of their own: the cursor stays off, the idle hook is
 * not called, and the height limit comes from a global. One further test covers the older way of
 * writing message text.
 */
#include "screenlib/old_variants.h"

#include <string>
#include <vector>

#include "pc/keys.h"
#include "screenlib/tests/screen_fixture.h"
#include "tests/support/key_script.h"

using namespace pc::headless;
using screenlib::MenuParams;

namespace {

using test_support::EXT;
using namespace pc::key;

const char* const names[] = {"Alpha",   "Bravo", "Charlie", "Delta", "Echo",
                             "Foxtrot", "Golf",  "Hotel",   "India"};

int hook_calls = 0;
void count_hook() { ++hook_calls; }

class NoIdleMenuTest : public ScreenTest {
protected:
    // The row limit is a global that two tests change, so it is set back to 24 here whether or not
    // the test passed. The base class goes last, as it disconnects the host.
    void TearDown() override {
        screenlib::no_idle_menu_row_limit = 24;
        pc::take_last_words();
        ScreenTest::TearDown();
    }
    void type(const std::vector<int>& keys) { test_support::type_keys(host, keys); }
    static MenuParams menu(int count, int columns, int save) {
        MenuParams p;
        p.row = 3;
        p.col = 5;
        p.normal_attr = 0x07;
        p.highlight_attr = 0x70;
        p.frame_attr = 0x0B;
        p.count = count;
        p.columns = columns;
        p.items = names;
        p.hot_letters = 1;
        p.initial = 2;
        p.title = "Pick";
        p.save = save;
        return p;
    }
};

struct SameCase {
    const char* what;
    int count, columns, save;
    std::vector<int> keys;
};

// Step for step the engine of menu_select: same results, same screen.
TEST_F(NoIdleMenuTest, BehavesAsMenuSelect) {
    // The arrows run from item 2 through 5, 6, 3, 2 and 1, so Enter gives 1 in both engines. The
    // hot letter returns the code of q, because menu() turns hot letters on.
    const SameCase cases[] = {
        {"arrows and Enter",
         7,
         3,
         0,
         {EXT | SCAN_DOWN, EXT | SCAN_RIGHT, EXT | SCAN_UP, EXT | SCAN_LEFT, EXT | SCAN_LEFT,
          ENTER}},
        {"hot letter", 9, 3, 0, {EXT | SCAN_DOWN, 'q'}},
        {"Esc", 4, 1, 0, {EXT | SCAN_DOWN, ESC}},
        {"F1", 4, 1, 0, {EXT | SCAN_F1}},
        {"saved cells come back", 9, 3, 1, {EXT | SCAN_DOWN, ENTER}},
    };
    for (const SameCase& c : cases) {
        SCOPED_TRACE(c.what);
        MenuParams p = menu(c.count, c.columns, c.save);
        int results[2];
        pc::Page pages[2];
        for (int engine = 0; engine < 2; ++engine) {
            pc::reset_machine();
            // The text lies where the box will be drawn, from row 3, column 5. Without saving both
            // engines have to cover it alike; with saving both have to bring it back.
            screenlib::write_text(4, 6, 0x1E, "under the box");
            type(c.keys);
            results[engine] =
                engine == 0 ? screenlib::menu_select(p) : screenlib::menu_select_no_idle(p);
            pages[engine] = pc::machine().pages[0];
            EXPECT_EQ(host.pending(), 0u);
        }
        EXPECT_EQ(results[0], results[1]);
        EXPECT_TRUE(pages[0].cells == pages[1].cells);
        EXPECT_EQ(pages[0].cursor_row, pages[1].cursor_row);
        EXPECT_EQ(pages[0].cursor_col, pages[1].cursor_col);
    }
}

TEST_F(NoIdleMenuTest, ThirteenArgumentsAsTheFields) {
    type({EXT | SCAN_DOWN, ENTER});
    EXPECT_EQ(screenlib::menu_select_no_idle(3, 5, 7, 0x70, 0x0B, 7, 3, names, 0, 2, "Pick", 0, 0),
              5);
    EXPECT_EQ(char_at(3, 5), 201);
    // The first seven names have at most 7 characters, so items stand 8 columns apart: the first
    // at 5 + 2 = 7, the second at 15. Item rows begin at 4, which puts Echo on row 5.
    EXPECT_EQ(attr_at(5, 15), 0x70);  // Echo, the second item of the second row
}

TEST_F(NoIdleMenuTest, TheCursorStaysOff) {
    for (int engine = 0; engine < 2; ++engine) {
        pc::reset_machine();
        EXPECT_TRUE(pc::gfx::cursor_displayed());
        type({ENTER});
        MenuParams p = menu(4, 1, 0);
        if (engine == 0)
            screenlib::menu_select(p);
        else
            screenlib::menu_select_no_idle(p);
        // This is the one difference in the state left behind; both engines still move the text
        // cursor.
        EXPECT_EQ(pc::gfx::cursor_displayed(), engine == 0);
        int row = -1, col = -1;
        cursor(0, &row, &col);
        EXPECT_EQ(row, 0);  // the text position still goes to the top left
        EXPECT_EQ(col, 0);
    }
}

TEST_F(NoIdleMenuTest, TheIdleHookNeverRuns) {
    screenlib::idle_hook = count_hook;
    MenuParams p = menu(4, 1, 0);
    p.idle = 1;
    hook_calls = 0;
    host.idle(3).key(ENTER);
    screenlib::menu_select_no_idle(p);
    EXPECT_EQ(hook_calls, 0);
    // The same script is run through menu_select to prove that the hook and the waits do work, so
    // that the 0 above means something.
    host.idle(3).key(ENTER);
    screenlib::menu_select(p);
    EXPECT_GT(hook_calls, 0);
}

struct HeightCase {
    const char* what;
    int limit;  // no_idle_menu_row_limit: 24 in tabulon, 25 in curvix
    int row;
    bool drawn;
};

TEST_F(NoIdleMenuTest, HeightLimit) {
    // 18 items in 3 columns: 6 item rows, the box is 8 rows high.
    const char* const many[18] = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                  "j", "k", "l", "m", "n", "o", "p", "q", "r"};
    // A box fits while its row plus 6 item rows plus 2 borders does not exceed the limit. Row 17
    // gives 25, which is refused at 24 and drawn at 25; row 18 gives 26 and is refused even then.
    const HeightCase cases[] = {
        {"tabulon: bottom border on row 23", 24, 16, true},
        {"tabulon: bottom border on row 24", 24, 17, false},
        {"curvix: bottom border on row 24", 25, 17, true},
        {"curvix: past the screen", 25, 18, false},
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(c.what);
        pc::reset_machine();
        pc::take_last_words();
        screenlib::no_idle_menu_row_limit = c.limit;
        MenuParams p = menu(18, 3, 0);
        p.items = many;
        p.row = c.row;
        if (c.drawn) {
            type({ENTER});
            EXPECT_EQ(screenlib::menu_select_no_idle(p), 2);
            EXPECT_EQ(char_at(c.row + 7, 5), 200);
        } else {
            EXPECT_EQ(exit_code([&] { screenlib::menu_select_no_idle(p); }), 1);
            EXPECT_EQ(text_at(0, 0, 20), "HELMIX - Error # 002");
        }
    }
}

TEST_F(NoIdleMenuTest, MenuSelectKeepsItsOwnLimit) {
    // The raised limit would let this box through if menu_select read the global; it must go on
    // refusing at 24.
    screenlib::no_idle_menu_row_limit = 25;
    const char* const six[6] = {"a", "b", "c", "d", "e", "f"};
    MenuParams p = menu(6, 1, 0);
    p.items = six;
    // One column of one-character items makes W = 1 * (1 + 1) + 2 = 4, which leaves no room for a
    // title. The title is tested before the height, so Pick would end in error 0 instead of 2.
    p.title = "";
    p.row = 17;  // 17 + 6 + 2 = 25
    EXPECT_EQ(exit_code([&] { screenlib::menu_select(p); }), 1);
    EXPECT_EQ(text_at(0, 0, 20), "HELMIX - Error # 002");
}

TEST_F(NoIdleMenuTest, MessageTextDoesNotClearTheLine) {
    screenlib::text_colour = 0x1E;
    screenlib::write_message_text("A longer message");
    screenlib::write_message_text("Short");
    // Short replaces the first 5 of 16 characters, so the old text shows from its sixth character
    // on.
    EXPECT_EQ(text_at(23, 14, 16), "Shortger message");
    EXPECT_EQ(attr_at(23, 14), 0x1E);
    EXPECT_EQ(char_at(23, 13), ' ');
    // The colour is a global and is set back by hand for the tests that follow.
    screenlib::text_colour = 14;
}

}  // namespace
