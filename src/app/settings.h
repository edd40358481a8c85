#pragma once
// The settings file Tessaro.xml beside the program: last configuration,
// last device address, language and the four options.
void Read_Setting();
void Save_Setting();
