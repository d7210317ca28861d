#pragma once

// Identifiers shared by the resource script and the program.
#define BRINDLECOT_ICON 1
