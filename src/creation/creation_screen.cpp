/*
 * Writes the creation's progress at the console cursor, each helper setting its own colour and
 * leaving grey behind. BeginCreationScreen and EndCreationScreen must be paired, or the mouse
 * stays suspended.
 */
#include "creation/creation_screen.h"

#include <string>

#include "dos/console.h"
#include "tui/input.h"
#include "tui/text.h"

namespace creation {

void BeginCreationScreen() {
    tui::HideMouse();
    tui::SuspendMouse();
    dos::FullScreenWindow();
    dos::TextAttr(kGrey);
    dos::ClrScr();
}

void EndCreationScreen() {
    tui::ResumeMouse();
    tui::ShowMouse();
}

void ShowArchiveName(std::string_view name, bool emptyLineFirst) {
    if (emptyLineFirst) dos::WriteLn();
    dos::TextAttr(kWhite);
    dos::Write(name);
    dos::TextAttr(kGrey);
    dos::WriteLn();
}

void ShowLine(std::string_view text) {
    dos::TextAttr(kGrey);
    dos::WriteLn(text);
}

PhaseCounter::PhaseCounter(std::string_view label) {
    dos::WriteLn();
    dos::TextAttr(kWhite);
    dos::Write(label);
    x_ = dos::WhereX();
    y_ = dos::WhereY();
}

// Returns to the cell just after the label, so "[ 10 ]" overwrites "[ 9 ]". The white comes from
// the constructor; text written in another colour between two calls would change it.
void PhaseCounter::Show(int32_t n) {
    dos::GotoXY(x_, y_);
    dos::Write("[ " + tui::IntToStr(n) + " ]");
}

void PhaseCounter::End(int32_t n) {
    Show(n);
    dos::TextAttr(kGrey);
    dos::WriteLn();
}

}  // namespace creation
