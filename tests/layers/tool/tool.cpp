/*
 * The exit status is High's result, taken directly, not through Low.
 */
#include "high/high.h"

int main() { return High(); }
