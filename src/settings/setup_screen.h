#pragma once
// The Setup screen: paths and parameters of the copier and the three
// decompressors, the destination, the description file names, and the
// search of the current drive for the configured programs.
#include <functional>
#include <string>
#include <string_view>

#include "settings/options_screen.h"
#include "settings/settings.h"

namespace settings {

// What a validated edit does to the text of a field.
enum class FieldKind { Path, Parameters, Extension, Names };
std::string ApplyFieldKind(FieldKind kind, std::string_view text);

// The four programs in search order (copier, decompressors 1 to 3).
constexpr int kToolCount = 4;
std::string& ToolSetting(Settings& s, int tool);

// Walks the drive's whole tree depth first from its root ("C:"), entries in
// listing order, subdirectories walked as they come. visit gets each file's
// full path and name, stop is asked after every file whether to end. The
// drive's one walk (base/tree_walk): no directory deeper than a file name
// fits, none it is already inside, nothing off the drive.
void WalkDrive(std::string_view drive, const std::function<void(std::string_view path, std::string_view name)>& visit,
               const std::function<bool()>& stop);

// For a file met by the walk: every program whose configured name and
// extension equal the file's name takes the file's path. Returns the mask of
// programs changed (bit n for program n).
unsigned MatchTools(Settings& s, std::string_view path, std::string_view name);

void SetupScreen(const ScreenHooks& hooks);
void SearchTools();

}  // namespace settings
