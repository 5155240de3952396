// Without the sound or the printing library the program goes on: tunes are
// silent, the printer is not ready, and the last words say which library was
// missing, once.
#include "pc/library.h"

#include <chafa.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "pc/pc.h"
#include "pc/printer.h"
#include "pc/speaker.h"

namespace {

using namespace std::chrono_literals;

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class MissingLibrary : public testing::Test {
protected:
    void SetUp() override {
        pc::take_last_words();
        for (int i = 0; i < 3; ++i) names[i] = libraries[i]->soname;
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i) pc::library::reset_for_test(*libraries[i], names[i]);
        pc::take_last_words();
    }
    pc::library::Library* const libraries[3] = {&pc::library::printing, &pc::library::sound,
                                                &pc::library::art};
    const char* names[3] = {};
};

// The DT_SONAME of the ELF shared library `path`, the name the dynamic linker
// knows it by; empty when there is none.
std::string soname_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> elf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto fits = [&](uint64_t offset, uint64_t size) {
        return offset <= elf.size() && size <= elf.size() - offset;
    };
    Elf64_Ehdr header;
    if (!fits(0, sizeof header)) return "";
    std::memcpy(&header, elf.data(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
        return "";
    auto section = [&](unsigned index, Elf64_Shdr& out) {
        uint64_t at = header.e_shoff + uint64_t{index} * sizeof out;
        if (index >= header.e_shnum || !fits(at, sizeof out)) return false;
        std::memcpy(&out, elf.data() + at, sizeof out);
        return fits(out.sh_offset, out.sh_size);
    };
    for (unsigned i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr dynamic, strings;
        if (!section(i, dynamic) || dynamic.sh_type != SHT_DYNAMIC) continue;
        if (!section(dynamic.sh_link, strings)) return "";
        for (uint64_t at = 0; at + sizeof(Elf64_Dyn) <= dynamic.sh_size; at += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry;
            std::memcpy(&entry, elf.data() + dynamic.sh_offset + at, sizeof entry);
            if (entry.d_tag == DT_NULL) break;
            if (entry.d_tag != DT_SONAME || entry.d_un.d_val >= strings.sh_size) continue;
            const char* name = elf.data() + strings.sh_offset + entry.d_un.d_val;
            return std::string(name, strnlen(name, strings.sh_size - entry.d_un.d_val));
        }
    }
    return "";
}

// A machine without the development packages has only the sonames, so the
// name opened must be the soname of the library the build's headers belong
// to, not the name of the development link ("libcups.so").
TEST_F(MissingLibrary, EachLibraryIsOpenedByTheSonameOfTheOneBuiltAgainst) {
    const struct {
        const pc::library::Library& library;
        const char* file;  // as the build found it
    } cases[] = {{pc::library::sound, SOUND_LIBRARY_FILE},
                 {pc::library::printing, PRINTING_LIBRARY_FILE},
                 {pc::library::art, ART_LIBRARY_FILE}};
    for (const auto& c : cases) {
        std::string soname = soname_of(c.file);
        EXPECT_NE(soname, "") << c.file;
        EXPECT_EQ(c.library.soname, soname) << c.file;
    }
}

TEST_F(MissingLibrary, PrinterIsNotReadyAndTheLastWordsSayWhy) {
    pc::library::reset_for_test(pc::library::printing, "libcups-not-installed.so.2");
    EXPECT_EQ(pc::printer::status(), pc::printer::STATUS_IO_ERROR);
    EXPECT_FALSE(pc::printer::print("1.000e+000\r\n"));
    EXPECT_EQ(pc::printer::status(), pc::printer::STATUS_IO_ERROR);
    std::string words = pc::take_last_words();
    EXPECT_EQ(count(words,
                    "the printing library (libcups-not-installed.so.2) could not be "
                    "loaded; the printer was never ready."),
              1)
        << words;
}

TEST_F(MissingLibrary, TunesAreSilentAndTheLastWordsSayWhy) {
    pc::library::reset_for_test(pc::library::sound, "libSDL2-not-installed.so.0");
    // The card is opened on a thread of its own; the program's next notes
    // learn that there is none.
    std::string words;
    for (int i = 0; i < 100 && words.empty(); ++i) {
        pc::speaker::tone_on(440);
        std::this_thread::sleep_for(10ms);
        pc::speaker::tone_off();
        words = pc::take_last_words();
    }
    EXPECT_EQ(count(words,
                    "the sound library (libSDL2-not-installed.so.0) could not be loaded; "
                    "the tunes were silent."),
              1)
        << words;
    // More notes say nothing more.
    pc::speaker::tone_on(440);
    pc::speaker::tone_off();
    EXPECT_EQ(pc::take_last_words(), "");
}

// The calls the terminal host makes for character art, as it makes them.
std::pair<gunichar, gint> art_of_one_red_cell() {
    // Kept, as the host keeps its own; made again when the library changed.
    static ChafaSymbolMap* map = nullptr;
    static int generation = -1;
    if (generation != pc::library::art.generation) {
        generation = pc::library::art.generation;
        map = chafa_symbol_map_new();
        chafa_symbol_map_add_by_tags(map, CHAFA_SYMBOL_TAG_BLOCK);
    }
    ChafaCanvasConfig* config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(config, 1, 1);
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
    chafa_canvas_config_set_symbol_map(config, map);
    ChafaCanvas* canvas = chafa_canvas_new(config);
    std::vector<guint8> pixels(8 * 8 * 3);
    for (size_t i = 0; i < pixels.size(); i += 3) pixels[i] = 255;
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, pixels.data(), 8, 8, 8 * 3);
    gunichar ch = chafa_canvas_get_char_at(canvas, 0, 0);
    gint fg = -2, bg = -2;
    chafa_canvas_get_raw_colors_at(canvas, 0, 0, &fg, &bg);
    chafa_canvas_unref(canvas);
    chafa_canvas_config_unref(config);
    return {ch, ch == ' ' ? bg : fg};
}

TEST_F(MissingLibrary, CharacterArtLeavesFilledAreasBlankAndTheLastWordsSayWhy) {
    pc::library::reset_for_test(pc::library::art, "libchafa-not-installed.so.0");
    auto [ch, colour] = art_of_one_red_cell();
    EXPECT_EQ(ch, gunichar{' '});
    EXPECT_EQ(colour, -1);
    art_of_one_red_cell();
    std::string words = pc::take_last_words();
    EXPECT_EQ(count(words,
                    "the character-art library (libchafa-not-installed.so.0) could not "
                    "be loaded"),
              1)
        << words;
}

TEST_F(MissingLibrary, CharacterArtWithTheLibraryDrawsTheCell) {
    auto [ch, colour] = art_of_one_red_cell();
    EXPECT_NE(ch, gunichar{0});
    EXPECT_EQ(colour, 0xFF0000) << std::hex << colour;  // the red of the cell
    EXPECT_EQ(pc::take_last_words(), "");
}

TEST_F(MissingLibrary, PresentLibraryOpensAndGivesItsFunctions) {
    EXPECT_NE(pc::library::open(pc::library::printing), nullptr);
    int (*get_dests)(void*) = nullptr;
    EXPECT_TRUE(pc::library::bind(pc::library::printing, get_dests, "cupsGetDests"));
    EXPECT_FALSE(pc::library::bind(pc::library::printing, get_dests, "no_such_function"));
    EXPECT_EQ(get_dests, nullptr);
    EXPECT_EQ(pc::take_last_words(), "");
}

// Each missing library has a line of its own.
TEST_F(MissingLibrary, TwoMissingLibrariesGiveTwoLines) {
    pc::library::reset_for_test(pc::library::printing, "libcups-not-installed.so.2");
    pc::library::reset_for_test(pc::library::art, "libchafa-not-installed.so.0");
    EXPECT_FALSE(pc::printer::print("1.000e+000\r\n"));
    art_of_one_red_cell();
    EXPECT_FALSE(pc::printer::print("1.000e+000\r\n"));
    std::string words = pc::take_last_words();
    EXPECT_EQ(count(words, "\n"), 2) << words;
    EXPECT_EQ(count(words, "Note: the printing library (libcups-not-installed.so.2)"), 1) << words;
    EXPECT_EQ(count(words, "Note: the character-art library (libchafa-not-installed.so.0)"), 1)
        << words;
}

}  // namespace
