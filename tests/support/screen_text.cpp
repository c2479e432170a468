#include "support/screen_text.h"
