#pragma once
// EAN-13 barcodes written as Encapsulated PostScript files, one file a code,
// bars only (no digits under them).

#include "host/base/K2Vector.h"
#include "host/base/PMString.h"
#include "host/base/WideString.h"

#include <string>

// A number as the files write it: general form, six significant digits,
// negative zero as "-0".
std::string FormatEpsNumber(double value);
// The same, appended to `out`.
void AppendEpsNumber(std::string& out, double value);

// One filled rectangle: left edge x, top y, width w, height h (downwards).
void WriteEpsBar(std::string& out, double x, double y, double w, double h);

// Every bar of the main symbol and of the add-on (its digits; empty for
// none), one bar per run of adjacent bar modules so that a reduced ink ratio
// narrows bars rather than splitting them. Returns the right edge of the ink.
double WriteEpsBarcodeBars(std::string& out, double x, double y, double w, double h,
                           const std::string& mainModules, const std::string& addOn, double s,
                           double g);

// Why these sizes cannot make a barcode, empty when they can. The gap must
// leave room for the symbols only when an add-on uses it.
std::string CheckBarcodeLayout(double W, double h, double g, double r, bool addOnUsed);

// The whole text of the EPS file of one code (13 digits and its add-on).
std::string BuildEan13Eps(const std::string& main, const std::string& addOn, double W, double h,
                          double g, double r);

// The file name of a code: "EAN13_" + code [+ "_" + add-on] + ".eps".
std::string Ean13FileName(const std::string& main, const std::string& addOn);

// Writes one EPS file per entry into the folder and returns their full
// paths, in list order. Sizes and the folder are checked before anything is
// written; an entry that is no EAN-13 code is reported and passed over; a
// file that cannot be written ends the run, and its alert gives the file's
// path, why (the system's reason) and every code not written. The files are
// made durable together, then each takes its name, then the folder is synced.
K2Vector<PMString> WriteEan13Eps(const PMString& folder, const K2Vector<WideString>& codes,
                                 double W, double h, double g, double r, bool16 guardBars);
