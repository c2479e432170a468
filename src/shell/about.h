#pragma once
namespace shell {

// Asks "Vous quitter le programme. Confirmez." in a box whose left edge is at
// col, when quitting is to be confirmed; true when the user leaves.
bool AskQuit(int col);

// The about window, until a key is waiting (it is left unread), a click on its
// close box or a right click anywhere. restore false leaves it on the screen.
void ShowAbout(bool restore);

}  // namespace shell
