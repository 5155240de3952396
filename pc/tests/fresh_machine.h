// A fresh machine on the headless host for each test, and a fresh one again
// after it, so that no mode, page or font of one test reaches the next.
#pragma once

#include <gtest/gtest.h>

#include "pc/hosts/headless.h"
#include "pc/pc.h"

class FreshMachine : public ::testing::Test {
protected:
    void SetUp() override {
        pc::reset_machine();
        pc::set_host(&host_);
    }
    void TearDown() override {
        pc::set_host(nullptr);
        pc::reset_machine();
    }
    pc::headless::HeadlessHost host_;
};
