#pragma once
// All the operations that make and change stories, frames, tables and
// footnotes and copy text. Prefer the header of the one concern a file uses.

#include "host/text/footnotes/TextFootnoteOps.h"
#include "host/text/story/TextStoryOps.h"
#include "host/text/table/TextClipping.h"
#include "host/text/table/TextTableOps.h"
#include "host/text/threads/TextThreadOps.h"
