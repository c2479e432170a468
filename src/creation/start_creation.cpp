#include "creation/start_creation.h"

#include <string>

#include "creation/tree_window.h"
#include "dos/codepage.h"
#include "base/paths.h"
#include "tui/help.h"
#include "tui/message.h"
#include "tui/pick_list.h"
#include "tui/screen.h"
#include "tui/text.h"
#include "tui/window.h"

namespace creation {

namespace {

using namespace dos::literals;
using tui::Palette;
using tui::Role;

constexpr int kHelpTopic = 8;
constexpr char kFirstDrive = 'C', kLastDrive = 'Z';

// The drive letter chosen in the picker, 0 when it was left with Esc.
char PickDrive() {
    tui::ResetPickList();
    for (char letter = kFirstDrive; letter <= kLastDrive; ++letter)
        tui::SetPickItem(std::string("008  ") + letter + ":", letter - kFirstDrive + 1);
    const uint8_t a = Palette(Role::ListWindow30);
    int selected = 1;
    tui::KeyCode k = tui::key::None;
    const tui::PickListLook look{.x1 = 23, .y1 = 10, .width = 6, .maxRows = 10, .frameAttr = a,
                                 .background = static_cast<uint8_t>(a >> 4), .textAttr = a,
                                 .highlightAttr = Palette(Role::Pressed12)};
    tui::RunPickList(look, selected, k, true, false);
    return k == tui::key::Enter ? static_cast<char>(kFirstDrive + selected - 1) : 0;
}

}  // namespace

void StartCreation(std::string_view programDir, AnalysisKind& kind) {
    if (!tui::SaveScreen()) {
        tui::Beep();
        return;
    }
    tui::SetHelpContext(3, 2, 19, kHelpTopic);
    tui::StatusLine("Sélectionnez l'unité des fichiers compactés"_cp);
    if (char letter = PickDrive()) {
        tui::StatusLine("Accés au disque"_cp);
        std::string drivePath = std::string(1, letter) + ":";
        // An empty disk can still be searched: only a missing or unreadable drive is refused.
        if (base::DirectorySearchable(drivePath)) {
            tui::StatusLine("Affichage de l'arborescence du disque. Patientez...");
            ShowTreeWindow(drivePath, programDir, kind);
        } else {
            tui::MessageBox(tui::BoxKind::Inform, 0, "Le lecteur choisi n'est pas disponible");
        }
    }
    tui::RestoreScreen();
}

}  // namespace creation
