#pragma once
// The word-cloud record a page item carries: parallel lists of words, font
// families, font styles, tints, rotations, sizes, points and colours, and
// whether the cloud is shown. The lists are independent: each may have its
// own length, and nothing checks them against each other.
//
// The record is a plain value: copying copies every list, assigning replaces
// every field, and the lists free themselves.

#include "host/base/Geometry.h"
#include "host/base/K2Vector.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"

class IPMStream;

struct WordCloudRecord {
    // Empty lists; the colours bound to the front document's database.
    WordCloudRecord();

    K2Vector<WideString> WordList;
    K2Vector<WideString> fontnameList;
    K2Vector<WideString> StylenameList;
    // Tints as fractions, 1.0 being full ink.
    K2Vector<PMReal> TintList;
    K2Vector<PMReal> RotaList;
    K2Vector<PMReal> SizeList;
    K2Vector<PMPoint> ptlist;
    // Swatches of the document, by UID.
    UIDList Colorlist;
    bool16 WordCloudOpen = kFalse;
};

WordCloudRecord MakeWordCloudRecord(K2Vector<WideString> words, K2Vector<WideString> fontnames,
                                    K2Vector<WideString> stylenames, K2Vector<PMReal> tints,
                                    K2Vector<PMReal> rotations, K2Vector<PMReal> sizes,
                                    K2Vector<PMPoint> points, UIDList colors, bool16 open);

// Writes the record, or reads it in place of the one given, in stored order:
// the three string lists, the three real lists, the points, the colours and
// the flag, with nothing between them. A damaged record (a count larger than
// the bytes left, a negative count, data that ends early) fails the stream and
// leaves a default record behind.
void ReadWriteWordCloudRecord(IPMStream* stream, WordCloudRecord& record);
