# korv_high declares a link to korv_low that none of its files uses.
set(LAYER_LIBRARIES "korv_low;korv_high")
set(LAYER_FILES_korv_low "${ROOT}/low/low.h")
set(LAYER_ALLOWED_korv_low "korv_low")
set(LAYER_FILES_korv_high "${ROOT}/high/high.h")
set(LAYER_ALLOWED_korv_high "korv_high;korv_low")
set(LAYER_LINKS_korv_high "korv_low")
