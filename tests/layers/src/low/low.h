/*
 * Declares Low without including high.h; only its definition needs that.
 */
#pragma once
int Low();
