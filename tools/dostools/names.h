#pragma once
// Names as the DOS tools see them: the last part of a path, and wildcard
// patterns matched without regard to case.
#include <string>
#include <string_view>

namespace dostools {

// The text after the last "/" or "\".
std::string_view BaseName(std::string_view path);

bool HasWildcards(std::string_view pattern);

// "*" stands for any run of characters and "?" for one; letters match in
// either case. As on DOS, a pattern ending in ".*" also takes names without
// an extension, so "*.*" takes every name.
bool MatchesPattern(std::string_view pattern, std::string_view name);

}  // namespace dostools
