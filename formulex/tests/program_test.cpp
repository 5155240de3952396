// Start-up: what formulex asks of kestrel.cfg, how the fonts and the adapter
// choose the display; then the menu, the way a page ends, and one page drawn
// in the VGA layout.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "formulex/tests/formulex_fixture.h"
#include "pc/cp437.h"
#include "pc/png.h"
#include "tests/support/damaged_files.h"
#include "tests/support/temp_dir.h"

using namespace pc::literals;
using pc::headless::attr_at;
using pc::headless::text_at;

namespace {

// The build has to define this macro as a string; the reference pictures are looked up below it.
const std::string golden_dir = FORMULEX_GOLDEN_DIR;

using test_support::ReadOnlyDirectory;

void expect_cursor(int row, int col) {
    // No cursor position is -1, so the checks fail if get_cursor leaves the values untouched.
    int r = -1, c = -1;
    pc::video::get_cursor(0, &r, &c);
    EXPECT_EQ(r, row);
    EXPECT_EQ(c, col);
}

TEST_F(FormulexTest, WithoutKestrelCfgItStopsAndMakesNone) {
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(text_at(1, 1, 24), "Can't open Kestrel.cfg ?");
    EXPECT_EQ(text_at(2, 1, 37), "This program requires Veltrane to run");
    EXPECT_EQ(attr_at(1, 1), 7);
    EXPECT_EQ(attr_at(2, 1), 7);
    expect_cursor(3, 0);
    EXPECT_EQ(pc::take_last_words(),
              "Can't open Kestrel.cfg ?\nThis program requires Veltrane to run\n");
    EXPECT_FALSE(config_exists());
    // A shot is taken at each wait for input, so an empty list proves that the program stopped
    // without asking for a key.
    EXPECT_TRUE(host.shots.empty());
}

TEST_F(FormulexTest, AKestrelCfgThatIsNotAFileCannotBeOpened) {
    for (test_support::NotAFile kind : test_support::not_files) {
        ASSERT_NO_FATAL_FAILURE(test_support::put_not_a_file("kestrel.cfg", kind));
        EXPECT_EQ(run(), 1) << test_support::describe(kind);
        EXPECT_EQ(text_at(1, 1, 24), "Can't open Kestrel.cfg ?") << test_support::describe(kind);
        EXPECT_EQ(text_at(2, 1, 37), "This program requires Veltrane to run");
        // Empties the kept words so that one round's reason does not reach the next.
        pc::take_last_words();
    }
}

TEST_F(FormulexTest, AShortKestrelCfgIsDeleted) {
    // These give none, three and fewer than seven numbers: in the last one the word in fifth place
    // spoils a file that otherwise has enough entries.
    for (const char* content : {"", "1 14 48 \n", "1 14 48 3 twelve 132 10 \n"}) {
        SCOPED_TRACE(content);
        pc::reset_machine();
        put_config(content);
        EXPECT_EQ(run(), 1);
        EXPECT_FALSE(config_exists());
        EXPECT_EQ(text_at(1, 0, 34), "NOTE :Invalid Kestrel.cfg deleted.");
        // The message has 21 characters; the 22nd cell checked is the blank after it.
        EXPECT_EQ(text_at(2, 0, 22), "      Rerun Veltrane. ");
        EXPECT_EQ(attr_at(1, 0), 7);
        EXPECT_EQ(attr_at(2, 6), 7);
        expect_cursor(2, 0);
        EXPECT_EQ(pc::take_last_words(),
                  "NOTE :Invalid Kestrel.cfg deleted.\n      Rerun Veltrane.\n");
    }
}

TEST_F(FormulexTest, AKestrelCfgDamagedInAnyFieldIsDeletedAndChangesNothing) {
    // The files are made from seven field values, one for each number load_configuration wants, so
    // every position gets its turn at being damaged.
    for (const test_support::DamagedFile& f : test_support::damaged_files(
             {"1", "30", "79", "27", "78", "206", "47"}, test_support::not_integers, " ")) {
        SCOPED_TRACE(f.what + ": \"" + f.content + '"');
        pc::reset_machine();
        // Puts the shared settings back, so each round is compared from the same starting point.
        screenlib::reset_shared_state();
        put_config(f.content);
        int* globals[] = {&screenlib::monitor_type,     &screenlib::text_colour,
                          &screenlib::highlight_colour, &screenlib::box_colour,
                          &screenlib::error_colour,     &screenlib::alert_colour,
                          &screenlib::section_colour};
        // Taken by value before the run. The comparison holds because load_configuration assigns
        // the shared settings only after all seven numbers are read.
        std::vector<int> before;
        for (int* g : globals) before.push_back(*g);
        EXPECT_EQ(run(), 1);
        std::vector<int> after;
        for (int* g : globals) after.push_back(*g);
        EXPECT_EQ(after, before);
        EXPECT_FALSE(config_exists());
        EXPECT_EQ(text_at(1, 0, 34), "NOTE :Invalid Kestrel.cfg deleted.");
        pc::take_last_words();
    }
}

TEST_F(FormulexTest, AShortKestrelCfgThatCannotBeDeletedStays) {
    put_config("1 14 48 \n");
    int code;
    {
        ReadOnlyDirectory guard;
        if (!guard.holds()) GTEST_SKIP() << "the directory cannot be made read-only";
        code = run();
    }
    EXPECT_EQ(code, 1);
    EXPECT_EQ(text_at(1, 0, 43), "Error when trying to delete old Kestrel.cfg");
    EXPECT_EQ(attr_at(1, 0), 7);
    // The row that would hold the advice to rerun is blank: the failed removal has its own single
    // message, and the program exits before the other one.
    EXPECT_EQ(text_at(2, 0, 10), std::string(10, ' '));
    expect_cursor(2, 0);
    EXPECT_EQ(pc::take_last_words(), "Error when trying to delete old Kestrel.cfg\n");
    EXPECT_TRUE(config_exists());
}

// One combination of file, fonts and adapter with the display it must lead to. The last three
// numbers are the attributes expected in the menu, which in graphics differ from the file's
// highlight.
struct DisplayCase {
    const char* name;
    const char* config;
    bool fonts;
    pc::gfx::Adapter adapter;
    int graphics_mode;
    int video_mode;  // of the menu
    int text, highlight, box;
};

const DisplayCase display_cases[] = {
    // The video modes decide, not the monitor type of the file.
    {"VGA, a monochrome file", mono_config, true, pc::gfx::ADAPTER_VGA, 2, 18, 7, 15, 7},
    {"EGA", colour_config, true, pc::gfx::ADAPTER_EGA, 1, 16, 14, 15, 3},
    {"CGA: text", colour_config, true, pc::gfx::ADAPTER_CGA, 0, 3, 14, 48, 3},
    {"no fonts: text", colour_config, false, pc::gfx::ADAPTER_VGA, 0, 3, 14, 48, 3},
};

// The monochrome file asks for highlight 112, yet the VGA case expects 15, because choose_display
// overrides it in graphics. The two text cases keep the file's 48.
TEST_F(FormulexTest, FontsAndAdapterChooseTheDisplay) {
    for (const DisplayCase& c : display_cases) {
        SCOPED_TRACE(c.name);
        pc::reset_machine();
        host.shots.clear();
        put_config(c.config);
        pc::gfx::set_font_directory(c.fonts ? pc::gfx::default_font_directory() : "");
        pc::gfx::set_adapter(c.adapter);
        int title_pixels = 0;
        // Looks while the menu is still up, at the first wait; once run returns, the graphics
        // picture is gone. It counts pixels of colour 11 in a strip that starts at the title's own
        // position, x 30 and y 40.
        host.on_wait = [&] {
            for (int y = 40; y < 80; ++y)
                for (int x = 30; x < 600; ++x) title_pixels += pc::gfx::get_pixel(x, y) == 11;
            host.on_wait = nullptr;
        };
        host.key(ESC);
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(formulex::graphics_mode, c.graphics_mode);
        // Esc is the only key queued, so the program waits once and the single shot is the menu.
        ASSERT_EQ(host.shots.size(), 1u);
        const Shot& menu = host.shots[0];
        EXPECT_EQ(menu.video_mode, c.video_mode);
        EXPECT_EQ(menu.text(8, 22, 21), "Constant Acceleration");
        // The first item sits on row 8 and is highlighted at the start, the second on row 9 is
        // plain, and row 7, column 20 is the corner of the box.
        EXPECT_EQ(menu.at(8, 22).attr, c.highlight);
        EXPECT_EQ(menu.at(9, 22).attr, c.text);
        EXPECT_EQ(menu.at(7, 20).attr, c.box);
        bool text_title =
            menu.row(1).find("DISPLAY FORMULAS & EQUATIONS MENU") != std::string::npos;
        EXPECT_EQ(text_title, c.graphics_mode == 0);
        EXPECT_EQ(title_pixels > 0, c.graphics_mode != 0);
        // Back in text mode with the fonts released.
        EXPECT_EQ(pc::gfx::video_mode(), pc::gfx::MODE_TEXT);
        EXPECT_EQ(pc::gfx::graphics_state().fonts.empty(), c.graphics_mode != 0 || !c.fonts);
    }
}

TEST_F(FormulexTest, TheTextMenuShowsAPageAndKeepsItsPlace) {
    pc::gfx::set_font_directory("");
    put_config(colour_config);
    // Four keys make four waits: the menu, the menu after Down, the page, and the menu again. The
    // indexes into shots below depend on this sequence.
    host.extended(SCAN_DOWN).key(ENTER).keys(" ").key(ESC);
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(host.shots.size(), 4u);

    const Shot& menu = host.shots[0];
    // Centred the library's way: an odd blank goes to the left.
    EXPECT_EQ(menu.row(1), std::string(21, ' ') + "▌≡ DISPLAY FORMULAS & EQUATIONS MENU ≡▌"_cp437 +
                               std::string(20, ' '));
    // Sixteen characters leave 64 blanks, split 33 and 31: text of even length lands one column
    // right of the middle.
    EXPECT_EQ(menu.row(23), std::string(33, ' ') + "█ Version 1.01 █"_cp437 + std::string(31, ' '));
    EXPECT_EQ(menu.at(1, 21).attr, 14);
    EXPECT_NE(menu.row(7).find(" Select Option "), std::string::npos);
    for (int item = 0; item < formulex::MENU_COUNT; ++item) {
        std::string text = formulex::display_menu[item];
        // Item index 0 is on row 8, so the twelfth item is on row 19. The string's size serves as
        // the width because each character is one byte.
        EXPECT_EQ(menu.text(8 + item, 22, static_cast<int>(text.size())), text);
    }
    // The key prompt belongs to the pages, so the menu must leave its row blank.
    EXPECT_EQ(menu.row(24), std::string(80, ' '));

    const Shot& page = host.shots[2];
    EXPECT_NE(page.row(1).find("<<<<< WORK - ENERGY - MOMENTUM >>>>>"), std::string::npos);
    EXPECT_EQ(page.row(24),
              std::string(28, ' ') + "Press any key to continue" + std::string(27, ' '));
    EXPECT_EQ(page.at(24, 28).attr, 14);
    // The version line stood on this row in the menu; the screen is cleared between the menu and
    // the page.
    EXPECT_EQ(page.row(23), std::string(80, ' ')) << "the menu is gone";

    const Shot& again = host.shots[3];
    EXPECT_EQ(again.at(9, 22).attr, 48) << "the page's item stays highlighted";
    EXPECT_EQ(again.at(8, 22).attr, 14);
}

TEST_F(FormulexTest, EscF1AndTheLastItemEndTheProgram) {
    pc::gfx::set_font_directory("");
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        pc::reset_machine();
        host.shots.clear();
        put_config(colour_config);
        if (way == 0) host.key(ESC);
        if (way == 1) host.extended(SCAN_F1);
        if (way == 2) {
            // Eleven steps down from item 1 reach item 12, the one that leaves.
            for (int i = 1; i < formulex::MENU_COUNT; ++i) host.extended(SCAN_DOWN);
            host.key(ENTER);
        }
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(host.pending(), 0u);
        // Choosing the last item ends in 0 as well, because formulex_main turns any choice without
        // a page into 0.
        EXPECT_EQ(formulex::display_menu_choice, 0);
        // No shot may show the key prompt, which proves that none of the three ways opened a page
        // first.
        for (const Shot& s : host.shots)
            EXPECT_EQ(s.row(24).find("Press any key"), std::string::npos);
        EXPECT_EQ(pc::headless::row_text(1), std::string(80, ' '));
    }
}

TEST_F(FormulexTest, AnExtendedKeyEndsAPageAndLeavesNothingForTheMenu) {
    pc::gfx::set_font_directory("");
    put_config(colour_config);
    // Were the scan code left behind, the menu would take it for F1 and end.
    host.key(ENTER).extended(SCAN_F1).key(ESC);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(host.pending(), 0u);
    // Menu, page, menu: the third wait exists only if the page used up both bytes of F1.
    ASSERT_EQ(host.shots.size(), 3u);
    EXPECT_NE(host.shots[1].row(1).find("CONSTANT ACCELERATION"), std::string::npos);
    EXPECT_NE(host.shots[2].row(7).find(" Select Option "), std::string::npos);
}

// Needs no adapter call: it runs on the one a reset machine has, with the fonts the fixture sets
// up.
TEST_F(FormulexTest, TheConstantsPageInVga) {
    put_config(colour_config);
    // Two flags keep the failures apart: the first stays false if the page never appeared, the
    // second if it appeared but its picture differs.
    bool looked = false, matched = false;
    host.on_wait = [&] {
        // Runs at each wait but compares once, at the first that shows the title in a graphics
        // mode. The picture has to be compared here, while the page is still on the screen.
        if (!looked && pc::gfx::in_graphics_mode() &&
            screen_now().row(1).find("<<<<< CONSTANTS >>>>>") != std::string::npos) {
            looked = true;
            matched = pc::gfx::png_matches(golden_dir + "/constants_vga.png");
        }
    };
    // Two steps down lead from item 1 to item 3, the constants; the space ends the page and Esc
    // the menu.
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER).keys(" ").key(ESC);
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(looked);
    EXPECT_TRUE(matched);
}

}  // namespace
