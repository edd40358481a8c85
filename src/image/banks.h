#pragma once
// Configuration images of the open configuration.

// Builds the bank images of the open configuration for Device_Type.
void Build_Banks();

// Writes the built bank images into the configuration's bin folder.
void Save_Banks();
