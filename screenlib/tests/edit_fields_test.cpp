/*
 * Types scripted keys and mouse clicks into the real, integer, long and text entry fields and the
 * two popup prompts, then compares result codes, stored values, cells and cursor. Many tests first
 * fill the row with dots, so an expected string tells untouched cells from those the field wrote,
 * blanks included. The kinds of field edit differently: at the right end some refuse further
 * characters while others overwrite the last cell, and Backspace does not clear the same cells in
 * all of them. A script without an ending key makes the field throw ScriptExhausted, and the
 * screen is then examined as it stood while waiting.
 */
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "pc/keys.h"
#include "screen_fixture.h"

using namespace screenlib;
using pc::headless::attr_at;
using pc::headless::char_at;
using pc::headless::text_at;

namespace {

using EditFields = ScreenTest;

// Keys written as text: <BS>, <CR> and <ESC> are plain keys, <L>, <R> and <F1>
// extended ones; every other character is typed as it is.
void type(pc::headless::HeadlessHost& host, const std::string& keys) {
    struct Token {
        const char* name;
        bool extended;
        uint8_t code;
    };
    static const Token tokens[] = {
        {"<BS>", false, 8}, {"<CR>", false, 13}, {"<ESC>", false, 27},
        {"<L>", true, 75},  {"<R>", true, 77},   {"<F1>", true, 59},
    };
    // Where a token name matches, the whole name is sent as one key; otherwise a single character
    // is, so a lone < is typed as itself. compare() cuts its range at the end of the string, so a
    // name longer than the rest just does not match.
    for (size_t i = 0; i < keys.size();) {
        bool matched = false;
        for (const Token& t : tokens) {
            std::string name = t.name;
            if (keys.compare(i, name.size(), name) != 0) continue;
            if (t.extended)
                host.extended(t.code);
            else
                host.key(t.code);
            i += name.size();
            matched = true;
            break;
        }
        if (!matched) host.key(static_cast<uint8_t>(keys[i++]));
    }
}

void fill_row(int row, int page = 0) {
    pc::video::set_cursor(page, row, 0);
    pc::video::write_cell(page, '.', 0x07, 80);
}

// A screen of varied cells, so that a restore that misses one shows.
void fill_pattern() {
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) {
            pc::video::set_cursor(0, r, c);
            // Cells next to each other differ in both letter and attribute. The largest attribute
            // is 24 * 7 + 79 = 247, so the cast to a byte loses nothing.
            pc::video::write_cell(0, static_cast<uint8_t>('A' + (r + c) % 26),
                                  static_cast<uint8_t>(r * 7 + c), 1);
        }
}

TEST_F(EditFields, RealField) {
    // Refused characters leave no trace, so 1.2.3 becomes 1.23. Backspace on the 13th cell blanks
    // it and the twelfth together, leaving 123456789E-, which reads as 123456789. Left deletes as
    // Backspace does, and Right is ignored. The characters ; K and M have the codes 59, 75 and 77,
    // the same numbers as the extended keys F1, Left and Right, so 1<R>2;KM shows that the two
    // kinds are kept apart.
    struct Case {
        const char* keys;
        // Enter gives INPUT_EMPTY when no character is left, but INPUT_OK for E5 or a lone minus,
        // which read as 0. Esc and F1 still store the number typed so far.
        int result;
        double value;
        const char* cells;  // the 13 cells from the first
    } cases[] = {
        {"<CR>", INPUT_EMPTY, 0.0, " ............"},
        {"2.5<ESC>", INPUT_ESC, 2.5, "2.5.........."},
        {"<ESC>", INPUT_ESC, 0.0, " ............"},
        {"3<F1>", INPUT_HELP, 3.0, "3............"},
        {"<F1>", INPUT_HELP, 0.0, " ............"},
        {"1.2.3<CR>", INPUT_OK, 1.23, "1.23........."},
        {"1E5E2<CR>", INPUT_OK, 1e52, "1E52........."},
        {"12-3<CR>", INPUT_OK, 123.0, "123.........."},
        {"-1.5<CR>", INPUT_OK, -1.5, "-1.5........."},
        {"1234567890123<CR>", INPUT_OK, 123456789012.0, "123456789012."},
        {"1.5E-3<CR>", INPUT_OK, 1.5e-3, "1.5E-3......."},
        {"1e-3<CR>", INPUT_OK, 1e-3, "1e-3........."},
        {"1.5E2.5<CR>", INPUT_OK, 1.5e25, "1.5E25......."},
        // The 13th cell takes the exponent's next digit, then each further one in its place.
        {"123456789E-5<CR>", INPUT_OK, 123456789e-5, "123456789E-5."},
        {"123456789E-56<CR>", INPUT_OK, 123456789e-56, "123456789E-56"},
        {"123456789E-567<CR>", INPUT_OK, 123456789e-57, "123456789E-57"},
        {"123456789E-56<BS><CR>", INPUT_OK, 123456789.0, "123456789E-  "},
        {"1E--5<CR>", INPUT_OK, 1e-5, "1E-5........."},
        // Deleting the mantissa's minus does not make room for a second exponent minus.
        {"-<BS>1E--5<CR>", INPUT_OK, 1e-5, "1E-5........."},
        {"-1E--5<CR>", INPUT_OK, -1e-5, "-1E-5........"},
        {"1E-<BS>-5<CR>", INPUT_OK, 1e-5, "1E-5........."},
        {"1E5-<CR>", INPUT_OK, 1e5, "1E5-........."},
        {"12<L>3<CR>", INPUT_OK, 13.0, "13 .........."},
        {"<BS>7<CR>", INPUT_OK, 7.0, "7............"},
        {"1<R>2;KM<CR>", INPUT_OK, 12.0, "12..........."},
        {"E5<CR>", INPUT_OK, 0.0, "E5..........."},
        {"-<CR>", INPUT_OK, 0.0, "-............"},
        {"1<BS><CR>", INPUT_EMPTY, 0.0, "  ..........."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.keys);
        pc::reset_machine();
        fill_row(10);
        type(host, k.keys);
        // The table never expects -99, so the 0.0 of an empty field must have been written by
        // edit_real.
        double value = -99.0;
        EXPECT_EQ(edit_real(10, 20, 0x1E, &value), k.result);
        EXPECT_DOUBLE_EQ(value, k.value);
        EXPECT_EQ(text_at(10, 20, 13), k.cells);
        EXPECT_EQ(text_at(10, 19, 1), ".");
        EXPECT_EQ(host.pending(), 0u);
    }
}

TEST_F(EditFields, RealFieldWaitsOnTheCellAfterTheLastCharacter) {
    pc::gfx::display_cursor(false);
    type(host, "1234567890123");
    double value;
    EXPECT_THROW(edit_real(10, 20, 0x1E, &value), pc::headless::ScriptExhausted);
    int row, col;
    cursor(0, &row, &col);
    EXPECT_EQ(row, 10);
    // Twelve digits fill columns 20 to 31 and the 13th is refused, so the cursor rests at 20 + 12
    // = 32.
    EXPECT_EQ(col, 32);
    // The field has turned the cursor on by itself, as it was off before the call.
    EXPECT_TRUE(pc::gfx::cursor_displayed());
    EXPECT_EQ(attr_at(10, 20), 0x1E);
    EXPECT_EQ(attr_at(10, 31), 0x1E);
}

// However wide a field is asked to be, it ends left of the frame in column
// 79: whatever is typed, column 79 keeps what it held.
TEST_F(EditFields, NoFieldWritesOnTheFrameColumn) {
    struct Case {
        const char* what;
        // Must equal the column inside the lambda, because the expected cells are read from here.
        int col;
        const char* keys;
        std::function<void()> field;
        const char* cells;  // from col to column 78
    };
    char buf[32];
    double real = 0;
    int16_t i16 = 0;
    int32_t i32 = 0;
    // A field has 79 - col cells: 11 at column 68, 9 at 70, 5 at 74, 3 at 76 and 1 at 78. The real
    // field keeps its last cell for an exponent digit, so ten plain digits fit at 68, while in
    // 1234567E-123 the 3 replaces the 2 there. edit_text refuses what does not fit.
    // edit_text_on_page, edit_int and edit_long overwrite their last cell, so 12345 in three cells
    // ends as 125.
    const Case cases[] = {
        {"real at 68", 68, "123456789012345<CR>", [&] { edit_real(21, 68, 7, &real); },
         "1234567890."},
        {"real at 68, exponent in the last cell", 68, "1234567E-123<CR>",
         [&] { edit_real(21, 68, 7, &real); }, "1234567E-13"},
        {"real at 78", 78, "12<CR>", [&] { edit_real(21, 78, 7, &real); }, "2"},
        {"text at 70", 70, "abcdefghijklmnop<CR>", [&] { edit_text(21, 70, 7, 20, buf); },
         "abcdefghi"},
        {"text on a page at 74", 74, "abcdefgh<CR>",
         [&] { edit_text_on_page(21, 74, 7, 20, 0, buf); }, "abcdh"},
        {"int at 76", 76, "12345<CR>", [&] { edit_int(21, 76, 7, 6, &i16); }, "125"},
        {"long at 70", 70, "1234567890123<CR>", [&] { edit_long(21, 70, 7, 11, &i32); },
         "123456783"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pc::reset_machine();
        fill_row(21);
        pc::video::set_cursor(0, 21, 79);
        // The attribute 0x0E differs from the 7 given to the fields, so even a write of the same
        // character would be noticed.
        pc::video::write_cell(0, 186, 0x0E, 1);
        type(host, c.keys);
        c.field();
        EXPECT_EQ(char_at(21, 79), 186);
        EXPECT_EQ(attr_at(21, 79), 0x0E);
        EXPECT_EQ(text_at(21, c.col, 79 - c.col), c.cells);
        EXPECT_EQ(host.pending(), 0u);
    }
    // What the bounded fields read is what they show.
    type(host, "1234567890123<CR>");
    edit_real(21, 68, 7, &real);
    EXPECT_EQ(real, 1234567890.0);
    type(host, "1234567890123<CR>");
    edit_long(21, 70, 7, 11, &i32);
    EXPECT_EQ(i32, 123456783);
    // Away from the frame the widths are as asked.
    type(host, "1234567890123<CR>");
    // Column 66 leaves 79 - 66 = 13 cells, just enough for the full real field, so twelve digits
    // are read again.
    edit_real(21, 66, 7, &real);
    EXPECT_EQ(real, 123456789012.0);
}

TEST_F(EditFields, IntegerField) {
    // Backspace and Left blank the cell under the cursor and then step left. After 12 the cursor
    // is on the third cell, so one Backspace leaves 12 and the second removes the 2. With 123 in
    // three cells the cursor is still on the 3, so Backspace clears that and the 4 then replaces
    // the 2, giving 14. Right writes a blank and moves on, while F1 and a minus after a digit are
    // ignored.
    struct Case {
        // More than 6 cells are not given: with 9 asked for, 1234567 ends as 123457, which wraps
        // to 123457 - 131072 = -7615.
        int maxlen;
        const char* keys;
        // A number that does not fit 16 bits is still stored, wrapped: 40000 - 65536 = -25536. Esc
        // goes before overflow, so 40000<ESC> reports INPUT_ESC with that same value.
        int result;
        int value;
        const char* cells;  // seven cells from the first
    } cases[] = {
        {2, "7<CR>", INPUT_OK, 7, "7......"},
        {2, "123<CR>", INPUT_OK, 13, "13....."},
        // A cell that never held a character reads as a blank.
        {2, "<CR>", INPUT_OK, 0, "......."},
        {1, "-5<CR>", INPUT_OK, 5, "5......"},
        {6, "-5<CR>", INPUT_OK, -5, "-5....."},
        {6, "5-<CR>", INPUT_OK, 5, "5......"},
        {6, "-<CR>", INPUT_OK, 0, "-......"},
        {6, "12<BS><CR>", INPUT_OK, 12, "12 ...."},
        {6, "12<BS><BS><CR>", INPUT_OK, 1, "1  ...."},
        {6, "1<F1>2<L>3<CR>", INPUT_OK, 13, "13 ...."},
        {3, "123<BS>4<CR>", INPUT_OK, 14, "14 ...."},
        {6, "<R>5<CR>", INPUT_OK, 5, " 5....."},
        {6, "<BS>5<CR>", INPUT_OK, 5, "5......"},
        {6, "32767<CR>", INPUT_OK, 32767, "32767.."},
        {6, "-32768<CR>", INPUT_OK, -32768, "-32768."},
        {6, "40000<CR>", INPUT_OVERFLOW, -25536, "40000.."},
        // Too large even where the wrapped value comes out positive.
        {6, "70000<CR>", INPUT_OVERFLOW, 4464, "70000.."},
        {6, "-40000<CR>", INPUT_OVERFLOW, 25536, "-40000."},
        {6, "12<ESC>", INPUT_ESC, 12, "12....."},
        {6, "40000<ESC>", INPUT_ESC, -25536, "40000.."},
        {9, "1234567<CR>", INPUT_OVERFLOW, -7615, "123457."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.maxlen) + " " + k.keys);
        pc::reset_machine();
        fill_row(5);
        type(host, k.keys);
        int16_t value = 99;
        EXPECT_EQ(edit_int(5, 10, 0x1E, k.maxlen, &value), k.result);
        EXPECT_EQ(value, k.value);
        EXPECT_EQ(text_at(5, 10, 7), k.cells);
        EXPECT_EQ(host.pending(), 0u);
    }
}

TEST_F(EditFields, LongField) {
    constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
    struct Case {
        // Here the limit is 11 cells. With 12 asked for, 123456789012 ends as 12345678902, the
        // final 2 replacing the 1, and taking off 3 * 4294967296 gives -539222986.
        int maxlen;
        const char* keys;
        int result;
        // 4294967297 is 2^32 + 1 and is stored as 1, so a caller can tell an overflow by the
        // result code alone and not by the value.
        int32_t value;
    } cases[] = {
        {11, "2147483647<CR>", INPUT_OK, 2147483647},
        {11, "-2147483648<CR>", INPUT_OK, lowest},
        {11, "2147483648<CR>", INPUT_OVERFLOW, lowest},
        {11, "4294967297<CR>", INPUT_OVERFLOW, 1},
        {11, "99999999999<CR>", INPUT_OVERFLOW, 1215752191},
        {11, "-2147483649<CR>", INPUT_OVERFLOW, 2147483647},
        {12, "123456789012<CR>", INPUT_OVERFLOW, -539222986},
        {11, "<CR>", INPUT_OK, 0},
        {11, "4294967297<ESC>", INPUT_ESC, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.maxlen) + " " + k.keys);
        pc::reset_machine();
        type(host, k.keys);
        int32_t value = 99;
        EXPECT_EQ(edit_long(5, 10, 0x1E, k.maxlen, &value), k.result);
        EXPECT_EQ(value, k.value);
    }
}

TEST_F(EditFields, IntegerFieldCursorStaysOnTheLastCell) {
    pc::gfx::display_cursor(false);
    type(host, "123");
    int16_t value;
    EXPECT_THROW(edit_int(5, 10, 0x1E, 2, &value), pc::headless::ScriptExhausted);
    int row, col;
    cursor(0, &row, &col);
    EXPECT_EQ(row, 5);
    // The two cells are columns 10 and 11; the cursor does not move past the second, where the 3
    // has replaced the 2.
    EXPECT_EQ(col, 11);
    EXPECT_EQ(text_at(5, 10, 2), "13");
    EXPECT_EQ(attr_at(5, 11), 0x1E);
    EXPECT_TRUE(pc::gfx::cursor_displayed());
}

struct TextCase {
    int maxlen;
    const char* keys;
    // The length of the text, -1 when Enter ends an empty field, or 0 for Esc whatever was typed.
    int result;
    const char* text;
    const char* cells;  // seven cells from the first
};

TEST_F(EditFields, TextField) {
    // Right enters a blank, so a<R>b is a text of three characters, and Left deletes as Backspace
    // does. After five characters the cursor stands on a sixth cell, where letters and Right are
    // refused; Backspace there blanks that cell and the e. F1 is ignored.
    const TextCase cases[] = {
        {5, "abcdef<CR>", 5, "abcde", "abcde.."},
        {5, "ab<L><CR>", 1, "a", "a  ...."},
        {5, "<CR>", -1, "", "......."},
        {5, "<BS><CR>", -1, "", " ......"},
        {5, "ab<ESC>", 0, "ab", "ab....."},
        {5, "a<R>b<CR>", 3, "a b", "a b...."},
        {5, "ab<BS>c<CR>", 2, "ac", "ac ...."},
        {5, "aK;M<F1><CR>", 4, "aK;M", "aK;M..."},
        // From the cell past the end, Backspace takes the last character.
        {5, "abcde<BS><CR>", 4, "abcd", "abcd  ."},
        {5, "abcde<R>f<CR>", 5, "abcde", "abcde.."},
    };
    for (const TextCase& k : cases) {
        SCOPED_TRACE(k.keys);
        pc::reset_machine();
        fill_row(3);
        type(host, k.keys);
        // The z characters make a missing terminator visible, since EXPECT_STREQ would read on
        // into them.
        char buf[16] = "zzzzzzzzzzzzzzz";
        EXPECT_EQ(edit_text(3, 40, 0x1E, k.maxlen, buf), k.result);
        EXPECT_STREQ(buf, k.text);
        EXPECT_EQ(text_at(3, 40, 7), k.cells);
        EXPECT_EQ(host.pending(), 0u);
    }
}

TEST_F(EditFields, TextFieldOnAPageKeepsItsCursorOnTheLastCell) {
    // This field has no waiting cell past its end. After abc the cursor is still on the c, so a d
    // replaces it, and Backspace blanks the c and the b together, leaving a. After ab it is
    // already on the last cell, so Right does nothing and the c lands there.
    const TextCase cases[] = {
        {3, "abcd<CR>", 3, "abd", "abd...."},   {3, "abc<CR>", 3, "abc", "abc...."},
        {3, "ab<CR>", 2, "ab", "ab....."},      {3, "abc<BS><CR>", 1, "a", "a  ...."},
        {3, "ab<R>c<CR>", 3, "abc", "abc...."}, {3, "<CR>", -1, "", "......."},
        {1, "xy<CR>", 1, "y", "y......"},       {1, "x<BS><CR>", -1, "", " ......"},
    };
    for (const TextCase& k : cases) {
        SCOPED_TRACE(std::to_string(k.maxlen) + " " + k.keys);
        pc::reset_machine();
        fill_row(3, 1);
        type(host, k.keys);
        char buf[16] = "zzzzzzzzzzzzzzz";
        EXPECT_EQ(edit_text_on_page(3, 40, 0x1E, k.maxlen, 1, buf), k.result);
        EXPECT_STREQ(buf, k.text);
        EXPECT_EQ(text_at(3, 40, 7, 1), k.cells);
        // Editing on page 1 must leave page 0 as it was, here blank.
        EXPECT_EQ(text_at(3, 40, 7, 0), std::string(7, ' '));
    }

    pc::reset_machine();
    type(host, "abcd");
    char buf[4];
    EXPECT_THROW(edit_text_on_page(3, 40, 0x1E, 3, 1, buf), pc::headless::ScriptExhausted);
    int row, col;
    cursor(1, &row, &col);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(col, 42);
    EXPECT_EQ(attr_at(3, 42, 1), 0x1E);
}

TEST_F(EditFields, MouseLeftIsEnterBothAreEscRightAloneIsIgnored) {
    use_mouse();
    // The pass that sees a right click also looks for a key once: the idle
    // wait keeps the next click for the next read.
    host.keys("12").click(1).idle().click(0);
    int16_t small = 0;
    EXPECT_EQ(edit_int(5, 10, 0x1E, 6, &small), INPUT_OK);
    EXPECT_EQ(small, 12);

    // The right click changes nothing, so both buttons, acting as Esc, still store the 2.5 typed
    // before it.
    host.keys("2.5").click(1).idle().both_buttons();
    double real = 0;
    EXPECT_EQ(edit_real(6, 10, 0x1E, &real), INPUT_ESC);
    EXPECT_EQ(real, 2.5);

    host.keys("3").extended(pc::key::SCAN_F1);
    EXPECT_EQ(edit_real(6, 10, 0x1E, &real), INPUT_HELP);
    EXPECT_EQ(real, 3.0);

    host.keys("ab").click(1).idle().keys("c").click(0);
    char buf[8];
    EXPECT_EQ(edit_text(7, 10, 0x1E, 5, buf), 3);
    EXPECT_STREQ(buf, "abc");

    // With nothing typed, a left click ends the field as Enter does: the result is INPUT_OK, and
    // the earlier 5 is replaced by 0.
    host.click(0);
    int32_t wide = 5;
    EXPECT_EQ(edit_long(8, 10, 0x1E, 11, &wide), INPUT_OK);
    EXPECT_EQ(wide, 0);
    EXPECT_EQ(host.pending(), 0u);
}

TEST_F(EditFields, TextPopupBox) {
    for (int r = 4; r <= 8; ++r) fill_row(r);
    type(host, "abcde");
    char buf[8];
    // The last argument asks for the screen to be restored, but that happens after the field has
    // ended, so the throw leaves the box in place. Its 14 columns are two borders, the label at
    // 12-16, the field at 18-21 and a blank on either side of each.
    EXPECT_THROW(prompt_text_popup(5, 10, 0x1F, 0x1E, "Name:", 4, buf, 0, 1),
                 pc::headless::ScriptExhausted);
    // Box over rows 5-7, columns 10-23; the field's four cells at 18-21.
    EXPECT_EQ(char_at(5, 10), 201);
    EXPECT_EQ(char_at(5, 23), 187);
    EXPECT_EQ(char_at(7, 10), 200);
    EXPECT_EQ(char_at(7, 23), 188);
    EXPECT_EQ(char_at(6, 10), 186);
    EXPECT_EQ(char_at(6, 23), 186);
    EXPECT_EQ(attr_at(5, 10), 0x1F);
    EXPECT_EQ(text_at(6, 11, 12), " Name: abce ");
    EXPECT_EQ(attr_at(6, 12), 0x1E);
    EXPECT_EQ(attr_at(6, 21), 0x1E);
    EXPECT_EQ(text_at(5, 9, 1), ".");
    EXPECT_EQ(text_at(5, 24, 1), ".");
    EXPECT_EQ(text_at(4, 10, 14), std::string(14, '.'));
    EXPECT_EQ(text_at(8, 10, 14), std::string(14, '.'));
    int row, col;
    cursor(0, &row, &col);
    EXPECT_EQ(row, 6);
    EXPECT_EQ(col, 21);
}

TEST_F(EditFields, TextPopupRestoresTheScreenWhenAskedTo) {
    fill_pattern();
    auto before = pc::machine().pages[0].cells;
    type(host, "ab<CR>");
    char buf[8];
    EXPECT_EQ(prompt_text_popup(5, 10, 0x1F, 0x1E, "Name:", 4, buf, 0, 1), 2);
    EXPECT_STREQ(buf, "ab");
    EXPECT_EQ(pc::machine().pages[0].cells, before);

    type(host, "<ESC>");
    // With 0 as the last argument the box and its label stay on the screen after the prompt
    // returns.
    EXPECT_EQ(prompt_text_popup(5, 10, 0x1F, 0x1E, "Name:", 4, buf, 0, 0), 0);
    EXPECT_EQ(char_at(5, 10), 201);
    EXPECT_EQ(text_at(6, 12, 5), "Name:");
}

TEST_F(EditFields, RealPopupBox) {
    for (int r = 7; r <= 11; ++r) fill_row(r);
    type(host, "1");
    double value;
    // The label takes columns 22-24 and the field starts after one blank, at 26. Unlike the text
    // popup, there is no blank between the field and the right border.
    EXPECT_THROW(prompt_real_popup(8, 20, 0x1F, 0x1E, "x =", &value, 1),
                 pc::headless::ScriptExhausted);
    // Box over rows 8-10, columns 20-38; twelve field cells 26-37 fill it.
    EXPECT_EQ(char_at(8, 20), 201);
    EXPECT_EQ(char_at(8, 38), 187);
    EXPECT_EQ(char_at(10, 20), 200);
    EXPECT_EQ(char_at(10, 38), 188);
    EXPECT_EQ(char_at(9, 38), 186);
    EXPECT_EQ(text_at(9, 21, 17), " x = 1           ");
    EXPECT_EQ(text_at(8, 19, 1), ".");
    EXPECT_EQ(text_at(8, 39, 1), ".");

    pc::reset_machine();
    type(host, "123456789E-56");
    EXPECT_THROW(prompt_real_popup(8, 20, 0x1F, 0x1E, "x =", &value, 1),
                 pc::headless::ScriptExhausted);
    // The 13th character lands on the right border.
    EXPECT_EQ(text_at(9, 26, 13), "123456789E-56");
    EXPECT_EQ(attr_at(9, 38), 0x1E);
}

TEST_F(EditFields, RealPopupRestoresTheScreenWhenAskedTo) {
    fill_pattern();
    auto before = pc::machine().pages[0].cells;
    type(host, "2.5<CR>");
    double value = 0;
    EXPECT_EQ(prompt_real_popup(8, 20, 0x1F, 0x1E, "x =", &value, 1), INPUT_OK);
    EXPECT_EQ(value, 2.5);
    EXPECT_EQ(pc::machine().pages[0].cells, before);

    type(host, "<CR>");
    // Enter on the empty field also overwrites the 2.5 from the call before with 0.
    EXPECT_EQ(prompt_real_popup(8, 20, 0x1F, 0x1E, "x =", &value, 0), INPUT_EMPTY);
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(char_at(8, 20), 201);
}

}  // namespace
