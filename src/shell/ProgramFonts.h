#pragma once

// The fonts the windows and the reports are drawn in. The reports are set in DejaVu Sans.
// Linux has it from the system (the package depends on it), with fontconfig's faces for
// whatever a window names. Windows has no DejaVu, and Wine has none of Windows's own faces
// either, so there the program brings DejaVu in the folder "fonts" beside it and takes it
// for every face the system lacks. One implementation per platform (ProgramFontsPosix.cpp,
// ProgramFontsWindows.cpp).

namespace lumora {

// Once the application object exists, before the first window.
void UseProgramFonts();

} // namespace lumora
