#pragma once
// Streams a whole list field of a persistent object in one call: a 32-bit
// count, then the elements in order. The same call writes when the stream is
// writing and replaces the list's content when it is reading.
//
// A count that the bytes left cannot hold (a damaged document) fails the
// stream and leaves the list empty: nothing is reserved or read beyond the data.

#include "host/base/Geometry.h"
#include "host/base/K2Vector.h"
#include "host/base/WideString.h"

class IPMStream;

void ReadWriteWideStringList(IPMStream* stream, K2Vector<WideString>& list);
void ReadWriteRealList(IPMStream* stream, K2Vector<PMReal>& list);
void ReadWritePointList(IPMStream* stream, K2Vector<PMPoint>& list);
