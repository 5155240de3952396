/*
 * Checks the text, frame, header, clearing and box routines by drawing on the headless machine and
 * reading characters, attributes and the cursor back. Most tests run a table of cases and reset
 * the machine before each, so a cell left from one case cannot satisfy the next. Expected
 * positions count from 0, and frame parts are given as code page 437 characters. Errors are caught
 * through the fixture's exit_code, which turns the end of the program into a value.
 */
#include "pc/cp437.h"
#include "screen_fixture.h"

using namespace screenlib;
using pc::headless::attr_at;
using pc::headless::char_at;
using pc::headless::text_at;

namespace {

using TextOutput = ScreenTest;

TEST_F(TextOutput, WritersPlaceTextAndLeaveTheCursorOneBlankAfter) {
    // The lambdas capture nothing, so they convert to plain function pointers and writers with
    // different parameters share one table.
    struct Case {
        void (*write)(const char*);
        const char* text;
        int start;
        int page;
    } cases[] = {
        {[](const char* t) { write_text(5, 10, 0x1E, t); }, "abc", 10, 0},
        {[](const char* t) { write_centred(5, 0x1E, t); }, "0123456789", 35, 0},
        {[](const char* t) { write_centred(5, 0x1E, t); }, "012345678", 36, 0},
        {[](const char* t) { write_centred_on_page(5, 0x1E, 0, t); }, "0123456789", 36, 0},
        {[](const char* t) { write_centred_on_page(5, 0x1E, 0, t); }, "012345678", 36, 0},
        {[](const char* t) { write_centred_on_page(5, 0x1E, 2, t); }, "0123456789", 36, 0},
        {[](const char* t) { write_centred_on_page(5, 0x1E, -1, t); }, "0123456789", 36, 0},
        {[](const char* t) { write_centred_on_page(5, 0x1E, 1, t); }, "0123456789", 36, 1},
        {[](const char* t) { write_text_on_page(5, 10, 0x1E, 3, t); }, "xyz", 10, 3},
        {[](const char* t) { write_text(5, 10, 0x1E, t); }, "", 10, 0},
    };
    // The two centring routines round differently: 10 characters start at 35 with write_centred
    // but at 36 with write_centred_on_page, while 9 start at 36 with both. For the latter, pages 2
    // and -1 fall back to page 0.
    for (const auto& k : cases) {
        pc::reset_machine();
        k.write(k.text);
        int len = static_cast<int>(strlen(k.text));
        EXPECT_EQ(text_at(5, k.start, len, k.page), k.text);
        EXPECT_EQ(char_at(5, k.start - 1, k.page), ' ');
        // An empty text writes no cell, so there is no attribute to check.
        if (len) {
            EXPECT_EQ(attr_at(5, k.start, k.page), 0x1E);
        }
        int r, c;
        cursor(k.page, &r, &c);
        EXPECT_EQ(r, 5);
        // "abc" at column 10 fills 10 to 12, and the cursor goes to 10 + 3 + 1 = 14. An empty text
        // still moves it to 11.
        EXPECT_EQ(c, k.start + len + 1) << k.text;
    }
}

TEST_F(TextOutput, FrameStylesAndTheirOutOfRangeValues) {
    struct Case {
        int style;
        // Styles outside 1 to 6 draw the same characters as style 1.
        uint8_t tl, tr, bl, br, h, v;
    } cases[] = {
        {1, 201, 187, 200, 188, 205, 186},  {2, 218, 191, 192, 217, 196, 179},
        {3, 214, 183, 211, 189, 196, 186},  {4, 213, 184, 212, 190, 205, 179},
        {5, 219, 219, 219, 219, 219, 219},  {6, 254, 254, 254, 254, 254, 254},
        {0, 201, 187, 200, 188, 205, 186},  {7, 201, 187, 200, 188, 205, 186},
        {-3, 201, 187, 200, 188, 205, 186},
    };
    for (const auto& k : cases) {
        pc::reset_machine();
        // The sizes count the inside: 2 rows and 5 columns put the bottom border on row 4 + 2 + 1
        // = 7 and the right one on column 10 + 5 + 1 = 16.
        draw_frame(4, 10, 0x1B, 2, 5, k.style, 0);
        EXPECT_EQ(char_at(4, 10), k.tl) << k.style;
        EXPECT_EQ(char_at(4, 16), k.tr);
        EXPECT_EQ(char_at(7, 10), k.bl);
        EXPECT_EQ(char_at(7, 16), k.br);
        for (int c = 11; c <= 15; ++c) {
            EXPECT_EQ(char_at(4, c), k.h);
            EXPECT_EQ(char_at(7, c), k.h);
        }
        EXPECT_EQ(char_at(5, 10), k.v);
        EXPECT_EQ(char_at(6, 16), k.v);
        EXPECT_EQ(char_at(5, 11), ' ');  // the inside is not touched
        EXPECT_EQ(char_at(4, 17), ' ');
        EXPECT_EQ(attr_at(7, 16), 0x1B);
    }
}

TEST_F(TextOutput, DividedFrameDividers) {
    // 23 rows and 78 columns inside fill the 25 by 80 screen. The last two numbers place the
    // dividers, counted from the top or left border, and 0 means none.
    draw_divided_frame(0, 0, 0x0B, 23, 78, 1, 2, 0);
    EXPECT_EQ(char_at(2, 0), 204);
    for (int c = 1; c <= 78; ++c) EXPECT_EQ(char_at(2, c), 205);
    EXPECT_EQ(char_at(2, 79), 185);
    EXPECT_EQ(char_at(24, 79), 188);
    EXPECT_EQ(pc::gfx::text_colour(), 0x0B);  // left set for later text output

    pc::reset_machine();
    // The vertical divider stands at column 3 + 4 = 7 and meets the bottom border on row 3 + 4 + 1
    // = 8.
    draw_divided_frame(3, 3, 7, 4, 10, 2, 0, 4);
    EXPECT_EQ(char_at(3, 7), 194);
    EXPECT_EQ(char_at(5, 7), 179);
    EXPECT_EQ(char_at(8, 7), 193);
    EXPECT_EQ(char_at(3, 3), 218);

    pc::reset_machine();
    draw_divided_frame(3, 3, 7, 4, 10, 6, 2, 0);  // styles past 4 draw style 1
    EXPECT_EQ(char_at(5, 3), 204);
    EXPECT_EQ(char_at(3, 3), 201);
}

TEST_F(TextOutput, LibraryErrorsEndTheProgramWithTheirNumber) {
    // A divider's distance must be less than the inside size in its direction, so a size of 0
    // fails even without a divider.
    struct Case {
        int rows, width, hdiv, vdiv;
        const char* shown;
    } cases[] = {
        {4, 10, 4, 0, "003"},  // divider on the bottom line
        {4, 10, 2, 5, "004"},  // both dividers
        {4, 10, 4, 5, "003"},  // error 3 is tested first
        {0, 10, 0, 0, "003"},  // no rows: 0 >= 0
        {4, 0, 0, 0, "003"},
    };
    for (const auto& k : cases) {
        pc::reset_machine();
        // Drops any earlier message, so that the comparison below sees this error alone.
        pc::take_last_words();
        int code =
            exit_code([&] { draw_divided_frame(1, 1, 7, k.rows, k.width, 1, k.hdiv, k.vdiv); });
        EXPECT_EQ(code, 1);
        EXPECT_EQ(text_at(0, 0, 20), std::string("HELMIX - Error # ") + k.shown);
        EXPECT_EQ(attr_at(0, 0), 15);
        // The message is left a second time as last words, with a line end that the screen text
        // lacks.
        EXPECT_EQ(pc::take_last_words(), std::string("HELMIX - Error # ") + k.shown + "\n");
    }
}

TEST_F(TextOutput, ScreenHeaderGeometry) {
    struct Case {
        // The title starts at (42 - len) / 2, rounded down: 12 gives 15, 19 gives 11 and 40 gives
        // 1.
        int len, start;
    } cases[] = {{12, 15}, {40, 1}, {19, 11}};
    for (const auto& k : cases) {
        pc::reset_machine();
        std::string title(static_cast<size_t>(k.len), 'T');
        draw_screen_header(0x03, 0x0E, title.c_str());
        EXPECT_EQ(text_at(1, k.start, k.len), title) << k.len;
        EXPECT_EQ(attr_at(1, k.start), 0x0E);
        // Not compared with a blank, because the 40-character title begins right beside the frame
        // in column 0.
        EXPECT_NE(char_at(1, k.start - 1), 'T');
    }
    // The frame does not depend on the title, so the screen left by the last case serves.
    EXPECT_EQ(char_at(0, 0), 201);
    EXPECT_EQ(char_at(2, 0), 204);
    EXPECT_EQ(char_at(22, 0), 204);
    EXPECT_EQ(char_at(22, 79), 185);
    EXPECT_EQ(char_at(22, 40), 205);
    EXPECT_EQ(char_at(24, 0), 200);
    EXPECT_EQ(text_at(23, 2, 11), "MESSAGES ->");
    EXPECT_EQ(attr_at(23, 2), 0x03);
}

TEST_F(TextOutput, ClearsKeepWhatLiesOutside) {
    // Dots everywhere make both a missed cell and one cleared by mistake visible.
    for (int r = 0; r < 25; ++r) {
        pc::video::set_cursor(0, r, 0);
        pc::video::write_cell(0, '.', 0x17, 80);
    }
    clear_work_area(0x70);
    EXPECT_EQ(char_at(2, 5), '.');
    EXPECT_EQ(char_at(22, 5), '.');
    EXPECT_EQ(char_at(10, 0), '.');
    EXPECT_EQ(char_at(10, 79), '.');
    EXPECT_EQ(char_at(3, 1), ' ');
    EXPECT_EQ(char_at(21, 78), ' ');
    // The cleared cells hold attribute 0, not the 0x70 passed in.
    EXPECT_EQ(attr_at(12, 40), 0);

    // Rows 23 to 24 and columns 5 to 9 are cleared, so the dots in columns 4 and 10 must survive.
    clear_window(24, 9, 23, 5);  // corners given the wrong way round
    EXPECT_EQ(text_at(23, 4, 7), ".     .");
    EXPECT_EQ(text_at(24, 4, 7), ".     .");
    int r, c;
    pc::gfx::get_text_position(&r, &c);
    EXPECT_EQ(pc::machine().window_bottom, 25);  // the whole screen again
    EXPECT_EQ(pc::machine().window_right, 80);
}

TEST_F(TextOutput, LabelAndPromptBoxes) {
    for (int r = 0; r < 25; ++r) {
        pc::video::set_cursor(0, r, 0);
        pc::video::write_cell(0, '.', 7, 80);
    }
    draw_label_box(5, 49, 0x0E, 0x03, "SOLVE FOR X");
    EXPECT_EQ(char_at(5, 49), 201);
    // The right border is at 49 + 11 + 4 = 64, the text starting two columns after the left one.
    EXPECT_EQ(char_at(7, 64), 188);
    EXPECT_EQ(text_at(6, 51, 11), "SOLVE FOR X");
    EXPECT_EQ(char_at(6, 63), '.');  // one short of the inside: left as it was
    EXPECT_EQ(char_at(6, 65), '.');

    draw_prompt_box(10, 2, 0x0E, 0x03, "Name:", 8);
    EXPECT_EQ(char_at(10, 2 + 5 + 8 + 4), 187);
    EXPECT_EQ(text_at(11, 4, 5), "Name:");
    int r, c;
    cursor(0, &r, &c);
    EXPECT_EQ(r, 11);
    // The cursor waits directly after the prompt, which fills columns 4 to 8.
    EXPECT_EQ(c, 2 + 5 + 2);
}

}  // namespace
