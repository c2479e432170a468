#pragma once
namespace shell {

// The main screen: cleared in the main background, the double frame on rows
// 1 to 23; rows 24 and 25 are the status area.
void DrawDesktop();

}  // namespace shell
