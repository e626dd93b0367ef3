#pragma once
// Find/change list files: one pair a line, the find text and the change text
// separated by a tab; further columns are ignored. Lines are read by the
// validated text-file reader (UTF-8, or UTF-16 after its byte-order mark; bad
// bytes become U+FFFD). A line without a tab is not a pair: it is skipped and
// reported, never taken as a find text with an empty change text.

#include "host/base/K2Vector.h"
#include "host/base/WideString.h"

#include <filesystem>

struct FindChangePair {
    WideString find;
    WideString change;
    bool operator==(const FindChangePair&) const = default;
};

struct FindChangeListContent {
    K2Vector<FindChangePair> pairs;
    // What the dialog's list field shows: each pair's find text, a tab and its
    // change text, ended by a carriage return.
    WideString summary;
    // Numbers of the lines skipped for want of a tab: as the file numbers its
    // lines when read from a file, else 1-based places in the lines given.
    K2Vector<int32> linesWithoutTab;
};

// Pairs from lines already read. Lines with an empty find text give nothing.
FindChangeListContent ParseFindChangeLines(const K2Vector<WideString>& lines);
// Reads the file's lines into `lines` (emptied first) and parses them.
FindChangeListContent ReadFindChangeList(const std::filesystem::path& file,
                                         K2Vector<WideString>& lines);
