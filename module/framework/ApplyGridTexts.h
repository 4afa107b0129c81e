#pragma once

// Gives the grid and filter widgets the module's Chinese captions; run at
// session start.
void ApplyGridTexts();
