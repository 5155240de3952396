#include "circlet/circlet.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/hosts/headless.h"
#include "pc/keys.h"
#include "screenlib/screenlib.h"
#include "solver/solver.h"
#include "solver/tallyvox.h"
#include "solver/tests/protocol_fixture.h"
#include "tests/support/damaged_files.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace pc::literals;
using pc::headless::attr_at;
using pc::headless::char_at;
using pc::headless::row_text;
using pc::headless::text_at;

using Bank = std::vector<double>;
constexpr int EXT = 0x100;
using namespace pc::key;

using test_support::slurp;

// Only the pointer is passed on, so a bank given here must hold a value for each of the nine
// registers.
std::string dump(const Bank& b) { return solver::register_dump(b.data()); }

// A directory of its own per test, with the colours the fixture expects.
class Circlet : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(tmp.enter((fs::temp_directory_path() / "circlet_XXXXXX").string()));
        std::ofstream("kestrel.cfg") << "1 14 48 3 12 132 10 \n";
    }
    void TearDown() override {
        tmp.leave();
        tmp.remove();
        ProtocolTest::TearDown();
    }
    void type(const std::vector<int>& keys) {
        for (int k : keys) {
            if (k & EXT)
                host.extended(static_cast<uint8_t>(k & 0xFF));
            else
                host.key(static_cast<uint8_t>(k));
        }
    }
    // Runs circlet on the keys; false when it was still waiting at their end.
    bool run(const std::vector<int>& keys) {
        type(keys);
        try {
            EXPECT_EQ(circlet::circlet_main(), 0);
            return true;
        } catch (const pc::headless::ScriptExhausted&) {
            return false;
        }
    }
    // Where an item of the formula menu stands on the screen.
    static int item_col(const pc::Page& p, int row, const char* item) {
        std::string line = text_on(p, row, 0, pc::COLS);
        size_t at = line.find(item);
        return at == std::string::npos ? -1 : static_cast<int>(at);
    }

    test_support::TempDir tmp;
};

TEST_F(Circlet, StartsFromTheHandOverFileBesideItsMenu) {
    std::ofstream("handoff.dat") << dump({1, 2, 3, 4, 5, 6, 7, 8, 9});
    // With no keys at all the run stops at the menu's first wait, so the opening screen is what
    // gets checked.
    ASSERT_FALSE(run({}));
    EXPECT_EQ(text_at(0, 9, 11), "┤ VELT    ├"_cp437);
    EXPECT_EQ(text_at(0, 56, 11), "┤ RANE    ├"_cp437);
    EXPECT_EQ(text_at(2, 10, 15), "#4 = 4.000e+000");
    EXPECT_EQ(text_at(4, 26, 26), "> ELECTRONICS TECHNOLOGY <");
    EXPECT_EQ(text_at(23, 14, 42), "The Selections with * have an info screen.");
    EXPECT_EQ(attr_at(23, 14), box);
    EXPECT_NE(row_text(6).find("Select Formula Option"), std::string::npos);
    // Two columns, row by row from row 7.
    const pc::Page& p = pc::machine().pages[0];
    int first = item_col(p, 7, " XL = 2πfL"_cp437);
    ASSERT_GE(first, 0);
    EXPECT_EQ(attr_at(7, first), highlight);
    EXPECT_GT(item_col(p, 7, " XC = 1/2πfC"_cp437), first);
    EXPECT_EQ(item_col(p, 15, "*Tee to Pi (Wye to Delta)"), first);
    EXPECT_EQ(item_col(p, 16, " Tallyvox"), first);
    EXPECT_EQ(std::string(solver::access_section_title(0, nullptr)), "> ELECTRONICS TECHNOLOGY <");
}

TEST_F(Circlet, EscAtOnceWritesTheRegistersAsRead) {
    struct Case {
        bool file;
        Bank want;
    } cases[] = {{true, {1, -2.5, 3e-9, 4, 5, 6, 7, 8, 9}}, {false, Bank(9, 0.0)}};
    for (const Case& c : cases) {
        fs::remove("handoff.dat");
        if (c.file) std::ofstream("handoff.dat") << dump(c.want);
        std::fill(std::begin(solver::register_bank), std::end(solver::register_bank), 0.0);
        // A missing file is reported until a key.
        if (c.file)
            ASSERT_TRUE(run({ESC}));
        else
            ASSERT_TRUE(run({' ', ESC}));
        EXPECT_EQ(slurp("handoff.dat"), dump(c.want)) << c.file;
    }
}

TEST_F(Circlet, MenuComesBackOnTheItemChosen) {
    struct Case {
        std::vector<int> keys;
        int row;
        const char* item;  // highlighted when the menu is back
    } cases[] = {
        {{EXT | SCAN_DOWN, ENTER, ESC},
         8,
         "*Transconductance Curve"},  // its solve-for menu, left with Esc
        {{EXT | SCAN_DOWN, EXT | SCAN_F1}, 7, " XL = 2πfL"_cp437},  // F1: no help, item 1
        {{EXT | SCAN_UP, ENTER, ESC}, 16, " Tallyvox"},             // Tallyvox and out again
    };
    for (const Case& c : cases) {
        pc::reset_machine();
        ASSERT_FALSE(run(c.keys));
        const pc::Page& p = pc::machine().pages[0];
        int col = item_col(p, c.row, c.item);
        ASSERT_GE(col, 0) << c.item;
        EXPECT_EQ(attr_at(c.row, col), highlight) << c.item;
        EXPECT_EQ(text_at(23, 14, 10), "The Select") << c.item;
    }
}

TEST_F(Circlet, RegisterStoredInTallyvoxReachesThePanelAndTheFile) {
    // e: enter a number into a register; 2.5, then register 4.
    type({EXT | SCAN_UP, ENTER, 'e', '2', '.', '5', ENTER, '4'});
    host.mark("tallyvox");
    type({ESC});
    host.mark("menu");
    ASSERT_TRUE(run({ESC}));
    // When Esc left Tallyvox, its list showed the register; when the last
    // Esc left the menu, the panel did.
    const pc::Page& tallyvox = at_mark("tallyvox");
    EXPECT_EQ(text_on(tallyvox, 7, 54, 15), "#4 = 2.500e+000");
    const pc::Page& menu = at_mark("menu");
    EXPECT_EQ(text_on(menu, 2, 10, 15), "#4 = 2.500e+000");
    EXPECT_EQ(slurp("handoff.dat"), dump({0, 0, 0, 2.5, 0, 0, 0, 0, 0}));
}

TEST_F(Circlet, UnwrittenHandOverFileIsShownUntilAKey) {
    chmod(".", 0555);
    bool as_nobody = geteuid() == 0 && seteuid(65534) == 0;
    int probe = open("probe", O_CREAT | O_WRONLY, 0644);
    bool writable = probe >= 0;
    if (writable) close(probe);
    // A key for the missing file at start, Esc, a key for the failed write.
    if (!writable) {
        type({' ', ESC});
        host.mark("write failure");
    }
    bool ended = !writable && run({'x'});
    if (as_nobody && seteuid(0) != 0) std::abort();
    chmod(".", 0700);
    if (writable) GTEST_SKIP() << "nothing stops writes here";
    EXPECT_TRUE(ended);
    const pc::Page& last = at_mark("write failure");
    EXPECT_EQ(text_on(last, 23, 14, 27), "Error opening HANDOFF.DAT ?");
    EXPECT_EQ(attr_on(last, 23, 14), alert);
    EXPECT_FALSE(fs::exists("handoff.dat"));
}

TEST_F(Circlet, UnreadableHandOverFileIsShownUntilAKey) {
    std::ofstream("handoff.dat") << "inf 2 3 4 5 6 7 8 9";
    host.mark("waiting");
    ASSERT_FALSE(run({' '}));
    ASSERT_EQ(host.seen.size(), 1u) << "one wait before the menu's";
    const pc::Page& waiting = at_mark("waiting");
    EXPECT_EQ(text_on(waiting, 23, 14, 25), "Error opening HANDOFF.DAT");
    EXPECT_EQ(attr_on(waiting, 23, 14), error);
    // Only after the key does the menu's own line take its place.
    EXPECT_EQ(text_at(23, 14, 14), "The Selections");
}

TEST_F(Circlet, DamagedHandOverFileChangesNoRegisterAndGoesBackAsTheBankStands) {
    for (const test_support::DamagedFile& f : test_support::damaged_files(
             {"9", "8", "7", "6", "5", "4", "3", "2", "1"}, test_support::not_finite_numbers)) {
        SCOPED_TRACE(f.what + ": \"" + f.content + '"');
        pc::reset_machine();
        solver::reset_shared_state();
        std::ofstream("handoff.dat", std::ios::trunc) << f.content;
        host.forget_marks();
        // A key for the refusal, then Esc in the menu.
        host.mark("waiting").key(' ').mark("menu");
        ASSERT_TRUE(run({ESC}));
        EXPECT_EQ(text_on(at_mark("waiting"), 23, 14, 25), "Error opening HANDOFF.DAT");
        for (int n = 1; n <= 9; ++n)
            EXPECT_EQ(text_on(at_mark("menu"), 1 + (n - 1) / 3, 10 + 20 * ((n - 1) % 3), 15),
                      std::string("#") + std::to_string(n) + " = 0.000e+000");
        EXPECT_EQ(slurp("handoff.dat"), dump(Bank(9, 0.0)));
    }
}

// ------------------------------------------------------------------ circlet's Tallyvox routines

TEST_F(Circlet, PickerTakesDigitsItemsAndEsc) {
    // "0", F1 and any other hot letter open the menu again, on item 1.
    struct Case {
        std::vector<int> keys;
        int want;
    } cases[] = {
        {{'7'}, 7},        {{'0', '3'}, 3}, {{EXT | SCAN_F1, '5'}, 5},
        {{'x', ENTER}, 1}, {{ESC}, 0},      {{EXT | SCAN_DOWN, EXT | SCAN_DOWN, ENTER}, 3},
    };
    for (const Case& c : cases) {
        pc::reset_machine();
        host.forget_marks();
        host.mark("picker");
        type(c.keys);
        EXPECT_EQ(circlet::pick_register_fixed(), c.want) << c.keys.size();
        // Items in the text colour at (4,39), the cells under the box kept.
        EXPECT_EQ(text_on(at_mark("picker"), 5, 41, 6), "Reg 1 ");
        EXPECT_EQ(attr_on(at_mark("picker"), 6, 41), text);
        EXPECT_EQ(text_at(6, 41, 6), std::string(6, ' '));
    }
}

TEST_F(Circlet, RegisterListFramesAndFormsTheValues) {
    struct Case {
        int fixed;
        double value;
        const char* line;
    } cases[] = {
        {0, 12.5, "#1 = 1.250e+001"},  {1, 12.5, "#1 = 12.500000"},
        {0, 1e8, "#1 = 1.000e+008"},   {1, 1e8, "#1 = 1.000e+008"},
        {1, -1e8, "#1 = -1.000e+008"}, {1, -9999999, "#1 = -9999999.000000"},
    };
    for (const Case& c : cases) {
        pc::reset_machine();
        // The screen starts filled, so the blanks checked below show that the list clears its own
        // window.
        fill_screen();
        solver::calc_display_fixed = c.fixed;
        solver::register_bank[0] = c.value;
        circlet::draw_register_list_fixed();
        std::string line = c.line;
        // The comparison runs one cell past the line to catch leftovers right behind it.
        EXPECT_EQ(text_at(4, 54, static_cast<int>(line.size()) + 1), line + " ") << c.line;
        EXPECT_EQ(attr_at(4, 54), box);
    }
    // Single sides, double top and bottom, over rows 3-13 and columns 52-77.
    EXPECT_EQ(char_at(3, 52), 213);
    // The inner size of 9 rows by 24 columns puts this corner at row 3 + 9 + 1 = 13 and column 52
    // + 24 + 1 = 77.
    EXPECT_EQ(char_at(13, 77), 190);
    EXPECT_EQ(char_at(8, 52), 179);
    EXPECT_EQ(char_at(13, 60), 205);
    EXPECT_EQ(text_at(3, 59, 13), "> REGISTERS <");
    EXPECT_EQ(attr_at(3, 59), text);
    EXPECT_EQ(text_at(12, 54, 13), "#9 = 0.000000");  // the last case shows fixed
    EXPECT_EQ(text_at(12, 70, 5), std::string(5, ' '));
}

}  // namespace
