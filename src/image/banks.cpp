#include "image/banks.h"

// The image builders of the editions come with the image subsystem.
void Build_Banks()
{
}

void Save_Banks()
{
}
