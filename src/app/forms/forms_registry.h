#pragma once
// Creates every form of the program once, in the fixed order, after the
// main window (whose start-up loads the language texts).
void Create_All_Forms();
