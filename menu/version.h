// The game's version, as the About box shows it. The build reads it from
// here for the package, the man page, the metainfo, the launcher and
// torix.exe's version resource.
#pragma once
#define TORIX_VERSION "1.01"
