#include "installer/pager.h"

extern const unsigned char kReadMeText[];   // data/package/LISEZMOI.TXT and a zero, embedded by the build

int main() { return installer::RunReadMe(reinterpret_cast<const char*>(kReadMeText)); }
