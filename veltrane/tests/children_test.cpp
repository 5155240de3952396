/*
 * Runs veltrane's child programs and its DOS shell against a scripted host and checks the screen,
 * the registers and the files afterwards. The keys are queued first, host.child stands in for the
 * program and does its work while veltrane waits, and a start function or the whole main menu then
 * runs. Pages kept at a mark show a report that the redrawn main frame has since replaced. Two
 * files carry state between the programs: kestrel.cfg the monitor type and colours, handoff.dat
 * the registers. Both are opened by bare name, so the tests depend on the fixture's change of
 * directory.
 */
#include "veltrane/children.h"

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
#include "solver/tests/protocol_fixture.h"
#include "tests/support/damaged_files.h"
#include "tests/support/temp_dir.h"
#include "veltrane/veltrane.h"

namespace {

namespace fs = std::filesystem;
using namespace pc::literals;
using pc::headless::attr_at;
using pc::headless::text_at;

using Bank = std::vector<double>;

using test_support::slurp;
using namespace pc::key;

// Each test in a directory of its own, where the hand-over file is written.
class Children : public ProtocolTest {
protected:
    // The order counts: the base fixture comes first, and a failure to enter the directory returns
    // from here before the menu state is set. The tests name their files without a path, so they
    // must not start outside it.
    void SetUp() override {
        ProtocolTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(
            tmp.enter((fs::temp_directory_path() / "veltrane_children_XXXXXX").string()));
        veltrane::main_menu_choice = 1;
        veltrane::current_directory = "/home/student";
    }
    void TearDown() override {
        tmp.leave();
        tmp.remove();
        ProtocolTest::TearDown();
    }
    // Copies as many values as b holds and checks no bound, so b must not be longer than
    // register_bank. Nine values replace the whole bank.
    static void set_bank(const Bank& b) { std::copy(b.begin(), b.end(), solver::register_bank); }
    static Bank bank() {
        return Bank(std::begin(solver::register_bank), std::end(solver::register_bank));
    }
    // The main frame is back: its title, and the status panel's clear area.
    static bool main_frame_shown() {
        return text_at(1, 10, 19) == "≡ Veltrane V3.72ß ≡"_cp437 &&
               text_at(23, 2, 11) == "MESSAGES >>";
    }

    test_support::TempDir tmp;
};

struct ChildCase {
    int item;
    veltrane::MenuAction start;
    const char* program;
    const char* missing;  // the report's first line
    const char* memory;
    const char* failure;
};

const ChildCase child_cases[] = {
    {5, veltrane::start_formulex, "formulex", "Formulex.exe can't be found ?",
     "Not enough memory to run FORMULEX", "DOS Error running FORMULEX"},
    {7, veltrane::start_circlet, "circlet", "CIRCLET.exe can't be found ?",
     "Not enough memory to run CIRCLET", "DOS Error running CIRCLET"},
    {12, veltrane::start_curvix, "curvix", "CURVIX.exe can't be found ?",
     "Not enough memory to run CURVIX", "DOS Error running CURVIX"},
    {14, veltrane::start_tabulon, "tabulon", "Tabulon.exe can't be found ?",
     "Not enough memory to run Tabulon", "DOS Error running Tabulon"},
    {15, veltrane::start_gyrant, "gyrant", "Gyrant.exe can't be found ?",
     "Not enough memory to run Gyrant", "DOS Error running Gyrant"},
    {17, veltrane::start_wendle, "wendle", "Wendle.exe can't be found ?",
     "Not enough memory to run Wendle", "DOS Error running Wendle"},
};

TEST_F(Children, EachItemStartsItsProgramAndComesBackToItsItem) {
    for (const ChildCase& c : child_cases) {
        pc::reset_machine();
        host.started.clear();
        bool cleared = false;
        // The screen has to be sampled while the child runs: once it returns, the main frame is
        // drawn again and the cleared screen is gone.
        host.child = [&](const std::vector<std::string>&) {
            cleared = text_at(1, 0, 80) == std::string(80, ' ');
        };
        veltrane::main_menu_choice = c.item;
        host.key(ENTER);
        // ENTER starts the child, and after it the menu waits for a key that the script does not
        // have. The exception is thus the sign that control came back to the menu, whose screen
        // stays as it was drawn.
        EXPECT_THROW(veltrane::run_main_menu(), pc::headless::ScriptExhausted);
        EXPECT_EQ(host.started, std::vector<std::string>{c.program}) << c.item;
        EXPECT_TRUE(cleared) << c.program << ": the child gets a clear screen";
        EXPECT_TRUE(main_frame_shown()) << c.program;
        // The highlight is back on the item that started it.
        int row = 8 + (c.item - 1) / 3, col = 4 + 24 * ((c.item - 1) % 3);
        // Items run left to right in three columns of 24 cells. For curvix, item 12, row is 8 + 11
        // / 3 = 11 and col is 4 + 24 * (11 % 3) = 52.
        EXPECT_EQ(attr_at(row, col), highlight) << c.program;
        EXPECT_EQ(veltrane::main_menu_choice, c.item);
    }
}

// monitor type and the six colours, in the file's order.
using Scheme = std::vector<int>;

Scheme scheme_now() {
    using namespace screenlib;
    return {monitor_type, text_colour,  highlight_colour, box_colour,
            error_colour, alert_colour, section_colour};
}

// Takes the values in scheme_now's order. The loop goes by v's length: a shorter list would leave
// the last colours alone, and one of more than seven would run past g.
void set_scheme(const Scheme& v) {
    using namespace screenlib;
    int* g[] = {&monitor_type, &text_colour,  &highlight_colour, &box_colour,
                &error_colour, &alert_colour, &section_colour};
    for (size_t i = 0; i < v.size(); ++i) *g[i] = v[i];
}

const Scheme veltrane_scheme = {1, 14, 48, 3, 12, 132, 10};

// Another program of the suite may change the colours (tabulon's colour
// change): whatever child ran, veltrane takes the file as it is now.
TEST_F(Children, EachChildsColourChoiceShowsOnItsReturn) {
    for (const ChildCase& c : child_cases) {
        SCOPED_TRACE(c.program);
        pc::reset_machine();
        set_scheme(veltrane_scheme);
        std::ofstream("kestrel.cfg", std::ios::trunc) << "1 14 48 3 12 132 10 \n";
        host.child = [&](const std::vector<std::string>&) {
            // Text, box, alert and section differ from the scheme set above. The unnamed stream
            // closes at the end of the statement, so the file is complete before the child
            // returns.
            std::ofstream("kestrel.cfg", std::ios::trunc) << "1 4 48 10 12 140 11 \n";
        };
        host.key('x');  // for circlet's hand-over file, which the stand-in leaves as it was
        c.start();
        EXPECT_EQ(scheme_now(), (Scheme{1, 4, 48, 10, 12, 140, 11}));
        // The main frame is drawn in them at once.
        EXPECT_EQ(attr_at(1, 10), 4);
        EXPECT_EQ(attr_at(0, 1), 4);
        EXPECT_EQ(attr_at(5, 0), 10);
        EXPECT_EQ(attr_at(23, 2), 10);
        EXPECT_EQ(slurp("kestrel.cfg"), "1 4 48 10 12 140 11 \n");
    }
}

// What start-up would replace or stop at is left alone after a child:
// veltrane keeps its scheme, goes on, and neither deletes nor rewrites the file.
TEST_F(Children, UnusableFileOnAChildsReturnChangesNoColour) {
    // Apart from the leading 1, these numbers differ from veltrane_scheme at each place, so a
    // colour taken over before the damage was noticed would show in the comparison.
    std::vector<test_support::DamagedFile> files = test_support::damaged_files(
        {"1", "30", "79", "27", "78", "206", "47"}, test_support::not_integers, " ");
    files.push_back({"-1 30 79 27 78 206 47 \n", "no configuration"});
    files.push_back({"", "deleted"});
    for (const test_support::DamagedFile& f : files) {
        SCOPED_TRACE(f.what + ": \"" + f.content + '"');
        pc::reset_machine();
        set_scheme(veltrane_scheme);
        std::ofstream("kestrel.cfg", std::ios::trunc) << "1 14 48 3 12 132 10 \n";
        host.child = [&](const std::vector<std::string>&) {
            if (f.what == "deleted")
                fs::remove("kestrel.cfg");
            else
                std::ofstream("kestrel.cfg", std::ios::trunc) << f.content;
        };
        veltrane::start_tabulon();
        EXPECT_EQ(scheme_now(), veltrane_scheme);
        EXPECT_TRUE(main_frame_shown());
        EXPECT_EQ(attr_at(1, 10), 14);
        if (f.what == "deleted")
            EXPECT_FALSE(fs::exists("kestrel.cfg"));
        else
            EXPECT_EQ(slurp("kestrel.cfg"), f.content);
    }
}

TEST_F(Children, EachFailureHasItsReport) {
    struct Where {
        pc::ProcessResult outcome;
        // Picks one of the three texts without naming a program, so c.*w.text below gives 18
        // combinations from two small tables.
        const char* ChildCase::*text;
        int row, col, attr;  // col < 0: centred as the report centres
    } failures[] = {
        {pc::PROCESS_NOT_FOUND, &ChildCase::missing, 5, -1, 15},
        {pc::PROCESS_NO_MEMORY, &ChildCase::memory, 11, 17, error},
        {pc::PROCESS_FAILED, &ChildCase::failure, 11, 27, error},
    };
    for (const ChildCase& c : child_cases) {
        for (const Where& w : failures) {
            pc::reset_machine();
            host.set_outcome(c.program, w.outcome);
            host.seen.clear();
            host.forget_marks();
            host.mark("report").key('x');
            c.start();
            ASSERT_EQ(host.seen.size(), 1u) << c.program << ": one key for the report";
            const pc::Page& shown = at_mark("report");
            std::string text = c.*w.text;
            int len = static_cast<int>(text.size());
            // Formulex's line has 29 characters: (80 - 29) / 2 + 1 = 26, with the division
            // rounding down. CIRCLET's has 28 and starts at 27. The other two reports have a fixed
            // column.
            int col = w.col < 0 ? (80 - len) / 2 + 1 : w.col;
            EXPECT_EQ(text_on(shown, w.row, col, len), text) << c.program << " " << w.outcome;
            EXPECT_EQ(attr_on(shown, w.row, col), w.attr) << c.program << " " << w.outcome;
            if (w.outcome == pc::PROCESS_NOT_FOUND) {
                EXPECT_EQ(text_on(shown, 10, 25, 32), "It should be in the current path");
                EXPECT_EQ(attr_on(shown, 10, 25), box);
                EXPECT_FALSE(host.at_mark("report").cursor_shown);
            }
            EXPECT_TRUE(main_frame_shown()) << c.program << " " << w.outcome;
            EXPECT_EQ(host.pending(), 0u);
        }
    }
}

TEST_F(Children, MissingReportReadsOneByte) {
    host.set_outcome("wendle", pc::PROCESS_NOT_FOUND);
    host.extended(SCAN_DOWN);  // Down: the scan code stays for the next reader
    veltrane::start_wendle();
    ASSERT_TRUE(pc::keyboard::key_waiting());
    // An extended key arrives as a zero byte followed by its scan code, 80 for Down. The report is
    // satisfied by the zero, so the 80 must still be there to read.
    EXPECT_EQ(pc::keyboard::read_key_byte(), 80);
    EXPECT_TRUE(pc::machine().cursor_shown);
}

TEST_F(Children, GyrantNeedsAColourMonitor) {
    screenlib::monitor_type = solver::MONITOR_MONO;
    host.mark("refusal").key('x');
    veltrane::start_gyrant();
    EXPECT_TRUE(host.started.empty());
    ASSERT_EQ(host.seen.size(), 1u);
    EXPECT_EQ(text_on(at_mark("refusal"), 23, 14, 46),
              "EGA or Higher monitor is needed to run Gyrant.");
    EXPECT_EQ(attr_on(at_mark("refusal"), 23, 14), text);
}

// ------------------------------------------------------------------ circlet's registers

TEST_F(Children, RegistersTravelThroughTheHandOverFile) {
    set_bank({1, 2, 3, 4, 5, 6, 7, 8, 9});
    std::string handed;
    host.child = [&](const std::vector<std::string>&) {
        // Reading the file first proves that it was written before the start. The rewritten one
        // changes registers 4 and 9, to 2.5 and 0, values veltrane can only have from the file.
        handed = slurp("handoff.dat");
        std::ofstream("handoff.dat")
            << solver::register_dump(Bank{1, 2, 3, 2.5, 5, 6, 7, 8, 0}.data());
    };
    veltrane::start_circlet();
    EXPECT_EQ(handed, solver::register_dump(Bank{1, 2, 3, 4, 5, 6, 7, 8, 9}.data()));
    EXPECT_EQ(bank(), (Bank{1, 2, 3, 2.5, 5, 6, 7, 8, 0}));
}

TEST_F(Children, DamagedHandOverFileFromCircletChangesNoRegister) {
    const Bank before{1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The numbers run opposite to before, so except for the 5 in the middle, a register filled
    // from a damaged file would differ from its old value.
    for (const test_support::DamagedFile& f : test_support::damaged_files(
             {"9", "8", "7", "6", "5", "4", "3", "2", "1"}, test_support::not_finite_numbers)) {
        SCOPED_TRACE(f.what + ": \"" + f.content + '"');
        pc::reset_machine();
        set_bank(before);
        host.forget_marks();
        host.child = [&](const std::vector<std::string>&) {
            std::ofstream("handoff.dat", std::ios::trunc) << f.content;
        };
        host.mark("refusal").key('x');
        veltrane::start_circlet();
        ASSERT_TRUE(host.reached("refusal"));
        EXPECT_EQ(text_on(at_mark("refusal"), 23, 14, 25), "Error opening HANDOFF.DAT");
        EXPECT_EQ(bank(), before);
        EXPECT_TRUE(main_frame_shown());
    }
}

TEST_F(Children, MissingCircletStillReadsTheFileBack) {
    // The file holds six digits; a bank read back from it shows the rounding.
    set_bank({1.23456789, 0, 0, 0, 0, 0, 0, 0, 0});
    host.set_outcome("circlet", pc::PROCESS_NOT_FOUND);
    host.mark("report").key('x');
    veltrane::start_circlet();
    EXPECT_EQ(text_on(at_mark("report"), 5, 27, 28), "CIRCLET.exe can't be found ?");
    EXPECT_EQ(solver::register_bank[0], 1.234568);
}

TEST_F(Children, UnwrittenHandOverFileIsNotReadBack) {
    const Bank stale{9, 9, 9, 9, 9, 9, 9, 9, 9};
    // Nines that were never in the bank: if veltrane read this file after its own write failed,
    // they would turn up in the registers.
    std::ofstream("handoff.dat") << solver::register_dump(stale.data());
    set_bank({1, 2, 3, 4, 5, 6, 7, 8, 9});
    chmod(".", 0555);
    // Root is not held back by the permission bits, so a test started as root takes the user id
    // 65534 for a while. as_nobody records that the change was made and has to be undone.
    bool as_nobody = geteuid() == 0 && seteuid(65534) == 0;
    // Tries whether the directory really refuses a new file. Where it does not, the failure cannot
    // be staged, and the test is skipped after everything has been put back.
    int probe = open("probe", O_CREAT | O_WRONLY, 0644);
    if (probe >= 0) {
        close(probe);
        // The user id goes back first, since chmod needs the owner or root. Going on with the
        // wrong id would spoil the tests that follow, hence the abort.
        if (as_nobody && seteuid(0) != 0) std::abort();
        chmod(".", 0700);
        GTEST_SKIP() << "nothing stops writes here";
    }
    host.mark("write failure").key('x');  // the write failure waits for it
    veltrane::start_circlet();
    // Put back before the first ASSERT, which returns from the test on failure and would leave the
    // directory unwritable for TearDown.
    if (as_nobody && seteuid(0) != 0) std::abort();
    chmod(".", 0700);

    ASSERT_TRUE(host.reached("write failure"));
    EXPECT_EQ(text_on(at_mark("write failure"), 23, 14, 27), "Error opening HANDOFF.DAT ?");
    EXPECT_EQ(attr_on(at_mark("write failure"), 23, 14), alert);
    // A failed write does not keep circlet from starting; it only cancels the reading afterwards.
    EXPECT_EQ(host.started, std::vector<std::string>{"circlet"});
    EXPECT_EQ(bank(), (Bank{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(slurp("handoff.dat"), solver::register_dump(stale.data()));
}

// ------------------------------------------------------------------ DOS shell

struct ScopedShell {
    // The old value is copied into a string because setenv may overwrite or free what getenv
    // points to. A null value removes SHELL for the lifetime of the object.
    explicit ScopedShell(const char* value) {
        if (const char* old = std::getenv("SHELL")) saved = old, had = true;
        if (value)
            setenv("SHELL", value, 1);
        else
            unsetenv("SHELL");
    }
    ~ScopedShell() {
        if (had)
            setenv("SHELL", saved.c_str(), 1);
        else
            unsetenv("SHELL");
    }
    std::string saved;
    // Tells an unset SHELL from an empty one, which saved alone could not.
    bool had = false;
};

TEST_F(Children, ShellIsTheUsersOwnWithItsBanner) {
    struct Case {
        const char* shell;
        const char* started;
    } cases[] = {{"/opt/fake/fish", "/opt/fake/fish"}, {nullptr, "/bin/sh"}};
    for (const Case& c : cases) {
        ScopedShell shell(c.shell);
        pc::reset_machine();
        host.started.clear();
        std::string banner, hint;
        int banner_attr = 0, hint_attr = 0;
        host.child = [&](const std::vector<std::string>& argv) {
            EXPECT_EQ(argv.size(), 1u);
            // Read while the shell runs, because the main frame is drawn over both lines before
            // run_dos_shell returns.
            banner = text_at(0, 0, 37);
            banner_attr = attr_at(0, 0);
            hint = text_at(1, 0, 44);
            hint_attr = attr_at(1, 0);
        };
        veltrane::run_dos_shell();
        EXPECT_EQ(host.started, std::vector<std::string>{c.started});
        EXPECT_EQ(banner, "-- Type EXIT to return to Veltrane --");
        EXPECT_EQ(banner_attr, text);
        EXPECT_EQ(hint, "Return to same directory before EXITing DOS.");
        EXPECT_EQ(hint_attr, box);
        EXPECT_TRUE(main_frame_shown());
    }
}

TEST_F(Children, EveryShellFailureIsNotEnoughMemory) {
    ScopedShell shell("/opt/fake/fish");
    // Unlike the programs above, the shell has one text for all three outcomes, and it too waits
    // for one key.
    for (pc::ProcessResult r : {pc::PROCESS_NOT_FOUND, pc::PROCESS_NO_MEMORY, pc::PROCESS_FAILED}) {
        pc::reset_machine();
        host.seen.clear();
        host.forget_marks();
        host.set_outcome("/opt/fake/fish", r);
        host.mark("box").key('x');
        veltrane::run_dos_shell();
        ASSERT_EQ(host.seen.size(), 1u) << r;
        EXPECT_EQ(text_on(at_mark("box"), 11, 22, 17), "Not enough Memory") << r;
        EXPECT_EQ(attr_on(at_mark("box"), 11, 22), error) << r;
        EXPECT_TRUE(main_frame_shown()) << r;
    }
}

}  // namespace
