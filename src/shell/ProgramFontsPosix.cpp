// The program's fonts on Linux: the system's, through fontconfig. Nothing to do.

#include "shell/ProgramFonts.h"

namespace lumora {

void UseProgramFonts() {}

} // namespace lumora
