#pragma once
// The implementation list belongs to the plug-in's entry (plugin/); this name
// stays so that the implementations that include it keep building.

#include "plugin/ImplementationList.h"
