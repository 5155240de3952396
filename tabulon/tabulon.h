// tabulon, the chemistry element quiz that veltrane starts: four quiz modes
// on the first elements of its element table, two element searches, and its
// own settings, help page and DOS shell.
#pragma once

namespace tabulon {

// ---- Element table (elements.cpp) ---------------------------------------

struct ElementRecord {
    const char* name;
    const char* symbol;
    int number;                       // atomic number as shown and asked
    double weight;                    // atomic mass units
    double density;                   // g/L for the gases, g/cm3 otherwise; 0 when unknown
    double melting;                   // kelvin; 0 when unknown
    double boiling;                   // kelvin; 0 when unknown
    int common_isotope_neutrons;      // the most abundant natural isotope
    double common_isotope_abundance;  // percent; 0: no natural isotope
};

constexpr int ELEMENT_COUNT = 106;
// By atomic number - 1.
extern const ElementRecord element_table[ELEMENT_COUNT];

// The element box for element_table[index] over the right of the work area;
// waits for a key or a mouse button.
void show_element_box(int index);
// Neutrons of the average atom: the weight rounded half up, minus the number.
void count_neutrons(double weight, double number, long* result);
void print_element_real(int row, int col, int attr, const char* label, double value,
                        const char* suffix);
void print_element_int(int row, int col, int attr, const char* label, int value,
                       const char* suffix);

// ---- Program state and settings (program.cpp) ---------------------------

struct QuizLevel {
    const char* menu_text;
    const char* name;  // shown in the status box
    int quiz_range;
};
constexpr int LEVEL_COUNT = 7;
extern const QuizLevel quiz_levels[LEVEL_COUNT];

extern int sound_on;          // 1: tunes and chimes play
extern int quiz_range;        // the quiz draws from this many first elements
extern int level_index;       // level number - 1
extern int main_menu_choice;  // item the main menu opens on; 0 ends the program
extern int sound_menu_choice;

// The whole program; returns its exit code.
int tabulon_main();
void idle_hook();
void draw_quiz_header(int frame_attr, int title_attr, const char* title);
void set_level();
void set_sound();
void show_quiz_help();
void change_colours();
void shell_to_dos();
// Reads kestrel.cfg, or makes it with the monitor the user picks; a file
// too short to use ends the program.
void load_configuration();

// One step of a tune: a note (letter, octave, sharp) held for a count of
// delay loops, or, with letter 0, that long a silence.
struct Tone {
    char letter;
    int octave;
    int sharp;
    long loops;
};
// Plays the count tones repeat times over, then switches the speaker off.
void play_tones(const Tone* tones, int count, int repeat);
template <int N>
void play_tune(const Tone (&tones)[N], int repeat = 1) {
    play_tones(tones, N, repeat);
}

// ---- Quiz modes and scoring (quiz.cpp) ----------------------------------

enum QuizMode {
    QUIZ_NAME_FROM_SYMBOL = 1,
    QUIZ_SYMBOL_FROM_NAME = 2,
    QUIZ_NUMBER_FROM_NAME = 3,
    QUIZ_NAME_FROM_NUMBER = 4,
};
constexpr int QUIZ_MODE_COUNT = 4;

// Per mode (by mode - 1): the previous and the current question.
struct LastQuestion {
    int previous = 0;
    int current = 0;
};
extern LastQuestion last_questions[QUIZ_MODE_COUNT];
extern int mode_tries;
extern int mode_misses;
extern int game_tries;
extern int game_misses;
extern int game_score;

constexpr int PRAISE_COUNT = 16;
constexpr int MISS_COUNT = 19;
extern const char* const praise_messages[PRAISE_COUNT];
extern const char* const miss_messages[MISS_COUNT];

// Clears the counters of a whole run.
void reset_quiz_state();

// 0 to n - 1: the library's random_below may give n itself, which is no entry.
int random_index(int n);

void run_quiz(QuizMode mode);
void quiz_name_from_symbol();
void quiz_symbol_from_name();
void quiz_number_from_name();
void quiz_name_from_number();
void praise_answer();
void reject_answer(int index);
void show_question(int row, int col, int frame_attr, int text_attr, const char* text);
void end_quiz_visit();
void show_final_score();
void reset_message_area();

// ---- Element searches (searches.cpp) ------------------------------------

void search_by_number();
void search_by_name();
// The table index of the element named text (any case, whole name), or -1.
int find_element_by_name(const char* text);

}  // namespace tabulon
