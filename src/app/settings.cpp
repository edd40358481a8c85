#include "app/settings.h"

void Read_Setting()
{
}

void Save_Setting()
{
}
