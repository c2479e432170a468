/*
 * Low passes on High's result, so low depends on high.
 */
#include "low/low.h"

#include "high/high.h"

int Low() { return High(); }
