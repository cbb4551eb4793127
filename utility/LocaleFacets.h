// Number punctuation for the global locale: the user's decimal symbol, and never digit grouping.
#pragma once

#include <locale>
#include <string>

// A locale's number punctuation without digit grouping.
template <class CharT> class NoThousandsSep : public std::numpunct_byname<CharT> {
public:
    explicit NoThousandsSep(const char* name, std::size_t refs = 0)
        : std::numpunct_byname<CharT>(name, refs) {}

protected:
    std::string do_grouping() const override { return std::string(); }
};

// The user's decimal and thousands characters over a locale of another name, without digit grouping.
template <class CharT> class CRTBug_UserRadix_NoThousandsSep : public NoThousandsSep<CharT> {
public:
    CRTBug_UserRadix_NoThousandsSep(const char* name, CharT decimal, CharT thousands, std::size_t refs = 0)
        : NoThousandsSep<CharT>(name, refs), decimal_(decimal), thousands_(thousands) {}

protected:
    CharT do_decimal_point() const override { return decimal_; }
    CharT do_thousands_sep() const override { return thousands_; }

private:
    CharT decimal_;
    CharT thousands_;
};
