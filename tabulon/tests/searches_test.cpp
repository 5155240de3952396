/*
 * Checks the lookup of an element by name and the two search screens built for number and name.
 * Keys are queued before a search starts; what it showed on the way is read from host.seen, since
 * the screen is cleared on return, and the notes played tell a find from a failure.
 */
#include <string>
#include <vector>

#include "tabulon/tests/tabulon_fixture.h"

namespace {

using pc::headless::attr_at;
using pc::headless::text_at;

// Turns text into one key per character and adds the special keys, so that keys("He", {ENTER}) is
// 'H', 'e', Enter.
std::vector<int> keys(const std::string& typed, std::vector<int> then) {
    std::vector<int> k(typed.begin(), typed.end());
    k.insert(k.end(), then.begin(), then.end());
    return k;
}

class Searches : public TabulonTest {
protected:
    // How many screens seen showed an element box with that name.
    int boxes_named(const std::string& name) const {
        // Counts recorded pages, so a box that is shown for a single wait counts once. The blank
        // after the name keeps a longer name with the same beginning from matching.
        int n = 0;
        for (const pc::Page& p : host.seen)
            if (text_on(p, 6, 55, 15) == "> Element Box <" &&
                text_on(p, 7, 60, static_cast<int>(name.size()) + 1) == name + " ")
                ++n;
        return n;
    }
};

TEST_F(Searches, FindsNamesInAnyCaseButWhole) {
    // The expected value is a table index, or -1 for no match. Case is ignored but length is not:
    // "He", "Hydroge" and "Helium " with its blank all fail.
    struct Case {
        const char* typed;
        int want;
    } cases[] = {{"Helium", 1},  {"HYDROGEN", 0}, {"unnilhexium", 105}, {"He", -1}, {"Helium ", -1},
                 {"Erbium", 67}, {"", -1},        {"Hydroge", -1}};
    for (const Case& c : cases) EXPECT_EQ(tabulon::find_element_by_name(c.typed), c.want);
}

TEST_F(Searches, ByNumberShowsThePositionInTheTable) {
    // A number outside 1 to 106 is asked for again: 107 and 0 are both refused before 68 finds
    // Erbium. An empty field is refused too, and Esc leaves at any of these prompts.
    struct Case {
        std::vector<int> keys;
        const char* name;  // nullptr: left without a box
        int sound_on;
    } cases[] = {
        {keys("1", {ENTER, 'k'}), "Hydrogen", 1},
        {keys("106", {ENTER, 'k'}), "Unnilhexium", 1},
        {keys("107", {ENTER, '0', ENTER, '6', '8', ENTER, 'k'}), "Erbium", 1},
        {keys("", {ENTER, '5', ENTER, 'k'}), "Boron", 0},
        {{ESC}, nullptr, 1},
        {keys("200", {ENTER, '9', ESC}), nullptr, 1},
    };
    for (const Case& c : cases) {
        pc::reset_machine();
        host.seen.clear();
        host.forget_marks();
        speaker.notes.clear();
        tabulon::sound_on = c.sound_on;
        host.mark("search");
        host.type(c.keys);
        ASSERT_TRUE(returns(tabulon::search_by_number));
        const pc::Page& first = host.at_mark("search").page;
        EXPECT_EQ(text_on(first, 6, 10, 25), "SEARCH FOR DATA BY NUMBER");
        EXPECT_EQ(text_on(first, 13, 17, 8), "NUMBER :");
        if (c.name) {
            EXPECT_EQ(boxes_named(c.name), 1) << c.name;
            EXPECT_EQ(text_on(host.seen.back(), 23, 14, 14), "Press any key ");
            // The chime plays whatever the sound switch says.
            EXPECT_EQ(divisors(), (std::vector<int>{natural('B', 2), natural('C', 3)}));
        } else {
            // Refused numbers make no sound: 200 followed by Esc leaves the list empty even with
            // the sound on.
            EXPECT_TRUE(speaker.notes.empty());
        }
        EXPECT_EQ(text_at(6, 10, 25), std::string(25, ' '));
        EXPECT_EQ(text_at(23, 3, 11), "Messages  :");
    }
}

TEST_F(Searches, ByNameRepeatsUntilLeft) {
    // A found element needs one key to close its box, and the search then asks for another name.
    // Enter on the empty field or Esc ends it.
    struct Case {
        std::vector<int> keys;
        const char* found;  // nullptr: reported as not found
        int sound_on;
        std::vector<int> notes;
    } cases[] = {
        {keys("unnilhexium", {ENTER, 'k', ENTER}),
         "Unnilhexium",
         1,
         {natural('B', 2), natural('C', 3)}},
        {keys("Helium", {ENTER, 'k', ESC}), "Helium", 0, {}},
        {keys("He", {ENTER, ENTER}), nullptr, 1, {sharp('C', 0), natural('C', 0)}},
        {keys("Helium ", {ENTER, ESC}), nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        pc::reset_machine();
        host.seen.clear();
        speaker.notes.clear();
        tabulon::sound_on = c.sound_on;
        host.type(c.keys);
        ASSERT_TRUE(returns(tabulon::search_by_name));
        const pc::Page& last = host.seen.back();  // the next name being asked for
        EXPECT_EQ(text_on(last, 5, 12, 23), "SEARCH FOR DATA BY NAME");
        EXPECT_EQ(text_on(last, 7, 12, 21), "Press <Enter> to exit");
        EXPECT_EQ(text_on(last, 14, 14, 7), "NAME  :");
        if (c.found) {
            EXPECT_EQ(boxes_named(c.found), 1) << c.found;
            EXPECT_TRUE(seen_text(23, 14, "Found it - Press any key to continue."));
            // The "Found it" message is wiped before the next name is asked for, unlike the
            // failure message below.
            EXPECT_EQ(text_on(last, 23, 14, 10), std::string(10, ' '));
        } else {
            // Still there while the next name is typed.
            EXPECT_EQ(text_on(last, 23, 14, 41), "Can't find your element...check spelling.");
            EXPECT_EQ(last.at(23, 14).attr, box);
        }
        // Here the tunes do obey the sound switch: Helium is found with the sound off and plays
        // nothing.
        EXPECT_EQ(divisors(), c.notes);
        EXPECT_EQ(text_at(23, 3, 11), "Messages  :");
        EXPECT_EQ(attr_at(23, 3), box);
    }
}

}  // namespace
