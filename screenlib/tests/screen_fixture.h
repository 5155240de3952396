// A fresh machine on the headless host for every test.
#pragma once

#include <gtest/gtest.h>

#include "pc/hosts/headless.h"
#include "pc/pc.h"
#include "pc/speaker.h"
#include "screenlib/screenlib.h"
#include "tests/support/program_exit.h"

using test_support::exit_code;

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc::reset_machine();
        screenlib::reset_shared_state();
        pc::set_host(&host);
        // Notes and delays are recorded, never played or waited out.
        pc::speaker::set_recorder(&speaker);
    }
    void TearDown() override {
        pc::speaker::set_recorder(nullptr);
        pc::set_host(nullptr);
        screenlib::mouse_present = 0;
    }
    void use_mouse() {
        host.set_mouse(true);
        pc::mouse::reset();
        screenlib::mouse_present = 1;
    }
    static void cursor(int page, int* row, int* col) { pc::video::get_cursor(page, row, col); }
    pc::headless::HeadlessHost host;
    pc::speaker::SpeakerLog speaker;
};
