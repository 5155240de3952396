/*
 * Drives the colour menu, its colour lists and the monitor picker with scripted keys, then checks
 * the stored colours, the return values and the cells of a simulated screen. Keys are queued
 * before a dialog is called, and the dialog takes them as it asks for input. A script that leaves
 * the menu lets the call finish; one that stops short makes it throw ScriptExhausted, with the
 * open menu still on the screen to be read. The screenlib colours are global variables, so the
 * fixture sets and restores them around the tests.
 */
#include "screenlib/colour_dialogs.h"

#include <string>
#include <vector>

#include "pc/keys.h"
#include "screenlib/tests/screen_fixture.h"
#include "tests/support/key_script.h"

using namespace pc::headless;
using screenlib::MenuEngine;

namespace {

using test_support::EXT;
using namespace pc::key;

class ColourDialogTest : public ScreenTest {
protected:
    // The cases expect to start from text 14, highlight 112 and box 3. With the highlight at 112
    // instead of 48, the Rev Cyan case, which stores 48, shows a real change.
    void SetUp() override {
        ScreenTest::SetUp();
        screenlib::highlight_colour = 112;
    }
    // The colours outlive the test object, so one picked here would otherwise leak into later
    // tests of the same program.
    void TearDown() override {
        screenlib::text_colour = 14;
        screenlib::highlight_colour = 48;
        screenlib::box_colour = 3;
        ScreenTest::TearDown();
    }
    void type(const std::vector<int>& keys) { test_support::type_keys(host, keys); }
};

TEST(ColourNames, NamesAndTheirAttributes) {
    struct Entry {
        const char* name;
        int attr;
    };
    // Plain colours 1-7, bright ones 8-15, and the colour behind black text
    // (its number times 16).  Cyan is colour 3 and blue 1, bright or not.
    const Entry list[] = {
        {"Blue", 1},           {"Green", 2},         {"Cyan", 3},        {"Red", 4},
        {"Violet", 5},         {"Yellow", 6},        {"White", 7},       {"Bright Cyan", 11},
        {"Bright Green", 10},  {"Bright Blue", 9},   {"Bright Red", 12}, {"Bright Violet", 13},
        {"Bright Yellow", 14}, {"Bright White", 15}, {"Rev Blue", 16},   {"Rev Green", 32},
        {"Rev Cyan", 48},      {"Rev Red", 64},      {"Rev Violet", 80}, {"Rev Yellow", 96},
        {"Rev White", 112},
    };
    ASSERT_EQ(std::size(list), static_cast<size_t>(screenlib::COLOUR_NAME_COUNT));
    for (int k = 0; k < screenlib::COLOUR_NAME_COUNT; ++k) {
        EXPECT_EQ(std::string(screenlib::colour_names[k]), list[k].name) << k;
        // List positions count from 1, hence k + 1. Positions 8 to 10 run against the attribute
        // order (11, 10, 9), so an attribute cannot be had by adding a constant to the position.
        EXPECT_EQ(screenlib::colour_attribute(k + 1), list[k].attr) << list[k].name;
    }
    // Numbers outside 1 to 21 come back unchanged, among them the -2 that F1 leaves in a colour
    // variable.
    for (int passes : {0, -2, 22, -1}) EXPECT_EQ(screenlib::colour_attribute(passes), passes);
}

struct ChoiceCase {
    const char* what;
    std::vector<int> keys;  // the whole dialog, ending with Esc or item 4
    // The expected return value: true once a list was opened or F1 was pressed in the menu, even
    // if the colours end as they began.
    bool changed;
    int text, highlight, box;
};

TEST_F(ColourDialogTest, Choices) {
    // Names fill a list row by row, three to a row, so Down adds 3 to the position and Right adds
    // 1: for Rev Cyan five Downs lead from 1 to 16, and Right to 17. A call remembers the last
    // position. In the case that opens the list twice, the first visit picks Red (4), the second
    // starts there, and Down leads to White (7). Position 18 does not exist in the 14-name text
    // list, which therefore opens on 1.
    const ChoiceCase cases[] = {
        {"Rev Cyan (17) for the selected item",
         {EXT | SCAN_DOWN, ENTER, EXT | SCAN_DOWN, EXT | SCAN_DOWN, EXT | SCAN_DOWN,
          EXT | SCAN_DOWN, EXT | SCAN_DOWN, EXT | SCAN_RIGHT, ENTER, ESC},
         true,
         14,
         48,
         3},
        {"Bright White (14) for the text",
         {ENTER, EXT | SCAN_DOWN, EXT | SCAN_DOWN, EXT | SCAN_DOWN, EXT | SCAN_DOWN,
          EXT | SCAN_RIGHT, ENTER, ESC},
         true,
         15,
         112,
         3},
        {"Bright Cyan (8) for the box",
         {EXT | SCAN_DOWN, EXT | SCAN_DOWN, ENTER, EXT | SCAN_DOWN, EXT | SCAN_DOWN,
          EXT | SCAN_RIGHT, ENTER, ESC},
         true,
         14,
         112,
         11},
        {"Bright Blue (10) for the box",
         {EXT | SCAN_DOWN, EXT | SCAN_DOWN, ENTER, EXT | SCAN_DOWN, EXT | SCAN_DOWN,
          EXT | SCAN_DOWN, ENTER, ESC},
         true,
         14,
         112,
         9},
        {"Esc in the list keeps the colour", {ENTER, ESC, ESC}, true, 14, 112, 3},
        {"F1 in the list stores -2", {ENTER, EXT | SCAN_F1, ESC}, true, -2, 112, 3},
        {"the menu comes back on the item used last",
         {EXT | SCAN_DOWN, ENTER, EXT | SCAN_DOWN, ENTER, ENTER, EXT | SCAN_DOWN, ENTER,
          EXT | SCAN_UP, EXT | SCAN_UP, ENTER},
         true,
         14,
         7,
         3},
        {"after Rev Red (18) the text list starts on Blue",
         {EXT | SCAN_DOWN, ENTER, EXT | SCAN_DOWN, EXT | SCAN_DOWN, EXT | SCAN_DOWN,
          EXT | SCAN_DOWN, EXT | SCAN_DOWN, EXT | SCAN_RIGHT, EXT | SCAN_RIGHT, ENTER,
          EXT | SCAN_UP, ENTER, ENTER, ESC},
         true,
         1,
         64,
         3},
        {"after F1 the menu starts on its first item",
         {EXT | SCAN_F1, EXT | SCAN_DOWN, EXT | SCAN_DOWN, EXT | SCAN_DOWN, ENTER},
         true,
         14,
         112,
         3},
        {"Return to main menu at once", {EXT | SCAN_UP, ENTER}, false, 14, 112, 3},
        {"Esc at once", {ESC}, false, 14, 112, 3},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed for each case: text 15 from the Bright White case would otherwise still be set
        // where the next one expects 14.
        SetUp();
        type(c.keys);
        EXPECT_EQ(screenlib::select_menu_colours("TITLE"), c.changed);
        // An empty queue shows that the dialog ended on the last key of the script and not before
        // it.
        EXPECT_EQ(host.pending(), 0u);
        EXPECT_EQ(screenlib::text_colour, c.text);
        EXPECT_EQ(screenlib::highlight_colour, c.highlight);
        EXPECT_EQ(screenlib::box_colour, c.box);
    }
}

TEST_F(ColourDialogTest, EscInTheListStillRedrawsTheStandardScreen) {
    type({ENTER, ESC});  // the text colour list left with Esc, then the menu waits
    EXPECT_THROW(screenlib::select_menu_colours("TITLE"), ScriptExhausted);
    // draw_screen_header(text, box, title): the frame in the text colour, the
    // title (row 1, column (38 - 5) / 2 + 2) in the box colour.
    EXPECT_EQ(char_at(0, 0), 201);
    EXPECT_EQ(attr_at(0, 0), 14);
    // For five letters (38 - 5) / 2 is 16 in integer division, and 2 more gives column 18.
    EXPECT_EQ(text_at(1, 18, 5), "TITLE");
    EXPECT_EQ(attr_at(1, 18), 3);
    EXPECT_EQ(text_at(23, 2, 11), "MESSAGES ->");
    // The menu is open again on the item used last.
    EXPECT_EQ(text_at(5, 32, 15), "Menu text color");
    EXPECT_EQ(attr_at(5, 32), 112);
}

TEST_F(ColourDialogTest, FOneColourIsDrawnAsAttribute254) {
    type({ENTER, EXT | SCAN_F1});
    EXPECT_THROW(screenlib::select_menu_colours("TITLE"), ScriptExhausted);
    EXPECT_EQ(screenlib::text_colour, -2);
    // A cell's attribute is one byte, so -2 appears as 256 - 2 = 254.
    EXPECT_EQ(attr_at(0, 0), 254);
}

TEST_F(ColourDialogTest, MenusAndTheirPlaces) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        int top, left, bottom, right;
        const char* title;
        int item_row, item_col;
        const char* item;
    };
    const Case cases[] = {
        // 4 items, the longest 19: W = 22, rows 4-9, columns 30-53.
        {"Menu Colors", {}, 4, 30, 9, 53, "Menu Colors", 8, 32, "Return to main menu"},
        // 21 names in 3 columns, the longest 13: W = 44, R = 7; columns 14 apart.
        {"Select Color of 21",
         {EXT | SCAN_DOWN, ENTER},
         4,
         14,
         12,
         59,
         "Select Color",
         10,
         30,
         "Rev Cyan"},
        {"Select Color of 14", {ENTER}, 4, 14, 10, 59, "Select Color", 9, 30, "Bright White"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        pc::reset_machine();
        type(c.keys);
        EXPECT_THROW(screenlib::select_menu_colours("TITLE"), ScriptExhausted);
        EXPECT_EQ(char_at(c.top, c.left), 201);
        EXPECT_EQ(char_at(c.top, c.right), 187);
        EXPECT_EQ(char_at(c.bottom, c.left), 200);
        EXPECT_EQ(char_at(c.bottom, c.right), 188);
        EXPECT_EQ(attr_at(c.bottom, c.left), 3);
        std::string title = c.title;
        // The width between the borders. For the first menu it is 53 - 30 - 1 = 22, and (22 - 11)
        // / 2 = 5 puts character 16 in column 35 and the title from column 36 on.
        int width = c.right - c.left - 1;
        int a = (width - static_cast<int>(title.size())) / 2;
        EXPECT_EQ(char_at(c.top, c.left + a), 16);
        EXPECT_EQ(text_at(c.top, c.left + a + 1, static_cast<int>(title.size())), title);
        std::string item = c.item;
        EXPECT_EQ(text_at(c.item_row, c.item_col, static_cast<int>(item.size())), item);
        EXPECT_EQ(attr_at(c.item_row, c.item_col), 14);
        EXPECT_EQ(attr_at(c.top + 1, c.left + 2), 112);  // the first item is current
        // The row under the frame must be blank, which catches a box that is too tall: 14 names
        // take five rows, 5 to 9, and the frame closes on row 10.
        EXPECT_EQ(char_at(c.bottom + 1, c.left), ' ');
    }
}

TEST_F(ColourDialogTest, PickMonitor) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        int result;
        int scheme[6];
    };
    // Esc returns 0 but still hands out the monochrome values, and F1 returns -2 with the colour
    // ones. A caller must look at the result to tell a choice from a cancelled dialog.
    const Case cases[] = {
        {"Monochrome Monitor", {ENTER}, 1, {7, 112, 7, 15, 143, 7}},
        {"Color Monitor", {EXT | SCAN_DOWN, ENTER}, 2, {14, 48, 3, 12, 132, 1}},
        {"Esc", {ESC}, 0, {7, 112, 7, 15, 143, 7}},
        {"F1", {EXT | SCAN_F1}, -2, {14, 48, 3, 12, 132, 1}},
    };
    for (MenuEngine engine : {MenuEngine::standard, MenuEngine::no_idle}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            pc::reset_machine();
            type(c.keys);
            // No scheme contains -9, so an output that was not written would show.
            int v[6] = {-9, -9, -9, -9, -9, -9};
            EXPECT_EQ(screenlib::pick_monitor(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], engine),
                      c.result);
            for (int k = 0; k < 6; ++k) EXPECT_EQ(v[k], c.scheme[k]) << k;
            // The box stays: rows 10-13, columns 28-50 (W = 21), frame 15.
            EXPECT_EQ(char_at(10, 28), 201);
            EXPECT_EQ(char_at(13, 50), 188);
            EXPECT_EQ(attr_at(10, 28), 15);
            EXPECT_EQ(text_at(10, 33, 12), "Pick Monitor");
            EXPECT_EQ(text_at(11, 30, 18), "Monochrome Monitor");
            EXPECT_EQ(text_at(12, 30, 13), "Color Monitor");
            // After F1 the highlight is still on the first item, although the values are those of
            // the second.
            EXPECT_EQ(attr_at(11, 30), c.result == 2 ? 7 : 112);
            EXPECT_EQ(attr_at(12, 30), c.result == 2 ? 112 : 7);
            EXPECT_EQ(pc::gfx::cursor_displayed(), engine == MenuEngine::standard);
        }
    }
}

TEST_F(ColourDialogTest, OnTheOlderEngineTheCursorStaysOff) {
    for (MenuEngine engine : {MenuEngine::standard, MenuEngine::no_idle}) {
        pc::reset_machine();
        type({ENTER, ENTER, ESC});
        EXPECT_TRUE(screenlib::select_menu_colours("TITLE", engine));
        EXPECT_EQ(screenlib::text_colour, 1);
        EXPECT_EQ(pc::gfx::cursor_displayed(), engine == MenuEngine::standard);
        // Puts the text colour back, so that the 1 checked for the second engine cannot be left
        // over from the first.
        SetUp();
    }
}

}  // namespace
