/*
 * Drives the emulated PC through a headless host and checks what it leaves behind: cells, cursors,
 * key bytes, mouse counts, clock values and CP437 text. A fixture test first queues events on
 * host_ or sets its facts, then calls the machine as a program would, and reads the page back with
 * text_at, char_at and attr_at. Queued events take effect as the program reads or polls the
 * keyboard, so a script must be in place before those calls, and mouse or clock results are looked
 * at after them. The Cp437 tests need no machine.
 */
#include <gtest/gtest.h>

#include "pc/cp437.h"
#include "pc/hosts/headless.h"
#include "pc/keys.h"
#include "pc/pc.h"
#include "pc/tests/fresh_machine.h"

using namespace pc;
using namespace pc::headless;
using namespace pc::key;

namespace {

using MachineTest = FreshMachine;

// Three cells from column 10 fill columns 10 to 12, so the five read from column 9 show a blank on
// both sides. The cursor must still be at column 10 afterwards.
TEST_F(MachineTest, WriteCellRepeatsWithoutMovingTheCursor) {
    video::set_cursor(0, 5, 10);
    video::write_cell(0, 'x', 0x1E, 3);
    EXPECT_EQ(text_at(5, 9, 5), " xxx ");
    EXPECT_EQ(attr_at(5, 11), 0x1E);
    int r, c;
    video::get_cursor(0, &r, &c);
    EXPECT_EQ(r, 5);
    EXPECT_EQ(c, 10);
}

// When cells is 0 nothing may change, and first_row and first_col are not looked at.
struct ClipCase {
    int row, col, count;
    int first_row, first_col, cells;  // what must change
};

// A run is clipped at the end of the page, not of the row: from (3, 79) two cells reach (4, 0),
// while from (24, 78) five shrink to two. A start outside the grid writes nothing, so column 80 of
// row 0 does not become column 0 of row 1.
TEST_F(MachineTest, WritesAreClippedToTheGrid) {
    const ClipCase cases[] = {
        {24, 78, 5, 24, 78, 2},  // end of the page
        {3, 79, 2, 3, 79, 2},    // runs on into the next row
        {25, 0, 3, 0, 0, 0},     // below the grid
        {-1, 5, 3, 0, 0, 0},     // row 255 to the BIOS
        {0, 80, 1, 0, 0, 0},
    };
    for (const auto& k : cases) {
        // A fresh page for each case, or the '#' cells of the one before would be counted too.
        reset_machine();
        video::set_cursor(0, k.row, k.col);
        video::write_cell(0, '#', 7, k.count);
        int changed = 0;
        // The whole page is counted, so a stray write anywhere shows up.
        for (const auto& cell : machine().pages[0].cells) changed += cell.ch == '#';
        EXPECT_EQ(changed, k.cells) << k.row << "," << k.col;
        if (k.cells) {
            EXPECT_EQ(char_at(k.first_row, k.first_col), '#');
        }
    }
}

// The low eight bits are kept: 0x1234 gives 0x34 and -1 gives 0xFF.
TEST_F(MachineTest, AttributesAreMaskedToAByte) {
    video::set_cursor(0, 0, 0);
    video::write_cell(0, 'a', 0x1234, 1);
    EXPECT_EQ(attr_at(0, 0), 0x34);
    gfx::set_text_colour(-1);
    EXPECT_EQ(gfx::text_colour(), 0xFF);
}

TEST_F(MachineTest, ReadCellReturnsCharacterAndAttribute) {
    video::set_cursor(2, 7, 7);
    video::write_cell(2, 'Q', 0x4F, 1);
    Cell c = video::read_cell(2);
    EXPECT_EQ(c.ch, 'Q');
    EXPECT_EQ(c.attr, 0x4F);
    video::set_cursor(0, 7, 7);
    EXPECT_EQ(video::read_cell(0).ch, ' ');  // pages are apart
}

TEST_F(MachineTest, ScrollBlankFillsTheWindowWithTheAttribute) {
    for (int r = 0; r < ROWS; ++r) {
        video::set_cursor(0, r, 0);
        video::write_cell(0, '.', 7, COLS);
    }
    // The window is rows 3 to 21 and columns 1 to 78, both ends included. The checks below look at
    // cells just inside and just outside its edges, and attribute 0 tells blanked cells from the
    // dots' 7.
    video::scroll_blank(21, 78, 3, 1, 0, 0);  // corners in either order
    EXPECT_EQ(text_at(2, 0, 3), "...");
    EXPECT_EQ(text_at(3, 0, 3), ".  ");
    EXPECT_EQ(attr_at(3, 1), 0);
    EXPECT_EQ(char_at(21, 78), ' ');
    EXPECT_EQ(char_at(21, 79), '.');
    EXPECT_EQ(char_at(22, 1), '.');
}

// Window and position both count from 1: row 4 + 2 - 1 = 5 and column 11 + 3 - 1 = 13, which
// video, counting from 0, reports as 4 and 12. Three characters then move the window's column from
// 3 to 6.
TEST_F(MachineTest, TextWindowAndOneBasedPosition) {
    gfx::set_text_window(4, 11, 6, 20);
    gfx::set_text_position(2, 3);
    int r, c;
    video::get_cursor(0, &r, &c);
    EXPECT_EQ(r, 4);
    EXPECT_EQ(c, 12);
    gfx::set_text_colour(0x1F);
    gfx::output_text("abc");
    EXPECT_EQ(text_at(4, 12, 3), "abc");
    EXPECT_EQ(attr_at(4, 12), 0x1F);
    gfx::get_text_position(&r, &c);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(c, 6);
    // Clearing the window leaves the rest.
    video::set_cursor(0, 0, 0);
    video::write_cell(0, '*', 7, 1);
    gfx::clear_screen(gfx::CLEAR_WINDOW);
    EXPECT_EQ(text_at(4, 12, 3), "   ");
    EXPECT_EQ(char_at(0, 0), '*');
}

TEST_F(MachineTest, ActiveAndVisiblePages) {
    gfx::set_active_page(1);
    gfx::set_text_position(1, 1);
    gfx::output_text("p1");
    EXPECT_EQ(text_at(0, 0, 2, 1), "p1");
    EXPECT_EQ(text_at(0, 0, 2, 0), "  ");
    gfx::set_visible_page(1);
    EXPECT_EQ(gfx::visible_page(), 1);
    gfx::set_active_page(9);  // wraps into the eight pages
    EXPECT_EQ(gfx::active_page(), 1);
}

// Teletype replaces the character and leaves the cell's attribute, so 0x0F has to be laid down
// first.
TEST_F(MachineTest, TeletypeKeepsAttributesAndScrolls) {
    video::set_cursor(0, 0, 17);
    video::write_cell(0, ' ', 0x0F, 3);
    for (char ch : std::string("006")) video::teletype(static_cast<uint8_t>(ch));
    EXPECT_EQ(text_at(0, 17, 3), "006");
    EXPECT_EQ(attr_at(0, 17), 0x0F);
    // A line feed on the last row moves the page up by one: the 'z' of row 24 ends on row 23 and
    // the cursor stays on row 24.
    video::set_cursor(0, 24, 0);
    video::teletype('z');
    video::teletype('\r');
    video::teletype('\n');
    EXPECT_EQ(char_at(23, 0), 'z');
    int r, c;
    video::get_cursor(0, &r, &c);
    EXPECT_EQ(r, 24);
    EXPECT_EQ(c, 0);
}

// An extended key reads as 0 and then its scan code, 72 here. A read past the end of the script
// throws instead of waiting.
TEST_F(MachineTest, ExtendedKeyIsTwoReadsAndKeyWaitingDoesNotConsume) {
    host_.extended(SCAN_UP).key('a');
    EXPECT_TRUE(keyboard::key_waiting());
    EXPECT_TRUE(keyboard::key_waiting());
    EXPECT_EQ(keyboard::read_key_byte(), 0);
    EXPECT_EQ(keyboard::read_key_byte(), 72);
    EXPECT_EQ(keyboard::read_key_byte(), 'a');
    EXPECT_THROW(keyboard::read_key_byte(), ScriptExhausted);
}

// A mark keeps the screen as the program found it when it waited for the
// event after the mark, and takes no event of its own.
TEST_F(MachineTest, MarksKeepTheScreenWhereTheScriptReachesThem) {
    host_.mark("start").key('a').mark("after a").mark("also after a").key('b').mark("end");
    // Only the two keys count as pending, not the marks.
    EXPECT_EQ(host_.pending(), 2u);
    video::set_cursor(0, 0, 0);
    video::write_cell(0, 'x', 7, 1);
    EXPECT_EQ(keyboard::read_key_byte(), 'a');
    // The cursor has not moved, so 'y' replaces 'x'. Both marks after 'a' are taken at the next
    // read and therefore show 'y' and the hidden cursor.
    video::write_cell(0, 'y', 7, 1);
    gfx::display_cursor(false);
    EXPECT_EQ(keyboard::read_key_byte(), 'b');
    EXPECT_EQ(host_.pending(), 0u);
    // No read has yet gone past 'b'. The one that finds the script empty reaches this mark before
    // it throws.
    EXPECT_FALSE(host_.reached("end"));
    EXPECT_THROW(keyboard::read_key_byte(), ScriptExhausted);

    EXPECT_EQ(host_.at_mark("start").page.at(0, 0).ch, 'x');
    EXPECT_TRUE(host_.at_mark("start").cursor_shown);
    EXPECT_EQ(host_.at_mark("after a").page.at(0, 0).ch, 'y');
    EXPECT_EQ(host_.at_mark("also after a").page.at(0, 0).ch, 'y');
    EXPECT_FALSE(host_.at_mark("after a").cursor_shown);
    EXPECT_TRUE(host_.reached("end"));
    EXPECT_THROW(host_.at_mark("never"), std::out_of_range);
    EXPECT_THROW(host_.mark("start"), std::logic_error);

    // A test that runs one script a case uses its names again.
    host_.forget_marks();
    EXPECT_FALSE(host_.reached("start"));
    host_.mark("start").key('c');
    EXPECT_EQ(keyboard::read_key_byte(), 'c');
    EXPECT_TRUE(host_.reached("start"));
}

TEST_F(MachineTest, MouseDriverCounts) {
    EXPECT_EQ(mouse::reset(), 0);  // no mouse
    host_.set_mouse(true);
    EXPECT_EQ(mouse::reset(), 0xFFFF);
    host_.click(0).click(0).click(1).move(24, -32).idle();
    // Clicks and motion reach the driver's counters through these polls, one for each of the three
    // clicks and the move.
    for (int i = 0; i < 4; ++i) keyboard::key_waiting();
    EXPECT_EQ(mouse::press_count(0), 2);
    EXPECT_EQ(mouse::press_count(0), 0);  // reading resets
    EXPECT_EQ(mouse::press_count(1), 1);
    int dx, dy;
    mouse::motion(&dx, &dy);
    EXPECT_EQ(dx, 24);
    EXPECT_EQ(dy, -32);
    mouse::motion(&dx, &dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
    EXPECT_FALSE(keyboard::key_waiting());  // clicks are no keys
}

// Free memory is capped at 65535, so 1 << 30 reads as that while 1000 comes through unchanged. The
// scripted clock event changes the time once the keyboard is polled.
TEST_F(MachineTest, ClockAndDosFacts) {
    host_.set_time({12, 7, 30, 0});
    host_.set_free_memory(1 << 30);
    host_.set_directory("/tmp/x");
    EXPECT_EQ(dos::get_time().minute, 7);
    EXPECT_EQ(dos::free_memory(), 65535);
    host_.set_free_memory(1000);
    EXPECT_EQ(dos::free_memory(), 1000);
    EXPECT_EQ(dos::current_directory(), "/tmp/x");
    // The name in the machine's own characters.
    host_.set_directory("/home/café/Σ");
    EXPECT_EQ(dos::current_directory(), "/home/caf\x82/\xE4");
    host_.set_directory("");
    EXPECT_EQ(dos::current_directory(), "");
    host_.clock(13, 0).idle();
    keyboard::key_waiting();
    EXPECT_EQ(dos::get_time().hour, 13);
}

TEST_F(MachineTest, ExitProgramThrowsItsCode) {
    try {
        exit_program(3);
        // Reached only if exit_program returns, which it must not.
        FAIL();
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 3);
    }
}

TEST(Cp437, LiteralsCountCharacters) {
    // Converted at compile time, one byte for each character: 19 here, though the UTF-8 source
    // takes 24. That puts ß at index 16.
    constexpr auto title = cp437("≡ Veltrane V3.72ß ≡");
    static_assert(title.length == 19);
    static_assert(static_cast<unsigned char>(title.s[0]) == 240);
    static_assert(static_cast<unsigned char>(title.s[16]) == 225);
    const char* t = "π µΩΣ²°·∙≈▀█╔"_cp437;
    const unsigned char want[] = {227, ' ', 230, 234, 228, 253, 248, 250, 249, 247, 223, 219, 201};
    for (size_t i = 0; i < sizeof want; ++i) EXPECT_EQ(static_cast<unsigned char>(t[i]), want[i]);
}

TEST(Cp437, Utf8FromOutsideBecomesItsCodesOrAQuestionMark) {
    struct Case {
        std::string utf8, cp437;
    } cases[] = {
        {"/tmp/plain", "/tmp/plain"},
        {"café", "caf\x82"},
        {"naïve½°", "na\x8Bve\xAB\xF8"},
        {"☺♫⌂", "\x01\x0E\x7F"},
        {"日本", "??"},
        {"€", "?"},
        {"a😀b", "a?b"},
        // Bytes that are not UTF-8: each broken sequence is one '?'.
        {"\xFF", "?"},
        {"a\xC3", "a?"},
        {"\xC3x", "?x"},
        {"\xC0\xAF", "??"},         // an overlong '/'
        {"\xE0\x80\xAF", "?"},      // another
        {"\xED\xA0\x80", "?"},      // a surrogate
        {"\xF4\x90\x80\x80", "?"},  // past U+10FFFF
        {"\x80\x80", "??"},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8_to_cp437(c.utf8), c.cp437) << c.utf8;
    // Code 0 is left out because it shares its blank with 32, so the way back could not tell them
    // apart.
    for (int b = 1; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(one)), one) << b;
    }
}

TEST(Cp437, TableRoundTripsEveryGlyph) {
    // No two codes share a glyph (but 0 and 32, both blanks).
    for (int a = 1; a < 256; ++a)
        for (int b = a + 1; b < 256; ++b)
            if (a != 32 && b != 32) {
                EXPECT_NE(cp437_to_unicode[a], cp437_to_unicode[b]) << a << " " << b;
            }
}

}  // namespace
