/*
 * Declares High, whose result both Low and the tool's main return.
 */
#pragma once
int High();
