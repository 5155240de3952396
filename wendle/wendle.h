// wendle, the screen saver that veltrane starts: random line figures that
// grow from anchor points until a key is pressed, in the best graphics mode
// the display takes, or a plain blank text screen without graphics.
#pragma once

namespace wendle {

// ---- Start-up and menu (menu.cpp) ---------------------------------------

enum GraphicsKind {
    GRAPHICS_NONE = 0,
    GRAPHICS_VGA = 1,       // mode 18, 640 x 480, 16 colours
    GRAPHICS_EGA = 2,       // mode 16, 640 x 350, 16 colours
    GRAPHICS_CGA = 3,       // mode 4, 320 x 200, 4 colours
    GRAPHICS_HERCULES = 4,  // mode 8, 720 x 348, monochrome
};

// The first graphics mode the display takes, tried from the best down; the
// mode is left set.
GraphicsKind probe_graphics();

int wendle_main();
void idle_hook();

// ---- Figure drawing (figures.cpp) ---------------------------------------

enum FigureKind {
    FIGURE_BIG = 1,
    FIGURE_LITTLE = 2,
    FIGURE_ALTERNATING = 3,
    FIGURE_RANDOM_LARGE = 4,
    FIGURE_MIXED = 5,
    FIGURE_DISORDER = 6,
};

enum FigureSpeed {
    SPEED_FREEZEM = 0,
    SPEED_SLUG = 1,
    SPEED_SLOMOE = 2,
    SPEED_MEDIUM = 3,
    SPEED_FAST = 4,
    SPEED_ZOOM = 5,
};

extern int figure_speed;  // a FigureSpeed

// Delay loops before every line at a speed.
long speed_loops(int speed);

// Each draws figures of a kind in its mode, which the caller has set, and
// returns when a key waits, leaving the key to be read.
void draw_figures_vga_ega(int kind, int vga);
void draw_figures_cga(int kind);
void draw_figures_hercules(int kind);

}  // namespace wendle
