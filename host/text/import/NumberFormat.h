#pragma once
// A cell's number format, applied as the spreadsheet applies it when it shows
// the cell: up to four sections (positive; negative; zero; text), digit
// placeholders (0 # ?), the decimal point, thousands separators and scaling
// commas, percent, exponents, quoted and escaped literal text, "@" for the
// cell's text, and the date and time codes (y m d h s, AM/PM and 上午/下午,
// elapsed [h] [m] [s], fractions of a second, aaa/aaaa for the Chinese
// weekday). Colours, locales and conditions in brackets are read past and
// not applied; "_x" shows a space and "*x" nothing.
//
// A code is compiled once per cell style and then applied to every cell of
// that style.

#include "host/base/Types.h"

#include <memory>
#include <string>
#include <string_view>

namespace qhost::xlsx {

// The code of a built-in format, as a spreadsheet set up for Chinese (the
// documents this host typesets) shows it; empty for an id that is not built
// in. The date formats 14 and 22, which follow the reader's locale, are
// shown in the Chinese short forms yyyy/m/d and yyyy/m/d h:mm.
std::string_view BuiltInFormatCode(int32 id);

// The shortest text that reads back as the same double, written as Python's
// repr writes floats, whole numbers without a fraction: the "General" form.
std::string ShortestNumberText(double value);

class NumberFormat {
public:
    // "General" when the code is empty.
    explicit NumberFormat(std::string_view code);
    ~NumberFormat();
    NumberFormat(NumberFormat&&) noexcept;
    NumberFormat& operator=(NumberFormat&&) noexcept;

    // Whether the number shows as ShortestNumberText shows it, whatever it is.
    bool IsGeneral() const { return general_; }
    // Whether the positive section shows a date or a time.
    bool IsDate() const;
    // The text a number cell of the value shows. Dates count days from
    // 1899-12-30 (serials below 61 as the 1900 system counts them, with its
    // 29 February 1900) or, in the 1904 system, from 1904-01-01. A date
    // format given a value no date can have shows the number in General.
    std::string Format(double value, bool date1904) const;
    // The text a text cell shows: the text section's literals around it.
    std::string FormatText(std::string_view text) const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> compiled_;
    bool general_ = true;
};

} // namespace qhost::xlsx
