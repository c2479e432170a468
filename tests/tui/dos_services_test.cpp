/*
 * Checks that installing the F1 hook or the break handlers twice counts as once, and that a
 * repeated removal changes nothing, by comparing the state before, during and after.
 */
#include "tui/dos_services.h"

#include <gtest/gtest.h>

#include <csignal>

#include "dos/keyboard.h"

namespace {

TEST(DosHooks, HelpKeyInstalledOnce) {
    dos::ResetKeyboard();
    auto pressF1 = [] {
        dos::PushKey({0, 0x3B});
        bool inBuffer = dos::KeyPressed();
        // Emptying the buffer keeps this key out of the next probe.
        dos::FlushKeys();
        return inBuffer;
    };
    EXPECT_TRUE(pressF1());
    tui::InstallHelpKey();
    tui::InstallHelpKey();
    EXPECT_TRUE(tui::HelpKeyInstalled());
    EXPECT_FALSE(pressF1()) << "the hook takes F1 out of the buffer";
    tui::RemoveHelpKey();
    EXPECT_FALSE(tui::HelpKeyInstalled());
    EXPECT_TRUE(pressF1());
    tui::RemoveHelpKey();
    EXPECT_FALSE(tui::HelpKeyInstalled());
}

TEST(DosHooks, BreakHandlers) {
    auto handlerOf = [](int sig) {
        struct sigaction now {};
        // With a null new action, sigaction reports the current handler without changing it.
        sigaction(sig, nullptr, &now);
        return now.sa_handler;
    };
    auto before = handlerOf(SIGINT);
    tui::InstallBreakHandlers();
    tui::InstallBreakHandlers();
    EXPECT_EQ(handlerOf(SIGINT), SIG_IGN);
    EXPECT_EQ(handlerOf(SIGQUIT), SIG_IGN);
    tui::RestoreBreakHandlers();
    EXPECT_EQ(handlerOf(SIGINT), before);
    tui::RestoreBreakHandlers();
    EXPECT_EQ(handlerOf(SIGINT), before);
}

}  // namespace
