#include "pc/speaker.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "pc/library.h"
#include "pc/pc.h"

namespace pc {

namespace {

// The few functions of the sound library the speaker uses, looked up when the
// first note opens the card.
struct Sdl {
    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_Quit) Quit = nullptr;
    decltype(&SDL_TLSCleanup) TLSCleanup = nullptr;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;

    bool load() {
        library::Library& l = library::sound;
        return library::bind(l, SetHint, "SDL_SetHint") &&
               library::bind(l, InitSubSystem, "SDL_InitSubSystem") &&
               library::bind(l, QuitSubSystem, "SDL_QuitSubSystem") &&
               library::bind(l, Quit, "SDL_Quit") &&
               library::bind(l, TLSCleanup, "SDL_TLSCleanup") &&
               library::bind(l, OpenAudioDevice, "SDL_OpenAudioDevice") &&
               library::bind(l, PauseAudioDevice, "SDL_PauseAudioDevice") &&
               library::bind(l, CloseAudioDevice, "SDL_CloseAudioDevice");
    }
};

Sdl sdl;

// Loud enough to hear, well below full scale: the speaker was never loud.
constexpr float amplitude = 0.15f;

// The sound card, opened on a thread of its own at the first note, so a sound
// server that is slow to answer, or never does, cannot stop the program.
struct Player {
    enum State { unopened, opening, open, absent };
    // Set by the opening thread when the library is missing; the program's own
    // thread reports it.
    std::atomic<bool> no_library{false};
    std::mutex lock;  // guards state, device and the pause switch
    State state = unopened;
    SDL_AudioDeviceID device = 0;
    std::atomic<double> frequency{0.0};  // what the card plays; 0 is silence
    int rate = 48000;
    double phase = 0;  // audio thread only
};

// Never destroyed: the opening thread may outlive main.
Player& player() {
    static Player* p = new Player;
    return *p;
}

// State of the speaker as the program set it.
bool speaker_on = false;
double speaker_frequency = 0;
speaker::SpeakerLog* recorder = nullptr;

void fill(void* user, Uint8* stream, int len) {
    Player& p = *static_cast<Player*>(user);
    float* out = reinterpret_cast<float*>(stream);
    int n = len / static_cast<int>(sizeof(float));
    double f = p.frequency.load(std::memory_order_relaxed);
    // A tone above half the sample rate cannot be played; the ear would not
    // have heard much of it either.
    if (f <= 0 || f * 2 >= p.rate) {
        for (int i = 0; i < n; ++i) out[i] = 0;
        return;
    }
    double step = f / p.rate;
    for (int i = 0; i < n; ++i) {
        out[i] = p.phase < 0.5 ? amplitude : -amplitude;
        p.phase += step;
        if (p.phase >= 1) p.phase -= std::floor(p.phase);
    }
}

// The card runs only while a note sounds, so a quiet program costs nothing.
void apply_locked(Player& p) {
    if (p.state == Player::open) sdl.PauseAudioDevice(p.device, p.frequency.load() > 0 ? 0 : 1);
}

// Sound libraries report a missing server or card on standard error, which is
// the screen; nothing of that may show.
struct QuietStderr {
    int saved = -1;
    QuietStderr() {
        int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null_fd < 0) return;
        saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (saved >= 0) ::dup2(null_fd, STDERR_FILENO);
        ::close(null_fd);
    }
    ~QuietStderr() {
        if (saved < 0) return;
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
};

void close_at_exit() {
    Player& p = player();
    std::lock_guard<std::mutex> guard(p.lock);
    if (p.state != Player::open) return;
    sdl.CloseAudioDevice(p.device);
    sdl.Quit();
    p.state = Player::absent;
}

void open_device() {
    Player& p = player();
    SDL_AudioDeviceID device = 0;
    int rate = 0;
    if (!sdl.load()) {
        p.no_library = true;
        std::lock_guard<std::mutex> guard(p.lock);
        p.state = Player::absent;
        return;
    }
    {
        QuietStderr quiet;
        sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (sdl.InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec want{};
            want.freq = 48000;
            want.format = AUDIO_F32SYS;
            want.channels = 1;
            want.samples = 512;
            want.callback = fill;
            want.userdata = &p;
            SDL_AudioSpec have{};
            device =
                sdl.OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
            if (device == 0)
                sdl.QuitSubSystem(SDL_INIT_AUDIO);
            else
                rate = have.freq;
        }
        if (device == 0) sdl.Quit();
        sdl.TLSCleanup();  // this thread is not SDL's own
    }
    std::lock_guard<std::mutex> guard(p.lock);
    if (device == 0) {
        p.state = Player::absent;
        return;
    }
    p.rate = rate > 0 ? rate : 48000;
    p.device = device;
    p.state = Player::open;
    std::atexit(close_at_exit);
    apply_locked(p);
}

void play(double frequency) {
    Player& p = player();
    if (p.no_library.exchange(false))
        library::report_missing(library::sound, "the tunes were silent.");
    std::lock_guard<std::mutex> guard(p.lock);
    p.frequency.store(frequency);
    if (p.state == Player::unopened && frequency > 0) {
        p.state = Player::opening;
        try {
            std::thread(open_device).detach();
        } catch (...) {
            p.state = Player::absent;  // no thread, no sound
        }
        return;
    }
    apply_locked(p);
}

void end_recorded_note() {
    if (!recorder || recorder->notes.empty()) return;
    speaker::Note& last = recorder->notes.back();
    if (last.duration_us < 0) last.duration_us = recorder->delayed_us - last.start_us;
}

void start(int divisor, double frequency) {
    if (frequency <= 0) {
        speaker::tone_off();
        return;
    }
    speaker_on = true;
    speaker_frequency = frequency;
    if (recorder) {
        end_recorded_note();
        recorder->notes.push_back({divisor, frequency, recorder->delayed_us, -1});
        return;
    }
    play(frequency);
}

}  // namespace

namespace speaker {

void tone_on_divisor(int divisor) {
    int d = divisor & 0xFFFF;
    start(d == 0 ? 65536 : d, divisor_frequency(d));
}

void tone_on(double frequency_hz) { start(0, frequency_hz); }

void tone_off() {
    if (!speaker_on) return;
    speaker_on = false;
    speaker_frequency = 0;
    if (recorder)
        end_recorded_note();
    else
        play(0);
}

bool sounding() { return speaker_on; }

void set_recorder(SpeakerLog* log) {
    if (log && !recorder && speaker_on) play(0);
    recorder = log;
    if (!recorder && speaker_on) play(speaker_frequency);
}

}  // namespace speaker

void delay_loops(long long count) {
    if (count <= 0) return;
    if (recorder) {
        recorder->delayed_us += loops_to_us(count);
        return;
    }
    host().present();
    std::this_thread::sleep_for(std::chrono::microseconds(loops_to_us(count)));
}

}  // namespace pc
