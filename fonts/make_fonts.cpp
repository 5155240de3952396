// Makes the project's font files from free fonts at build time.
//
//   make_fonts raster OUT.FON --face NAME --module NAME [--version 2|3]
//              (--sizes FILE[@PIXELS],... [--fallback FILE,...] | --art FILE)
//   make_fonts vector OUT.FON --face NAME --module NAME --hershey FILE
//   make_fonts cells OUT.cpp --terminus12 FILE --terminus14 FILE --small FILE
//
// A raster font's first size is the face's default: the graphics library
// takes the first font of a face when no size is asked for.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fonts/fon_writer.h"
#include "fonts/glyph_sources.h"

namespace {

using namespace fonts;

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, sep))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

struct Args {
    std::string command, out;
    std::map<std::string, std::string> options;
    std::string get(const std::string& key) const {
        auto it = options.find(key);
        if (it == options.end()) throw std::runtime_error("--" + key + " is missing");
        return it->second;
    }
    bool has(const std::string& key) const { return options.count(key) != 0; }
};

Args parse_args(int argc, char** argv) {
    if (argc < 3) throw std::runtime_error("usage: make_fonts raster|vector|cells OUT [options]");
    Args a{argv[1], argv[2], {}};
    for (int i = 3; i < argc; i += 2) {
        std::string key = argv[i];
        if (key.rfind("--", 0) != 0 || i + 1 >= argc) throw std::runtime_error("bad option " + key);
        a.options[key.substr(2)] = argv[i + 1];
    }
    return a;
}

void write_file(const std::string& path, const std::vector<uint8_t>& data) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

std::string description(const std::string& face, const std::vector<int>& heights) {
    std::string s = "FONTRES 100,96,96 : " + face;
    for (size_t i = 0; i < heights.size(); ++i) {
        s += i ? ',' : ' ';
        s += std::to_string(heights[i]);
    }
    return s;
}

void make_raster(const Args& a) {
    FontHeader names;
    names.face = a.get("face");
    int version = a.has("version") && a.get("version") == "3" ? 0x300 : 0x200;
    std::vector<RasterFont> fonts;
    if (a.has("art")) {
        fonts = raster_from_art(a.get("art"));
    } else {
        std::vector<std::unique_ptr<FreeTypeFont>> fallbacks;
        std::vector<FreeTypeFont*> fallback_list;
        if (a.has("fallback"))
            for (const std::string& path : split(a.get("fallback"), ',')) {
                fallbacks.push_back(std::make_unique<FreeTypeFont>(path));
                fallback_list.push_back(fallbacks.back().get());
            }
        names.copyright = a.has("copyright") ? a.get("copyright") : "";
        // Each size is a font file, a bitmap strike or FILE@PIXELS of a
        // scalable font.
        for (const std::string& size : split(a.get("sizes"), ',')) {
            size_t at = size.rfind('@');
            FreeTypeFont main(size.substr(0, at));
            main.set_pixel_size(at == std::string::npos ? 0 : std::stoi(size.substr(at + 1)));
            fonts.push_back(raster_from_freetype(main, fallback_list, names));
        }
    }
    std::vector<std::vector<uint8_t>> fnts;
    std::vector<int> heights;
    for (RasterFont& f : fonts) {
        f.header.face = names.face;
        // Version 2 offsets are 16-bit; a font past them is written as 3.
        std::vector<uint8_t> fnt;
        try {
            fnt = fnt_raster(f, version);
        } catch (const std::runtime_error&) {
            if (version == 0x300) throw;
            fnt = fnt_raster(f, 0x300);
        }
        fnts.push_back(std::move(fnt));
        heights.push_back(f.header.height);
    }
    write_file(a.out, fon_file(a.get("module"), description(names.face, heights), fnts));
}

void make_vector(const Args& a) {
    FontHeader names;
    names.face = a.get("face");
    names.copyright = a.has("copyright") ? a.get("copyright") : "";
    names.last_char = 255;
    VectorFont f = vector_from_hershey(a.get("hershey"), 32, names);
    write_file(a.out, fon_file(a.get("module"), description(names.face, {}), {fnt_vector(f)}));
}

// A character set for the text services in graphics modes: 8 columns, the
// glyph of a narrower source centred in them.
std::vector<uint8_t> cell_set(int height, const std::vector<FreeTypeFont*>& sources,
                              const std::vector<int>& sizes) {
    std::vector<uint8_t> rows(256 * static_cast<size_t>(height), 0);
    for (int code = 1; code < 255; ++code) {
        if (code == ' ') continue;
        uint8_t* out = &rows[static_cast<size_t>(code) * height];
        std::vector<uint8_t> drawn = drawn_cell_glyph(static_cast<uint8_t>(code), height);
        if (!drawn.empty()) {
            std::copy(drawn.begin(), drawn.end(), out);
            continue;
        }
        bool done = false;
        for (size_t s = 0; s < sources.size() && !done; ++s) {
            FreeTypeFont& f = *sources[s];
            f.set_pixel_size(sizes[s]);
            PlacedGlyph g;
            bool found = false;
            for (char32_t cp : code_points(code))
                if (f.has(cp) && f.render(cp, &g)) {
                    found = true;
                    break;
                }
            if (!found) continue;
            int source_height = sizes[s];
            int pad = std::max((8 - g.advance) / 2, 0);
            for (int y = 0; y < height; ++y) {
                // A taller source is sampled down to the cell.
                int sy = source_height == height ? y : (2 * y + 1) * source_height / (2 * height);
                for (int x = 0; x < 8; ++x) {
                    int bx = x - pad - g.left, by = sy - (f.ascent() - g.top);
                    if (g.bitmap.at(bx, by)) out[y] |= static_cast<uint8_t>(0x80 >> x);
                }
            }
            done = true;
        }
    }
    return rows;
}

void make_cells(const Args& a) {
    FreeTypeFont terminus12(a.get("terminus12"));
    FreeTypeFont terminus14(a.get("terminus14"));
    FreeTypeFont small(a.get("small"));
    std::ostringstream src;
    src << "// Made by make_fonts from " << terminus12.path() << ", " << terminus14.path()
        << " and " << small.path() << ": do not edit.\n#include <cstdint>\n\nnamespace pc {\n";
    struct Set {
        int height;
        std::vector<FreeTypeFont*> sources;
        std::vector<int> sizes;
    };
    const Set sets[] = {
        {8, {&small, &terminus12}, {8, 12}},
        {12, {&terminus12}, {12}},
        {14, {&terminus14}, {14}},
    };
    for (const Set& s : sets) {
        std::vector<uint8_t> rows = cell_set(s.height, s.sources, s.sizes);
        std::string name = "cell_font_rows_" + std::to_string(s.height);
        src << "\nextern const uint8_t " << name << "[];\nconst uint8_t " << name << "[256 * "
            << s.height << "] = {";
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i % 12 == 0) src << "\n   ";
            char hex[8];
            std::snprintf(hex, sizeof hex, " 0x%02X,", rows[i]);
            src << hex;
        }
        src << "\n};\n";
    }
    src << "\n}  // namespace pc\n";
    std::string text = src.str();
    write_file(a.out, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Args a = parse_args(argc, argv);
        if (a.command == "raster")
            make_raster(a);
        else if (a.command == "vector")
            make_vector(a);
        else if (a.command == "cells")
            make_cells(a);
        else
            throw std::runtime_error("unknown command " + a.command);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_fonts: %s\n", e.what());
        return 1;
    }
    return 0;
}
