#pragma once

// The plug-in's version, shown by the shell and stored in saved sessions.
const char* QuorvaneVersion();
