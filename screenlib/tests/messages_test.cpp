/*
 * Checks the message box, the message line on row 23 and the key reader, using scripted input and
 * the cells left on the screen. The screen is first filled with a known character where a test has
 * to tell cells that were written or cleared from cells left alone. The order of calls inside a
 * test matters, since later checks build on what earlier calls left on the line or in the script.
 */
#include "pc/keys.h"
#include "screen_fixture.h"

using namespace screenlib;
using pc::headless::attr_at;
using pc::headless::char_at;
using pc::headless::text_at;

namespace {

using Messages = ScreenTest;

void fill(uint8_t ch) {
    for (int r = 0; r < 25; ++r) {
        pc::video::set_cursor(0, r, 0);
        pc::video::write_cell(0, ch, 0x17, 80);
    }
}

TEST_F(Messages, MessageBoxRestoresExactlyItsCells) {
    fill('.');
    // Row 11 runs through the middle of the box. Its attribute is the column number, so no two
    // cells in it are alike and a restore shifted sideways would show.
    for (int c = 0; c < 80; ++c) {
        pc::video::set_cursor(0, 11, c);
        pc::video::write_cell(0, static_cast<uint8_t>('A' + c % 26), static_cast<uint8_t>(c), 1);
    }
    auto before = pc::machine().pages[0].cells;
    const char* text = "abcdefghijklmnopqrstuvwxyz";  // 26 characters
    host.keys("k");
    int key = message_box(10, 25, 0x0C, 0x0F, text, 0);
    EXPECT_EQ(key, 'k');
    EXPECT_EQ(pc::machine().pages[0].cells, before);
}

TEST_F(Messages, MessageBoxDrawsItsFrameAndWaitsWithTheCursorOff) {
    fill('.');
    // Nothing in the script: the box is drawn, then the wait throws.
    EXPECT_THROW(message_box(10, 25, 0x0C, 0x0F, "abcdefghijklmnopqrstuvwxyz", 0),
                 pc::headless::ScriptExhausted);
    // The exception stops message_box before it puts the old cells back, so the box can still be
    // examined. A text of 26 characters makes it 31 columns wide, from 25 to 55.
    EXPECT_EQ(char_at(10, 25), 201);
    EXPECT_EQ(char_at(12, 55), 188);
    EXPECT_EQ(char_at(10, 56), '.');
    EXPECT_EQ(char_at(10, 24), '.');
    EXPECT_EQ(text_at(11, 27, 26), "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(attr_at(11, 27), 0x0F);
    EXPECT_EQ(attr_at(10, 25), 0x0C);
    EXPECT_FALSE(pc::gfx::cursor_displayed());
}

TEST_F(Messages, MessageBoxOnAnotherPageKeepsThatPagesCells) {
    host.keys("y");
    message_box(9, 23, 12, 15, "Do you really want to quit ?", 1);
    // With 1 as the last argument the key does not take the box off page 0, as it does with 0.
    EXPECT_EQ(char_at(9, 23, 0), 201);  // the box stays on page 0
}

TEST_F(Messages, MessageLineRoutines) {
    fill('.');
    show_message("Hello", 0x0E, 0);
    EXPECT_EQ(text_at(23, 13, 7), ".Hello ");
    EXPECT_EQ(char_at(23, 78), ' ');
    EXPECT_EQ(char_at(23, 79), '.');
    show_message_indented("Hi", 0x0E, 0);
    // Hi goes to column 20 without clearing the line, so Hello at column 14 survives.
    EXPECT_EQ(text_at(23, 14, 8), "Hello Hi");

    host.click(1);
    use_mouse();
    show_message("Wait", 0x0E, 1);  // a right click ends the wait
    EXPECT_EQ(host.pending(), 0u);

    host.keys("x");
    press_any_key(0x0E);
    EXPECT_EQ(text_at(23, 14, 26), std::string(26, ' '));
    clear_message_line(0);
    // Column 1 still held a dot before this call, since show_message clears from column 14 on;
    // column 0 is left alone.
    EXPECT_EQ(char_at(23, 1), ' ');
    EXPECT_EQ(char_at(23, 77), ' ');
    EXPECT_EQ(char_at(23, 78), ' ');
    EXPECT_EQ(char_at(23, 0), '.');
}

TEST_F(Messages, ReadKeyWithTheMouse) {
    use_mouse();
    host.click(0);
    EXPECT_EQ(read_key(), 13);
    host.both_buttons();
    EXPECT_EQ(read_key(), 27);
    host.click(1);
    EXPECT_EQ(read_key(), -1);
    host.extended(pc::key::SCAN_UP);
    // An extended key takes two calls: first 0, then the scan code.
    EXPECT_EQ(read_key(), 0);
    EXPECT_EQ(read_key(), 72);
    // A right click made before the call answers at once.
    pc::mouse::add_press(1);
    EXPECT_EQ(read_key(), -1);
}

TEST_F(Messages, KeyAndClickTogetherGiveTheKey) {
    use_mouse();
    host.idle();
    pc::keyboard::push('a');
    pc::mouse::add_press(0);
    // The left press made before the call is dropped on entry; a new one
    // and the waiting key meet in one pass.
    host.click(0);
    // The click alone would have given 13, so the key takes precedence here, unlike in
    // menu_select.
    EXPECT_EQ(read_key(), 'a');
}

TEST_F(Messages, WaitKeyOrClickConsumesOneByte) {
    host.extended(pc::key::SCAN_UP);
    wait_key_or_click();
    // Up is the two bytes 0 and 72. The wait took the 0, so the scan code is left for read_key.
    EXPECT_EQ(read_key(), 72);
    EXPECT_TRUE(pc::gfx::cursor_displayed());
}

}  // namespace
