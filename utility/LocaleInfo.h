// The user's locale punctuation, read once per process.
//
// Building the one instance also makes the global locale format numbers, in wide and in narrow streams,
// with the user's decimal symbol and without digit grouping, and warns the user, once, when the punctuation makes numbers ambiguous.
// Texts that a machine reads imbue ClassicLocale() instead.
#pragma once

#include "utility/String.h"

#include <windows.h>

#include <locale>

class LocaleInfo {
public:
    // Where the values come from: GetLocaleInfo of the user's locale, or a stand-in of a test.
    struct Source {
        int (*wide)(LCTYPE type, wchar_t* text, int size);
        int (*narrow)(LCTYPE type, char* text, int size);
    };
    static const Source UserLocale;

    explicit LocaleInfo(const Source& source = UserLocale);
    virtual ~LocaleInfo();
    LocaleInfo(const LocaleInfo&) = delete;
    LocaleInfo& operator=(const LocaleInfo&) = delete;

    // The process's instance, built on first use from the user's locale.
    static LocaleInfo& Instance();
    static ZEL::String AmText();
    static ZEL::String PmText();
    static std::locale ClassicLocale();

    // The decimal separator becomes "." and the list separator ",".
    ZEL::String ToCanonicalNumber(const ZEL::String& text) const;
    // "." becomes the decimal separator, "," the list separator (with decimalOnly, the decimal separator).
    ZEL::String FromCanonicalNumber(const ZEL::String& text, bool decimalOnly) const;

    static constexpr int SeparatorCapacity() { return 8; }
    static constexpr int DesignatorCapacity() { return 16; }
    static constexpr LCID UserLcid() { return LOCALE_USER_DEFAULT; }
    static constexpr LCID SystemLcid() { return LOCALE_SYSTEM_DEFAULT; }

    const char* NarrowDecimalSeparator() const { return narrowDecimal_; }
    const wchar_t* DecimalSeparator() const { return decimal_; }
    const wchar_t* ThousandsSeparator() const { return thousands_; }
    const wchar_t* TimeSeparator() const { return time_; }
    const wchar_t* DateSeparator() const { return date_; }
    const wchar_t* ListSeparator() const { return list_; }
    const wchar_t* AmDesignator() const { return am_; }
    const wchar_t* PmDesignator() const { return pm_; }
    unsigned short CodePage() const { return codePage_; }
    bool Is24Hour() const { return hour24_; }
    bool NumericLocaleInstalled() const { return installed_; }

private:
    bool Read(const Source& source);
    void InstallNumericLocale();
    UINT CheckSeparators() const;

    char narrowDecimal_[8];
    wchar_t decimal_[8];
    wchar_t thousands_[8];
    wchar_t time_[8];
    wchar_t date_[8];
    wchar_t list_[8];
    wchar_t am_[16];
    wchar_t pm_[16];
    unsigned short codePage_;
    bool hour24_;
    bool installed_;
};
