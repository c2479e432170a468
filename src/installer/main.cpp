#include "installer/installer.h"

int main() { return installer::RunInstaller(); }
