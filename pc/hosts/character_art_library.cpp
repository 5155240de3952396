// The character-art library's functions, as the terminal host calls them,
// defined here and forwarded to the library opened at the first call
// (pc/library.h), so that a program that never draws character art never
// loads it.  Without the library the host's own line symbols and the text
// over the picture still show; the filled areas it would have drawn stay
// blank, and the last words say why.  Every chafa function the host uses
// must be listed here: the link says which one is not.
#include <chafa.h>

#include "pc/library.h"

namespace {

#define CHAFA_FUNCTIONS(X)                           \
    X(chafa_set_n_threads)                           \
    X(chafa_symbol_map_new)                          \
    X(chafa_symbol_map_add_by_tags)                  \
    X(chafa_symbol_map_remove_by_tags)               \
    X(chafa_canvas_config_new)                       \
    X(chafa_canvas_config_set_geometry)              \
    X(chafa_canvas_config_set_canvas_mode)           \
    X(chafa_canvas_config_set_symbol_map)            \
    X(chafa_canvas_config_set_preprocessing_enabled) \
    X(chafa_canvas_config_set_dither_mode)           \
    X(chafa_canvas_config_unref)                     \
    X(chafa_canvas_new)                              \
    X(chafa_canvas_draw_all_pixels)                  \
    X(chafa_canvas_get_char_at)                      \
    X(chafa_canvas_get_raw_colors_at)                \
    X(chafa_canvas_unref)

struct Chafa {
#define CHAFA_MEMBER(name) decltype(&::name) name = nullptr;
    CHAFA_FUNCTIONS(CHAFA_MEMBER)
#undef CHAFA_MEMBER
};

// The library's functions, or nullptr when it or one of them is missing.
const Chafa* chafa() {
    static Chafa c;
    static bool loaded = false;
    static int generation = -1;
    pc::library::Library& l = pc::library::art;
    if (generation != l.generation) {
        generation = l.generation;
        loaded = true;
#define CHAFA_BIND(name) loaded = pc::library::bind(l, c.name, #name) && loaded;
        CHAFA_FUNCTIONS(CHAFA_BIND)
#undef CHAFA_BIND
    }
    if (!loaded)
        pc::library::report_missing(l,
                                    "graphics screens showed their text and lines, not "
                                    "their filled areas.");
    return loaded ? &c : nullptr;
}

// What the calls hand back without the library: one object of each kind,
// never looked into.
template <class T>
T* stand_in() {
    static char object;
    return reinterpret_cast<T*>(&object);
}

}  // namespace

void chafa_set_n_threads(gint n) {
    if (const Chafa* c = chafa()) c->chafa_set_n_threads(n);
}

ChafaSymbolMap* chafa_symbol_map_new(void) {
    const Chafa* c = chafa();
    return c ? c->chafa_symbol_map_new() : stand_in<ChafaSymbolMap>();
}

void chafa_symbol_map_add_by_tags(ChafaSymbolMap* map, ChafaSymbolTags tags) {
    if (const Chafa* c = chafa()) c->chafa_symbol_map_add_by_tags(map, tags);
}

void chafa_symbol_map_remove_by_tags(ChafaSymbolMap* map, ChafaSymbolTags tags) {
    if (const Chafa* c = chafa()) c->chafa_symbol_map_remove_by_tags(map, tags);
}

ChafaCanvasConfig* chafa_canvas_config_new(void) {
    const Chafa* c = chafa();
    return c ? c->chafa_canvas_config_new() : stand_in<ChafaCanvasConfig>();
}

void chafa_canvas_config_set_geometry(ChafaCanvasConfig* config, gint width, gint height) {
    if (const Chafa* c = chafa()) c->chafa_canvas_config_set_geometry(config, width, height);
}

void chafa_canvas_config_set_canvas_mode(ChafaCanvasConfig* config, ChafaCanvasMode mode) {
    if (const Chafa* c = chafa()) c->chafa_canvas_config_set_canvas_mode(config, mode);
}

void chafa_canvas_config_set_symbol_map(ChafaCanvasConfig* config,
                                        const ChafaSymbolMap* symbol_map) {
    if (const Chafa* c = chafa()) c->chafa_canvas_config_set_symbol_map(config, symbol_map);
}

void chafa_canvas_config_set_preprocessing_enabled(ChafaCanvasConfig* config, gboolean enabled) {
    if (const Chafa* c = chafa()) c->chafa_canvas_config_set_preprocessing_enabled(config, enabled);
}

void chafa_canvas_config_set_dither_mode(ChafaCanvasConfig* config, ChafaDitherMode mode) {
    if (const Chafa* c = chafa()) c->chafa_canvas_config_set_dither_mode(config, mode);
}

void chafa_canvas_config_unref(ChafaCanvasConfig* config) {
    if (const Chafa* c = chafa()) c->chafa_canvas_config_unref(config);
}

ChafaCanvas* chafa_canvas_new(const ChafaCanvasConfig* config) {
    const Chafa* c = chafa();
    return c ? c->chafa_canvas_new(config) : stand_in<ChafaCanvas>();
}

void chafa_canvas_draw_all_pixels(ChafaCanvas* canvas, ChafaPixelType type, const guint8* pixels,
                                  gint width, gint height, gint rowstride) {
    if (const Chafa* c = chafa())
        c->chafa_canvas_draw_all_pixels(canvas, type, pixels, width, height, rowstride);
}

gunichar chafa_canvas_get_char_at(ChafaCanvas* canvas, gint x, gint y) {
    const Chafa* c = chafa();
    return c ? c->chafa_canvas_get_char_at(canvas, x, y) : gunichar{' '};
}

void chafa_canvas_get_raw_colors_at(ChafaCanvas* canvas, gint x, gint y, gint* fg, gint* bg) {
    if (const Chafa* c = chafa()) {
        c->chafa_canvas_get_raw_colors_at(canvas, x, y, fg, bg);
        return;
    }
    if (fg) *fg = -1;
    if (bg) *bg = -1;
}

void chafa_canvas_unref(ChafaCanvas* canvas) {
    if (const Chafa* c = chafa()) c->chafa_canvas_unref(canvas);
}
