#include <functional>
#include <string>

#include "pc/cp437.h"
#include "pc/keys.h"
#include "veltrane/modules/relativity/relativity.h"
#include "veltrane/tests/support/module_screen_test.h"
#include "veltrane/veltrane.h"

namespace {

using namespace pc::literals;
using pc::headless::attr_at;
using pc::headless::text_at;

using namespace pc::key;
constexpr double c = 299792458.0;
// 0.6c as typed: 179875474.8 m/s.
constexpr const char* six_tenths_c = "179875474.8";

class RelativityScreen : public ModuleScreenTest {
protected:
    // The module's refusal box at (16,25), frame and text in the error colour.
    void expect_refusal(size_t i, const std::string& text) {
        EXPECT_EQ(at_event(i).at(16, 25).ch, 201) << "event " << i;
        EXPECT_EQ(attr_on(at_event(i), 16, 25), error);
        expect_text(i, 17, 27, text, error);
    }
};

TEST_F(RelativityScreen, KineticEnergyRelativisticThenTooFastSavesThePreviousEnergy) {
    solver::register_bank[0] = 99.0;
    host.keys("101").key(ENTER);           // 0-3
    host.keys("2").key(ENTER);             // 4-5
    host.keys("s").keys("3").key(ENTER);   // 6-8
    host.keys("n");                        // 9
    host.keys("3e8").key(ENTER);           // 10-13
    host.key(ENTER).keys("3").key(ENTER);  // 14-16: mass from register 3
    host.keys("s").keys("1").key(ENTER);   // 17-19
    host.keys("x");                        // 20
    run(veltrane::solve_relativistic_kinetic_energy);

    expect_text(0, 6, 10, "This function calculates Energy at speeds", box);
    expect_text(0, 7, 10, "approaching the speed of light (and less)", box);
    expect_text(0, 8, 10, "Formula: K = Mo*c^2*(gamma-1)", box);
    expect_text(0, 11, 10, "Enter Velocity   (m/s)      : ", text);
    expect_blank(0, 23, 14, 60);  // no information box, so no hint
    expect_text(6, 11, 41, "101", box);
    expect_text(6, 11, 44, " m/s", text);
    expect_text(6, 12, 10, "Enter REST Mass  (kg)       :  2 kg");
    expect_text(6, 14, 10, "Kinetic energy is  1.020e+004 Joules", box);
    expect_text(9, 23, 14, "Number stored in register #3");
    EXPECT_NEAR(solver::register_bank[2], 10201.000000000868, 1e-9);

    expect_text(17, 12, 40, " 1.020e+004 kg", box);
    expect_text(17, 14, 10, "Greater than or equal to speed of light.", error);
    expect_text(17, 15, 10, "Use a different function.", error);
    // The too-fast pass computed nothing: Save stores the previous pass's energy.
    EXPECT_NEAR(solver::register_bank[0], 10201.000000000868, 1e-9);
    expect_work_area_clear();
}

TEST_F(RelativityScreen, MomentumFromARecalledMassThenZeroValues) {
    solver::register_bank[1] = 1.0;
    host.keys(six_tenths_c).key(ENTER);    // 0-11
    host.key(ENTER).keys("2").key(ENTER);  // 12-14
    host.keys("n");                        // 15
    host.keys("0").key(ENTER);             // 16-17
    host.keys("1").key(ENTER);             // 18-19
    host.keys("x");                        // 20
    run(veltrane::solve_relativistic_momentum);

    expect_text(0, 6, 10, "This function calculates momentum at speeds", box);
    expect_text(0, 7, 10, "approaching the speed of light.", box);
    expect_text(15, 9, 10, "Enter Velocity   (m/s) : 179875474.8 m/s");
    expect_text(15, 10, 34, " 1.000 kg", box);
    expect_text(15, 14, 10, "Momentum is  2.248e+008 kg ∙ m/s"_cp437, box);
    expect_text(20, 14, 10, "Zero values entered...no momentum.  ", box);
    expect_work_area_clear();
}

TEST_F(RelativityScreen, LorentzFactorThenAVelocityOutOfRange) {
    solver::register_bank[0] = 0.6 * c;
    host.key(ENTER).keys("1").key(ENTER);  // 0-2
    host.keys("n");                        // 3
    host.keys("4e8").key(ENTER);           // 4-7
    host.key(' ');                         // 8: the box
    host.keys("x");                        // 9
    run(veltrane::solve_lorentz_factor);

    expect_text(0, 6, 10, "Calculation of the Lorentz Factor at ", box);
    expect_text(0, 7, 10, "velocities approaching the speed of light.", box);
    expect_text(3, 9, 34, " 1.799e+008 m/s", box);
    expect_text(3, 14, 10, "Lorentz Factor  : 1.250", box);
    expect_text(3, 15, 10, "Speed Parameter : 0.600", box);
    expect_refusal(8, "Velocity out of range");
    expect_blank(9, 14, 10, 30);
    expect_blank(9, 15, 10, 30);
    expect_work_area_clear();
}

TEST_F(RelativityScreen, RelativisticMassAsksTheVelocityAgainUntilBelowC) {
    solver::register_bank[0] = 0.6 * c;
    host.keys("2").key(ENTER);             // 0-1
    host.keys("4e8").key(ENTER);           // 2-5: too high
    host.keys("0").key(ENTER);             // 6-7: too low
    host.key(ENTER).keys("1").key(ENTER);  // 8-10: from register 1
    host.keys("n");                        // 11
    host.keys("1").key(ENTER);             // 12-13
    host.keys("4e8").key(ESC);             // 14-17: Esc takes it as it stands
    host.key(' ');                         // 18: the box
    host.keys("x");                        // 19
    run(veltrane::solve_relativistic_mass);

    expect_text(0, 6, 10, "Increase of Mass (Conceptually) is achieved at velocities", box);
    expect_text(0, 8, 10, "velocity of the mass", box);
    expect_text(2, 10, 10, "Enter measured mass           : 2 units");
    expect_text(2, 11, 10, "Enter Velocity   (m/s)        :", text);
    expect_text(6, 23, 14, "Value is too high - recheck and try again.", error);
    expect_blank(6, 11, 42, 36);
    expect_text(8, 23, 14, "Value is too low - recheck and try again.", error);
    expect_text(11, 11, 42, " 1.799e+008 m/s", text);
    expect_text(11, 14, 10, "Lorentz Factor    : 1.250", box);
    expect_text(11, 15, 10, "Speed Parameter   : 0.600", box);
    expect_text(11, 16, 10, "Relativistic Mass : 2.500 units", box);
    expect_text(18, 11, 42, "4e8          ", box);
    expect_refusal(18, "Velocity out of range");
    expect_blank(18, 14, 10, 40);
    expect_blank(18, 15, 10, 40);
    expect_blank(18, 16, 10, 15);
    expect_work_area_clear();
}

TEST_F(RelativityScreen, TimeDilationTakesF1AtTheDisplacementAsEnter) {
    host.keys("1").key(ENTER);            // 0-1
    host.keys("0").key(ENTER);            // 2-3: too low
    host.keys(six_tenths_c).key(ENTER);   // 4-15
    host.keys("0").extended(SCAN_F1);     // 16-17
    host.keys("s").keys("4").key(ENTER);  // 18-20
    host.keys("x");                       // 21
    run(veltrane::solve_time_dilation);

    expect_text(0, 5, 10, "Time dialation/Length Contraction - Assume you measure", box);
    expect_text(0, 8, 10, "reference frame in constant motion at velocity V.", box);
    expect_text(0, 9, 10, "- You must enter To, v and x to find T and x'.", highlight);
    expect_text(2, 12, 10, "Enter Velocity     (m/s)        :", text);
    expect_text(4, 23, 14, "Value is too low - recheck and try again.", error);
    expect_text(16, 12, 10, "Enter Velocity     (m/s)        :179875474.8", text);
    expect_text(16, 12, 43, "179875474.8", box);
    expect_text(16, 12, 54, " m/s", text);
    expect_text(18, 13, 10, "Enter X displacement in S Frame : 0 m");
    expect_text(18, 15, 10, "Gamma           : 1.250", box);
    expect_text(18, 16, 10, "Speed Parameter : 0.600", box);
    expect_text(18, 17, 10, "Time in S'      : 1.250 seconds", box);
    expect_text(18, 18, 10, "Distance in S'  : -2.248e+008 meters", box);
    EXPECT_NEAR(solver::register_bank[3], 1.25, 1e-12);
    expect_work_area_clear();
}

TEST_F(RelativityScreen, VelocityAdditionThenLightAgainstLight) {
    solver::register_bank[1] = 0.5 * c;
    host.keys("149896229").key(ENTER);     // 0-9
    host.key(ENTER).keys("2").key(ENTER);  // 10-12
    host.keys("n");                        // 13
    host.keys("299792458").key(ENTER);     // 14-23
    host.keys("-299792458").key(ENTER);    // 24-34
    host.key(' ');                         // 35: the divide-by-zero box
    host.keys("x");                        // 36
    run(veltrane::solve_velocity_addition);

    expect_text(0, 6, 10, "Theory of addition of velocities in one direction", box);
    expect_text(0, 8, 10, "the speed of an object relative to Frame S at rest.", box);
    expect_text(13, 10, 10, "Enter velocity of the moving object (m/s)  :  149896229 m/s");
    expect_text(13, 11, 55, " 1.499e+008 m/s", box);
    expect_text(13, 13, 10, "Velocity relative to frame S at rest        : 2.398e+008 m/s", box);
    expect_text(35, 2, 19, "Divide by Zero error - Calculation aborted", error);
    expect_blank(36, 13, 10, 60);
    expect_work_area_clear();
}

TEST_F(RelativityScreen, TotalEnergyWithTheRelativisticMomentumThenNoMass) {
    host.keys("1").key(ENTER);           // 0-1
    host.keys(six_tenths_c).key(ENTER);  // 2-13
    host.keys("n");                      // 14
    host.keys("0").key(ENTER);           // 15-16
    host.keys("5").key(ENTER);           // 17-18
    host.key(' ');                       // 19: the box
    host.keys("x");                      // 20
    run(veltrane::solve_total_energy);

    expect_text(0, 6, 10, "This function calculates the TOTAL ENERGY", box);
    expect_text(0, 7, 10, "at relativistic Speeds.", box);
    expect_text(0, 8, 10, "Formula: E^2 = (gamma*m*v*c)^2 + (m*c^2)^2", box);
    expect_text(14, 10, 10, "Enter Rest Mass   (kg)  : 1 kg");
    expect_text(14, 14, 10, "Total Energy :  1.123e+017 Joules", box);
    expect_refusal(19, "Value out of range");
    expect_blank(19, 14, 10, 40);
    expect_work_area_clear();
}

TEST_F(RelativityScreen, Velocity3dAsksAnotherInTheHighlightColour) {
    host.keys(six_tenths_c).key(ENTER);    // 0-11
    host.keys("0").key(ENTER);             // 12-13
    host.keys("1000").key(ENTER);          // 14-18
    host.key(ENTER).keys("5").key(ENTER);  // 19-21: uz from register 5
    host.keys("y");                        // 22
    host.keys("6e8").key(ENTER);           // 23-26
    host.keys("0").key(ENTER).keys("0").key(ENTER).keys("0").key(ENTER);  // 27-32
    host.key(' ');                                                        // 33: the box
    host.keys("n");                                                       // 34
    run(veltrane::solve_velocity_3d_frame);

    expect_text(0, 6, 10, "This function calculates the relativistic velocity", box);
    expect_text(0, 8, 10, "Formulas: See display formulas.", box);
    expect_text(0, 10, 10, "Velocity of moving frame       (m/s)  :", text);
    expect_text(22, 13, 49, " 0.000e+000 m/s", box);
    expect_text(22, 15, 10, "Velocity of object in x relative to S':  -1.799e+008 m/s", box);
    expect_text(22, 16, 10, "Velocity of object in y relative to S':  800.000 m/s", box);
    expect_text(22, 17, 10, "Velocity of object in z relative to S':  0.000e+000 m/s", box);
    expect_text(22, 23, 14, "Press 'y' to do another calc or (n) to return to previous menu.",
                highlight);
    expect_blank(23, 15, 10, 60);
    expect_refusal(33, "Value out of range");
    expect_work_area_clear();
}

TEST_F(RelativityScreen, DopplerShiftThenASourceAtC) {
    host.keys(six_tenths_c).key(ENTER);  // 0-11
    host.keys("100").key(ENTER);         // 12-15
    host.keys("n");                      // 16
    host.keys("3e8").key(ENTER);         // 17-20
    host.keys("1").key(ENTER);           // 21-22
    host.key(' ');                       // 23: the box
    host.keys("x");                      // 24
    run(veltrane::solve_relativistic_doppler);

    expect_text(0, 5, 10, "The function calculates the doppler effect at", box);
    expect_text(0, 12, 10, "It also calculates the transverse doppler effect.", box);
    expect_text(0, 14, 10, "Enter Moving source velocity          (m/s) :", text);
    expect_text(16, 15, 10, "Enter frequency measured in your frame (HZ) : 100 Hz");
    expect_text(16, 17, 10, "Proper Frequency of object :  200.000 Hz", box);
    expect_text(16, 18, 10, "Transverse Doppler Effect  :  160.000 Hz", box);
    expect_refusal(23, "Velocity out of range");
    expect_blank(23, 17, 10, 15);
    expect_blank(23, 18, 10, 15);
    expect_work_area_clear();
}

TEST_F(RelativityScreen, AccelerationIsWhatSaveStores) {
    solver::register_bank[0] = 0.6 * c;
    host.keys(six_tenths_c).key(ENTER);    // 0-11
    host.key(ENTER).keys("1").key(ENTER);  // 12-14
    host.keys("10").key(ENTER);            // 15-17
    host.keys("s").keys("2").key(ENTER);   // 18-20
    host.keys("x");                        // 21
    run(veltrane::solve_relativistic_acceleration);

    expect_text(0, 5, 10, "An inertial reference frame is considered to have", box);
    expect_text(0, 8, 10, "The acceleration of that moving object can be calculated.", box);
    expect_text(18, 13, 58, " 1.799e+008 m/s", box);
    expect_text(18, 14, 10, "Enter Accleration of particle           (m/s²) : 10 m/s²"_cp437);
    expect_text(18, 17, 10, "Relativistic Accleration   :  19.531 m/s²"_cp437, box);
    EXPECT_NEAR(solver::register_bank[1], 19.53125, 1e-9);
    expect_work_area_clear();
}

TEST_F(RelativityScreen, EscLeavesClearedAndF1LeavesTheTextsStanding) {
    using Script = std::function<void(WatchingHost&)>;
    struct Case {
        const char* what;
        void (*screen)();
        Script keys;
        int description_row;  // -1: the work area is left clear
    };
    auto esc = [](auto& h) { h.key(ESC); };
    auto f1 = [](auto& h) { h.extended(SCAN_F1); };
    const Case cases[] = {
        {"kinetic esc", veltrane::solve_relativistic_kinetic_energy, esc, -1},
        {"kinetic f1 at the mass", veltrane::solve_relativistic_kinetic_energy,
         [](auto& h) { h.keys("1").key(ENTER).extended(SCAN_F1); }, 6},
        {"momentum f1", veltrane::solve_relativistic_momentum, f1, 6},
        {"lorentz esc", veltrane::solve_lorentz_factor, esc, -1},
        {"lorentz f1", veltrane::solve_lorentz_factor, f1, 6},
        {"mass esc", veltrane::solve_relativistic_mass, esc, -1},
        {"mass f1", veltrane::solve_relativistic_mass, f1, 6},
        {"dilation f1 at the time", veltrane::solve_time_dilation, f1, 5},
        {"dilation esc at the displacement", veltrane::solve_time_dilation,
         [](auto& h) { h.keys("1").key(ENTER).keys("1e8").key(ENTER).key(ESC); }, -1},
        {"addition f1", veltrane::solve_velocity_addition, f1, 6},
        {"total energy esc at the velocity", veltrane::solve_total_energy,
         [](auto& h) { h.keys("1").key(ENTER).key(ESC); }, -1},
        {"3d f1", veltrane::solve_velocity_3d_frame, f1, 6},
        {"3d esc", veltrane::solve_velocity_3d_frame, esc, -1},
        {"doppler f1", veltrane::solve_relativistic_doppler, f1, 5},
        {"acceleration esc", veltrane::solve_relativistic_acceleration, esc, -1},
        {"acceleration exit", veltrane::solve_relativistic_acceleration,
         [](auto& h) {
             h.keys("0").key(ENTER).keys("0").key(ENTER).keys("0").key(ENTER).keys("x");
         },
         -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fill_screen(5, 21);
        k.keys(host);
        run(k.screen);
        if (k.description_row < 0) {
            expect_work_area_clear();
        } else {
            EXPECT_EQ(attr_at(k.description_row, 10), box);
            EXPECT_FALSE(blank(k.description_row, 10, 20));
            EXPECT_TRUE(blank(21, 1, 78));
        }
    }
}

// ---- The module, from the main menu ---------------------------------------------

TEST_F(RelativityScreen, MainMenuItemTenOpensTheModuleAndAScreenComesBackOnItsItem) {
    veltrane::main_menu_choice = 10;
    veltrane::current_directory = "/home/student";
    host.key(ENTER);                                          // 0: Relativity
    host.extended(SCAN_DOWN).extended(SCAN_DOWN).key(ENTER);  // 1-3: Lorentz factor
    host.key(ESC);                                            // 4
    EXPECT_THROW(veltrane::run_main_menu(), pc::headless::ScriptExhausted);

    EXPECT_NE(text_on(at_event(1), 4, 0, 80).find("> RELATIVITY <"), std::string::npos);
    EXPECT_NE(text_on(at_event(1), 6, 17, 40).find("Select Function"), std::string::npos);
    expect_text(1, 7, 19, "Kinetic Energy", highlight);
    expect_text(1, 11, 19, "Time Dialation/Length Contraction in S'", text);
    expect_text(1, 17, 19, "Tallyvox");
    expect_text(1, 18, 19, "Conversion Utility");
    expect_text(1, 19, 19, "Return to main menu");
    expect_text(4, 6, 10, "Calculation of the Lorentz Factor at ", box);
    EXPECT_EQ(std::string(solver::access_section_title(0, nullptr)), "> RELATIVITY <");
    EXPECT_EQ(text_at(9, 19, 24), "Calculate Lorentz Factor");
    EXPECT_EQ(attr_at(9, 19), highlight);
}

}  // namespace
