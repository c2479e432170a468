#pragma once
// Steps the end-to-end tests take on the program in a terminal: waiting for a
// text to come or go, opening the creation tree of D:, and the ways out.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "vterm_screen.h"

namespace e2e {

inline bool Shows(TerminalSession& s, const std::string& text, int ms = 10000) { return s.WaitForText(text, ms); }

inline bool Gone(TerminalSession& s, const std::string& text, int ms = 10000) {
    return s.WaitUntil([&](const VirtualTerminal& t) { return t.ScreenText().find(text) == std::string::npos; }, ms);
}

// The screen once it has stayed the same for a moment.
inline std::string Settled(TerminalSession& s, int quietMs = 150) {
    std::string before = s.ScreenText();
    for (int i = 0; i < 100; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(quietMs));
        std::string now = s.ScreenText();
        if (now == before) break;
        before = std::move(now);
    }
    return before;
}

// From the main menu: [C]réation, the drive D: in the picker, its tree read to the last line.
inline void OpenCreationTreeOfD(TerminalSession& s) {
    s.SendKeys("\x1b" "c");
    ASSERT_TRUE(Shows(s, "unité des fichiers compactés")) << s.ScreenText();
    Settled(s);              // the picker drawn and reading keys
    s.SendKeys("\x1b[B");   // D:
    s.SendKeys("\r");
    ASSERT_TRUE(Shows(s, "  └─DISK")) << s.ScreenText();
}

// Return at each pause of a creation, after each directory that holds
// archives, until the main menu is back; the number of pauses. Two pauses
// can look the same on the screen (and frames go at the terminal's pace), so
// a new pause is told by the directories the catalogue has recorded so far.
inline int ContinueCreationToMenu(TerminalSession& s, const std::function<int()>& directoriesRecorded,
                                  int mostPauses = 8) {
    int pauses = 0, recorded = 0;
    for (; pauses < mostPauses; ++pauses) {
        bool menu = false;
        EXPECT_TRUE(s.WaitUntil(
            [&](const VirtualTerminal& t) {
                const std::string text = t.ScreenText();
                menu = text.find("Quitter") != std::string::npos;
                if (menu) return true;
                if (text.find("POUR CONTINUER") == std::string::npos) return false;
                const int now = directoriesRecorded();
                if (now <= recorded) return false;
                recorded = now;
                return true;
            },
            20000))
            << s.ScreenText();
        if (menu) break;
        s.SendKeys("\r");
    }
    return pauses;
}

// From the main menu out of the program, through the confirmation when it is asked
// for, to its end. `key` is the way out: Alt+Q, or Esc.
inline void QuitFromMenu(TerminalSession& s, bool confirm, const std::string& key = "\x1bq") {
    s.SendKeys(key);
    if (confirm) {
        ASSERT_TRUE(Shows(s, "Confirmez")) << s.ScreenText();
        s.SendKeys("\r");
    }
    ASSERT_TRUE(Shows(s, "version")) << s.ScreenText();
    s.SendKeys(" ");
    ASSERT_TRUE(s.WaitForExit(5000));
}

// From the browser back through the directory and disk lists and out of the program.
inline void QuitFromBrowser(TerminalSession& s, bool confirm = false) {
    s.SendKeys("\x1b");   // the directories
    ASSERT_TRUE(Shows(s, "Commentaire")) << s.ScreenText();
    s.SendKeys("\x1b");
    ASSERT_TRUE(Shows(s, "Titre")) << s.ScreenText();
    s.SendKeys("\x1b");
    ASSERT_TRUE(Gone(s, "Titre")) << s.ScreenText();
    QuitFromMenu(s, confirm);
}

}  // namespace e2e
