// Register files and the hand-over file: any bytes must read as at most nine
// finite numbers, and a text that does not hold all nine changes no register.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "solver/solver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    double bank[solver::REGISTER_COUNT];
    for (int i = 0; i < solver::REGISTER_COUNT; ++i) bank[i] = -1.0 - i;
    int read = solver::parse_register_dump(text, bank);
    if (read < 0 || read > solver::REGISTER_COUNT) __builtin_trap();
    for (int i = 0; i < solver::REGISTER_COUNT; ++i) {
        if (!std::isfinite(bank[i])) __builtin_trap();
        if (read < solver::REGISTER_COUNT && bank[i] != -1.0 - i) __builtin_trap();
    }
    return 0;
}
