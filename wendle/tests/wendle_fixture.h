// A fresh machine on a headless host with recorded delays, and a look at the
// screen and the video mode at every wait.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/graphics.h"
#include "pc/hosts/headless.h"
#include "pc/pc.h"
#include "pc/speaker.h"
#include "screenlib/screenlib.h"
#include "wendle/wendle.h"

struct WatchingHost : pc::headless::HeadlessHost {
    std::vector<pc::Page> pages;  // text page 0 at each wait in the text mode
    std::vector<int> modes;       // each change of mode seen by a wait
    void wait_for_input(int timeout_ms) override {
        int mode = pc::gfx::video_mode();
        if (modes.empty() || modes.back() != mode) modes.push_back(mode);
        if (!pc::gfx::in_graphics_mode()) pages.push_back(pc::machine().pages[0]);
        HeadlessHost::wait_for_input(timeout_ms);
    }
};

class WendleTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc::reset_machine();
        screenlib::reset_shared_state();
        pc::set_host(&host);
        pc::speaker::set_recorder(&delays);
        pc::take_last_words();
        wendle::figure_speed = wendle::SPEED_MEDIUM;
    }
    void TearDown() override {
        pc::speaker::set_recorder(nullptr);
        pc::take_last_words();
        pc::set_host(nullptr);
        pc::reset_machine();
    }
    static std::string text_on(const pc::Page& p, int row, int col, int len) {
        std::string s;
        for (int c = col; c < col + len; ++c) s += static_cast<char>(p.at(row, c).ch);
        return s;
    }
    WatchingHost host;
    pc::speaker::SpeakerLog delays;
};
