#include "shell/reading.h"

#include <cstdint>

#include "base/paths.h"
#include "base/run_state.h"
#include "browser/browser.h"
#include "catalogue/disk_index.h"
#include "catalogue/folders.h"
#include "dos/files.h"
#include "lists/dir_list.h"
#include "lists/disk_list.h"
#include "settings/options_screen.h"
#include "settings/setup_screen.h"
#include "shell/about.h"
#include "shell/catalogue_search.h"
#include "shell/desktop.h"
#include "shell/main_menu.h"
#include "shell/program.h"
#include "tui/message.h"

namespace shell {

namespace {

// The area both lists open in, inside the desktop frame.
constexpr int kX1 = 3, kY1 = 2, kX2 = 78, kY2 = 22;

// A screen that may switch the colour of translated words: the browser's
// translated view is built again when it did.
void KeepingTranslationLook(void (*screen)(const settings::ScreenHooks&)) {
    const bool colour = settings::Current().translationColour;
    screen(SettingsScreenHooks());
    if (settings::Current().translationColour != colour) browser::State().translated.valid = false;
}

browser::BrowserHooks BrowserHooks() {
    browser::BrowserHooks hooks;
    hooks.askQuit = AskQuit;
    hooks.exitProgram = [] { ExitProgram(); };
    hooks.drawDesktop = DrawDesktop;
    hooks.setupScreen = [] { KeepingTranslationLook(settings::SetupScreen); };
    hooks.optionsScreen = [] { KeepingTranslationLook(settings::OptionsScreen); };
    return hooks;
}

// Whether KORVANE.IDX is there and counts a disk: removing the last disk
// leaves a catalogue of none. What cannot be read is left to the disk list.
bool HoldsDisks(std::string_view programDir) {
    const std::string path = catalogue::DiskIndexPath(programDir);
    if (!base::FileExists(path)) return false;
    dos::File file;
    catalogue::IndexHeader header;
    if (file.Open(path, dos::OpenMode::Read) != dos::kOk || catalogue::ReadHeader(file, header) != dos::kOk) return true;
    return header.entryCount > 0;
}

}  // namespace

void ReadCatalogue() { ReadCatalogue(base::ProgramDir()); }

void ReadCatalogue(std::string_view programDir) {
    if (!HoldsDisks(programDir)) {
        tui::MessageBox(tui::BoxKind::Inform, 0, "Pas de disque disponible. Utilisez le bouton CREATION");
        return;
    }
    uint32_t disk = 0;
    for (;;) {
        const tui::KeyCode chosen = lists::ShowDiskList(kX1, kY1, kX2, kY2, programDir, disk);
        if (chosen == tui::key::AltC) {
            SearchCatalogue(programDir, BrowserHooks());
            continue;
        }
        if (chosen != tui::key::Enter) break;
        lists::DirChoice choice;
        // Closing the browser shows the directories again.
        while (lists::ShowDirList(kX1, kY1, kX2, kY2, programDir, disk, choice) == tui::key::Enter)
            browser::OpenBrowser(choice.indexFile, choice.directory, BrowserHooks());
    }
}

}  // namespace shell
