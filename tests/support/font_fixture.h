// The built font file, loaded into FONT_PTR for in-process drawing tests.
#pragma once

// Loads TORIX_DATA_DIR/torix.fnt once; later calls keep it.
void load_test_font();
