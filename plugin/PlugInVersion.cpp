/*
 * Supplies the plug-in's version as a string literal, which callers never free.
 */
#include "plugin/PlugInVersion.h"

const char* QuorvaneVersion() {
    return "0.1.0";
}
