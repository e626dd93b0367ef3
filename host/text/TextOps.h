#pragma once
// All the operations that make and change stories, frames, tables and
// footnotes and copy text. Prefer the header of the one concern a file uses.

#include "host/text/TextClipping.h"
#include "host/text/TextFootnoteOps.h"
#include "host/text/TextStoryOps.h"
#include "host/text/TextTableOps.h"
#include "host/text/TextThreadOps.h"
