/*
 * Computes the results of the four gas screens from the typed values, with no drawing or input.
 * Each formula function takes the inputs by enum index and fills lines of solver::Results; a line
 * left unset has no result. Values passed to answer are the ones the closing menu gets, while
 * shown fills a line alone. Zero divisors and impossible inputs are sorted out before the
 * arithmetic, so the order of the tests matters.
 */
#include <cmath>

#include "pc/cp437.h"
#include "veltrane/modules/chemistry/chemistry.h"

namespace veltrane {

using namespace pc::literals;
using solver::answer;
using solver::answer_quotient;
using solver::divided_by_zero;
using solver::shown;

namespace {

const VanDerWaalsGas& gas_of(const double* in) {
    // The gas number travels as a double among the other inputs. Anything outside 1 to GAS_COUNT
    // falls back to the first gas, which keeps the table index in range.
    int n = static_cast<int>(in[VDW_GAS]);
    if (n < 1 || n > GAS_COUNT) n = 1;
    return van_der_waals_gases[n - 1];
}

}  // namespace

// Gas n is row n - 1: 9 picks Cl2. The menu is built from this same table, so reordering the rows
// changes both together.
const VanDerWaalsGas van_der_waals_gases[GAS_COUNT] = {
    {" He "_cp437, 0.034, 0.0237},  {" Ne "_cp437, 0.211, 0.0171},  {" Ar "_cp437, 1.35, 0.0322},
    {" Kr "_cp437, 2.32, 0.0398},   {" Xe "_cp437, 4.19, 0.0511},   {" H2 "_cp437, 0.244, 0.0266},
    {" N2 "_cp437, 1.39, 0.0391},   {" O2 "_cp437, 1.36, 0.0318},   {" Cl2 "_cp437, 6.49, 0.0562},
    {" CO2 "_cp437, 3.592, 0.0427}, {" CH4 "_cp437, 2.253, 0.0428}, {" NH3 "_cp437, 4.17, 0.0371},
    {" H20 "_cp437, 5.46, 0.0305},  {"C3H8"_cp437, 8.664, 0.0844},
};

bool rms_velocity_out_of_domain(const double* in, int choice) {
    double m = in[RMS_MOLE_WEIGHT];
    if (choice == RMS_SOLVE_MOLE_WEIGHT) return in[RMS_VELOCITY] < 0;
    // A zero weight is left out because the formula reports it as a division by zero. With t = 300
    // and m = -32 the ratio is -9.375 and the result is true; two negative values give a positive
    // ratio and pass.
    return choice == RMS_SOLVE_VELOCITY && m != 0 && in[RMS_TEMPERATURE] / m < 0;
}

void rms_velocity_formulas(const double* in, int choice, solver::Results& out) {
    double u = in[RMS_VELOCITY], m = in[RMS_MOLE_WEIGHT], t = in[RMS_TEMPERATURE];
    const double r = rms_gas_constant;
    switch (choice) {
    case solver::NOTHING_SOLVED: out.keep_closing = true; break;
    // For t = 300 and m = 32 the root is that of 3 * 8.3145 * 300 * 1000 / 32, about 483.6 m/s.
    // The zero test must come first, since the domain test lets a zero weight through.
    case RMS_SOLVE_VELOCITY:
        if (m == 0)
            out.lines[RMS_LINE_VELOCITY] = divided_by_zero();
        else if (!rms_velocity_out_of_domain(in, choice))
            answer(out, RMS_LINE_VELOCITY, std::sqrt(3 * r * t * 1000 / m));
        break;
    case RMS_SOLVE_MOLE_WEIGHT:
        // A negative speed is no root mean square: no weight, the closing 0.
        if (u == 0)
            out.lines[RMS_LINE_MOLE_WEIGHT] = divided_by_zero();
        else if (!rms_velocity_out_of_domain(in, choice))
            answer(out, RMS_LINE_MOLE_WEIGHT, 3 * r * t / (u * u) * 1000);
        break;
    case RMS_SOLVE_TEMPERATURE:
        // The divisor is a constant above zero, so this case needs no test.
        answer(out, RMS_LINE_TEMPERATURE, u * u * m / (3 * r * 1000));
        break;
    }
}

void ideal_gas_formulas(const double* in, int choice, solver::Results& out) {
    double p = in[IDEAL_PRESSURE], v = in[IDEAL_VOLUME], n = in[IDEAL_MOLES];
    double t = in[IDEAL_TEMPERATURE];
    const double r = gas_constant;
    switch (choice) {
    case solver::NOTHING_SOLVED: out.keep_closing = true; break;
    // Dividend and divisor go in separately, which leaves the division to answer_quotient. One
    // mole at 273.15 K in 22.4 L gives 22.415 / 22.4, about 1.0007 atm.
    case IDEAL_SOLVE_PRESSURE: answer_quotient(out, IDEAL_LINE_PRESSURE, n * r * t, v); break;
    case IDEAL_SOLVE_VOLUME: answer_quotient(out, IDEAL_LINE_VOLUME, n * r * t, p); break;
    case IDEAL_SOLVE_MOLES: answer_quotient(out, IDEAL_LINE_MOLES, p * v, r * t); break;
    case IDEAL_SOLVE_TEMPERATURE: answer_quotient(out, IDEAL_LINE_TEMPERATURE, p * v, n * r); break;
    }
}

// The real value is the closing one.  A zero divisor gets the divide-by-zero
// box (one box: the ideal value, over the same divisor, is then not shown);
// a volume no larger than the molecules' own, n·b, holds no real gas and gets
// the message instead, with the closing menu 0.
void van_der_waals_formulas(const double* in, int choice, solver::Results& out) {
    double p = in[VDW_PRESSURE], t = in[VDW_TEMPERATURE], v = in[VDW_VOLUME], n = in[VDW_MOLES];
    const VanDerWaalsGas& gas = gas_of(in);
    const double r = gas_constant;
    // The volume left to move in. Fifty moles of CO2 in 1 L give 1 - 50 * 0.0427 = -1.135, which
    // is no room.
    double free_volume = v - n * gas.b;
    switch (choice) {
    case solver::NOTHING_SOLVED: out.keep_closing = true; break;
    case VDW_SOLVE_PRESSURE:
        // Both v and free_volume are divisors here, so either being zero is a division by zero.
        // One mole of CO2 in 22.4 L at 273.15 K passes and gives about 0.9954 atm, against 1.0007
        // for the ideal gas.
        if (v == 0 || free_volume == 0) {
            out.lines[VDW_LINE_REAL_PRESSURE] = divided_by_zero();
        } else if (free_volume < 0) {
            out.lines[VDW_LINE_NO_ROOM] = shown(0);
        } else {
            answer(out, VDW_LINE_REAL_PRESSURE,
                   n * r * t / free_volume - gas.a * (n / v) * (n / v));
        }
        // Needs just v as divisor, so the ideal pressure is set even where the real gas has no
        // room.
        if (v != 0) out.lines[VDW_LINE_IDEAL_PRESSURE] = shown(n * r * t / v);
        break;
    case VDW_SOLVE_TEMPERATURE:
        if (n == 0 || v == 0) {
            out.lines[VDW_LINE_REAL_TEMPERATURE] = divided_by_zero();
        } else if (free_volume <= 0) {
            // Here free_volume is a factor, not a divisor, so zero belongs with the no-room case
            // instead of the division by zero.
            out.lines[VDW_LINE_NO_ROOM] = shown(0);
        } else {
            answer(out, VDW_LINE_REAL_TEMPERATURE,
                   (p + gas.a * (n / v) * (n / v)) * free_volume / (n * r));
        }
        if (n != 0) out.lines[VDW_LINE_IDEAL_TEMPERATURE] = shown(p * v / (n * r));
        break;
    }
}

// Work done on the gas is -p dV; the heat q comes in joules.
void energy_change_formulas(const double* in, int, solver::Results& out) {
    // Growing from 10 to 12 L against 1 atm gives w = -2 L atm, or -202.65 J; with 500 J of heat
    // the energy change is 297.35 J. The choice is unused because this screen solves for one
    // thing.
    double w = -(in[ENERGY_FINAL_VOLUME] - in[ENERGY_INITIAL_VOLUME]) * in[ENERGY_PRESSURE];
    double w_joules = w * joules_per_litre_atm;
    out.lines[ENERGY_LINE_WORK] = shown(w);
    out.lines[ENERGY_LINE_WORK_JOULES] = shown(w_joules);
    answer(out, ENERGY_LINE_CHANGE, w_joules + in[ENERGY_HEAT]);
}

}  // namespace veltrane
