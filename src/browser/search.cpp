#include "browser/search.h"

#include <algorithm>
#include <string>

#include "browser/browser.h"
#include "browser/pane.h"
#include "browser/search_line.h"
#include "browser/text_scan.h"
#include "browser/translated_view.h"
#include "dos/backend.h"
#include "dos/clock.h"
#include "dos/codepage.h"
#include "dos/mouse.h"
#include "settings/settings.h"
#include "tui/event.h"
#include "tui/help.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/text.h"
#include "tui/window.h"

namespace browser {

using namespace dos::literals;
using tui::Palette;
using enum tui::Role;
namespace key = tui::key;

namespace {

constexpr int kCounterCol = 5;
constexpr int kNameListLines = 18;   // the name search's box covers the last three
// How often a long scan looks at the keyboard and the mouse, and sends the counter to the screen.
constexpr uint64_t kLookEveryMs = 50;

settings::Settings& Set() { return settings::Current(); }


void OpenSearchWindow(int x1, int y1, int x2, int y2, bool closeBox) {
    tui::OpenWindow(x1, y1, x2, y2, {.frame = tui::FrameStyle::Single, .frameAttr = Palette(Dialog10), .closeBox = closeBox});
}

// The dialog of a text search: its heading, prompt, buttons and the frame of its line.
void OpenTextDialog(LineMode mode, int promptCol, std::string_view prompt) {
    OpenSearchWindow(20, 2, 78, 17, true);
    const uint8_t frame = Palette(Dialog10);
    tui::DrawFrame(40, 3, 56, 5, frame, 1);
    tui::WriteAt(44, 4, Palette(DialogHeading22), "RECHERCHE");
    tui::WriteAt(promptCol, 7, Palette(DefaultButton13), prompt);
    DrawDialogButtons(mode);
    tui::DrawFrame(22, 8, 76, 10, frame, 2);
}

// The list for the name typed so far: the file found becomes current on the
// top row, and the page and the pane are drawn again when it changed.
void PositionForName(BrowserState& s, const std::string& text, std::string& lastSearched) {
    const int before = s.current;
    s.current = NamePosition(s.files, tui::UpperFold(text));
    if (s.current == before && !lastSearched.empty()) return;
    InvalidateCaches();
    s.firstColumn = 1;
    s.firstLine = 1;
    s.row = kTopRow;
    for (int i = 0; i < kNameListLines; ++i) DrawLine(s.current + i, kTopRow + i, i == 0);
    ShowStored();
    lastSearched = text;
}

void DrawCounter(int counter) {
    tui::WriteAt(kCounterCol, kButtonRow, Palette(DefaultButton13), tui::IntToStrWidth(counter, 8) + " ");
}

void Unmark(BrowserState& s, catalogue::FileRecord& file) {
    file.mark = 0;
    --s.markedCount;
    s.markedBytes -= static_cast<uint32_t>(file.size);
}

// On a found file: until a key or a click other than help and the view switch.
void Pause(BrowserState& s, bool& stop) {
    tui::Area quit = ButtonArea(BrowserButton::Quit);
    quit.action = key::Esc;
    const tui::Area areas[] = {
        {.col = kCounterCol, .row = kButtonRow, .caption = "  Stop  ", .action = key::Enter, .attr = DefaultButton13},
        ButtonArea(BrowserButton::Help),
        quit,
        TranslationItem(),
    };
    const tui::AreaLook look{.shadow = Palette(MainBackground1)};
    tui::DrawArea(areas[0], look, 0);
    tui::FlushKeyboard();
    for (bool pausing = true; pausing;) {
        const tui::AreaHit hit = tui::PollAreas(areas, look);
        if (ScrollPane(s, hit.event)) continue;
        const tui::KeyCode value = hit.value;
        if (value == key::CtrlEnter || (value == key::Enter && tui::CtrlDown())) {
            if (s.CurrentFile().mark != 0) {
                Unmark(s, s.CurrentFile());
                Recentre();
            }
        } else if (value == key::Esc) {
            stop = true;
        } else if (value == key::AltT || value == key::F6) {
            ToggleTranslation(s);
        } else if (value == key::AltA) {
            tui::ShowContextHelp();
        }
        pausing = value == key::None || value == key::AltT || value == key::F6 || value == key::AltA;
    }
    tui::FlushKeyboard();
}

// Between two blocks of the scan, and after each find: the counter goes to
// the screen, and a key or a click on the counter pauses, a click on
// "[Q]uitter" stops. The keyboard and mouse tests wait when nothing came, so
// they are asked only once something did.
void LookAtInput(BrowserState& s, bool& stop) {
    if (!dos::Poll(0) && dos::Mouse().buttons == 0) return;
    if (tui::MouseClickIn(tui::kLeftButton, kCounterCol, kButtonRow, kCounterCol + 8, kButtonRow, true) ||
        tui::KeyWaiting())
        Pause(s, stop);
    if (tui::MouseClickIn(tui::kLeftButton, 67, kButtonRow, 78, kButtonRow, true)) stop = true;
}

// The found file on the screen: the marks, the page around it, its description.
void ShowFound(BrowserState& s) {
    DrawMarksIndicator();
    Recentre();
    if (Set().searchPause && Set().autoTranslation) ShowTranslated(s);
    else ShowStored();
}

// Without a pause, a find that the terminal would not show before the next
// one is left undrawn (shown false): the search draws the last of them.
void OnFound(BrowserState& s, int index, bool& stop, bool& shown) {
    s.current = index;
    catalogue::FileRecord& file = s.CurrentFile();
    if (Set().searchMarkFound && file.mark == 0) {
        file.mark = 1;
        ++s.markedCount;
        s.markedBytes += static_cast<uint32_t>(file.size);
    }
    InvalidateCaches();
    s.firstColumn = 1;
    s.firstLine = 1;
    shown = Set().searchPause || dos::FrameWanted();
    if (!shown) return;
    ShowFound(s);
    DrawCounter(index + 1);
    if (Set().searchPause) Pause(s, stop);
}

}  // namespace

int NamePosition(const std::vector<catalogue::FileRecord>& files, std::string_view text) {
    for (size_t i = 0; i < files.size(); ++i)
        if (!(files[i].name.View() < text)) return static_cast<int>(i);
    return static_cast<int>(files.size()) - 1;
}

void NameSearch(BrowserState& s) {
    tui::SetHelpContext(20, 2, 19, 13);
    DrawFileLine(false);
    OpenSearchWindow(2, 20, 17, 22, false);
    if (Set().resetSearch) Set().nameSearchText.clear();
    std::string text = Set().nameSearchText;
    tui::KeyCode result = key::None;
    SearchLineHooks hooks;
    hooks.positionForName = [&s](const std::string& typed, std::string& lastSearched) {
        PositionForName(s, typed, lastSearched);
    };
    EditSearchLine(LineMode::Name, 2, 1, settings::kNameSearchMax, 12, Palette(EditedField9), Palette(FieldValue8), result, text, hooks);
    if (result == key::Enter && !text.empty()) {
        Set().nameSearchText = tui::UpperFold(text);
    }
    tui::CloseWindow();
    Recentre();
    tui::FlushKeyboard();
}

void TextSearch(BrowserState& s) {
    tui::SetHelpContext(20, 2, 19, 5);
    OpenTextDialog(LineMode::Text, 34, "Saisissez la chaîne à rechercher"_cp);
    DrawSearchOptions();
    if (Set().resetSearch) Set().textSearchText.clear();
    std::string text = Set().textSearchText;
    tui::KeyCode result = key::None;
    EditSearchLine(LineMode::Text, 4, 7, settings::kTextSearchMax, 51, Palette(EditedField9), Palette(FieldValue8), result, text);
    const bool validated = (result == key::Enter || result == kVideoChoice) && !text.empty();
    if (validated) {
        Set().textSearchText = tui::UpperFold(text);
    }
    tui::CloseWindow();
    // After "Vidé[o]" the text only shows in the stored descriptions.
    if (validated && result == key::Enter) RunTextSearch(s, Set().textSearchText);
    tui::FlushKeyboard();
}

namespace {

constexpr int kKindRow = 12;
struct Kind {
    int col, lastCol;
    std::string_view caption;
    tui::KeyCode key;
    CatalogueMode mode;
};
constexpr Kind kKinds[] = {
    {24, 43, "Nom de [f]ichier", key::AltF, CatalogueMode::Name},
    {48, 75, "Te[x]te des descriptions", key::AltX, CatalogueMode::Text},
};

void DrawKinds(CatalogueMode mode) {
    const uint8_t attr = Palette(Dialog10);
    for (const Kind& k : kKinds)
        tui::WriteHot(k.col, kKindRow, attr, tui::ContrastAttr(attr, 4),
                      std::string(k.mode == mode ? "(*) " : "( ) ") + std::string(k.caption));
}

}  // namespace

bool CatalogueSearchDialog(CatalogueMode& mode, std::string& text) {
    // The help of the whole search, as wide as the hits list's.
    tui::SetHelpContext(3, 2, 19, 7);
    OpenTextDialog(LineMode::Catalogue, 27, "Saisissez le nom ou le texte à rechercher"_cp);
    DrawKinds(mode);
    if (Set().resetSearch) {
        Set().nameSearchText.clear();
        Set().textSearchText.clear();
    }
    text = mode == CatalogueMode::Name ? Set().nameSearchText : Set().textSearchText;
    SearchLineHooks hooks;
    hooks.otherKey = [&mode](tui::KeyCode k) {
        for (const Kind& kind : kKinds)
            if (k == kind.key) mode = kind.mode;
        DrawKinds(mode);
    };
    hooks.pollOptions = [&mode] {
        for (const Kind& kind : kKinds)
            if (tui::MouseClickIn(tui::kLeftButton, kind.col, kKindRow, kind.lastCol, kKindRow, true)) {
                mode = kind.mode;
                DrawKinds(mode);
            }
    };
    tui::KeyCode result = key::None;
    EditSearchLine(LineMode::Catalogue, 4, 7, settings::kTextSearchMax, 51, Palette(EditedField9), Palette(FieldValue8),
                   result, text, hooks);
    tui::CloseWindow();
    tui::FlushKeyboard();
    if (result != key::Enter || text.empty()) return false;
    text = tui::UpperFold(text);
    if (mode == CatalogueMode::Name) {
        text.resize(std::min(text.size(), settings::kNameSearchMax));
        Set().nameSearchText = text;
    } else {
        Set().textSearchText = text;
    }
    return true;
}

void RunTextSearch(BrowserState& s, std::string_view text) {
    tui::FlushKeyboard();
    bool stop = false;
    if (Set().searchClearMarks) ClearMarks();
    const int start = Set().searchFromStart ? 0 : s.current;
    TextScanner scanner(s.index, std::span(s.files).subspan(static_cast<size_t>(start)), text);
    uint64_t lastLook = dos::Milliseconds();
    bool shown = true;
    int counter = 0;
    // The last find drawn before the user sees the screen: at a look at the input, and at the end.
    auto catchUp = [&] {
        if (shown) return;
        ShowFound(s);
        DrawCounter(counter);
        shown = true;
    };
    while (!stop) {
        const TextScanner::Step step = scanner.Next();
        const int index = start + static_cast<int>(step.file);
        if (step.found) {
            OnFound(s, index, stop, shown);
            counter = index + 1;
            if (Set().searchPause) {
                lastLook = dos::Milliseconds();
                continue;
            }
        } else {
            DrawCounter(index);
            counter = index;
            if (index >= s.Count()) break;
        }
        if (dos::Milliseconds() - lastLook >= kLookEveryMs || (step.found && shown)) {
            catchUp();
            LookAtInput(s, stop);
            lastLook = dos::Milliseconds();
        }
    }
    catchUp();
    tui::DrawArea(ButtonArea(BrowserButton::Search), {.shadow = Palette(MainBackground1), .focus = 1}, 1);
    DrawMarksIndicator();
    tui::FlushKeyboard();
}

}  // namespace browser
