// CHECK_EGA and SETVIDEO: whether the 640 x 350, 16-colour screen is there,
// and the switch between it and the text screen.
#include "platform/platform.h"
#include "video/video.h"

int16_t CHECK_EGA() { return pf_display_check() ? 1 : 0; }

// 10h: graphics, every pixel colour 0 afterwards; 3: the text screen.
void SETVIDEO(uint8_t modus) { pf_set_mode(modus); }
