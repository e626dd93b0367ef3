#pragma once
// EAN-13 symbols with their two- and five-digit add-ons, as module strings:
// one character a module, "1" for a bar and "0" for a space. Shared by the
// EPS files and the dialog's preview, so both draw the same symbol.

#include "host/base/K2Vector.h"
#include "host/base/PMString.h"
#include "host/base/WideString.h"

#include <string>

// One entry per line of the typed text: its characters without the spaces and
// hyphens that group the digits. Any other character (a letter O typed for a
// zero) stays in the entry, for CompleteEan13 to refuse. A carriage return
// and line feed together end one line; blank lines give no entry, so that a
// list pasted from another system is read as it looks.
K2Vector<WideString> ParseBarcodeList(const PMString& text);

// The main code (13 digits, UTF-8) and, through `addOn`, the 2- or 5-digit
// add-on of an entry of 13, 15 or 18 digits; an empty main code for any other
// length (twelve-digit entries are completed by CompleteEan13 first).
std::string SplitBarcodeCode(const WideString& entry, std::string& addOn);

// The check digit of the first twelve digits of an EAN-13 code ('0'..'9'),
// or 0 when the text does not start with twelve digits.
char Ean13CheckDigit(const std::string& digits);

// Why an entry gives no barcode, empty when it gives one. On success `main`
// holds the 13-digit code (its check digit computed when twelve digits were
// typed) and `addOn` the add-on.
std::string CompleteEan13(const WideString& entry, std::string& main, std::string& addOn);

// 95 modules for a 13-digit code, else empty. The digits are encoded as
// given: callers that need a valid check digit ask CompleteEan13.
std::string EncodeEan13(const std::string& code);
// 20 modules for a 2-digit add-on, else empty.
std::string EncodeEanAddOn2(const std::string& addOn);
// 47 modules for a 5-digit add-on, else empty.
std::string EncodeEanAddOn5(const std::string& addOn);
// The add-on's modules by its length; empty for any other length.
std::string EncodeEanAddOn(const std::string& addOn);

// The module count the width formula spreads W over: 95, 115 or 142.
int32 BarcodeModuleCount(const std::string& addOn);

// The bar width w (returned) and the space s after every module, from the
// total width W, the add-on gap g, the ink ratio r and the module count n.
double ComputeBarcodeModuleWidths(double W, double g, double r, int32 n, double& s);

// Whether module i of the main symbol belongs to one of its three guards.
bool IsEan13GuardModule(size_t i);

// A run of adjacent bar modules: its first module and its length.
struct BarRun {
    size_t first = 0;
    size_t length = 0;
    bool guard = false; // the run's modules are guard modules of the main symbol
};

// The runs of "1" modules of a module string. With `guards`, a run never
// holds both guard and other modules, so a run can be drawn at one height.
K2Vector<BarRun> BarRuns(const std::string& modules, bool guards);
