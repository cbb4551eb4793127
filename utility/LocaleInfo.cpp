/*
 * Loads the user's punctuation through the two callbacks of a Source, then fits the process to it.
 * If the C runtime's numeric locale is still "C", the constructor installs a global C++ locale
 * with that punctuation, checks the separators, sets the runtime's own numeric locale and shows at
 * most one warning box. The destructor restores the classic locale if the installation succeeded.
 * The two conversion methods use the stored separators to translate number text to and from the
 * form with "." and ",".
 */
#include "utility/LocaleInfo.h"

#include "utility/FormatStream.h"
#include "utility/LocaleFacets.h"
#include "utility/MessageBox.h"
#include "utility/OStrStream.h"

#include <clocale>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

// GetLocaleInfo answers 0 on failure, which Read takes as false; size counts characters,
// terminator included.
int ReadUserWide(LCTYPE type, wchar_t* text, int size) {
    return GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, size);
}

int ReadUserNarrow(LCTYPE type, char* text, int size) {
    return GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, size);
}

constexpr UINT CaptionText = 20007;
constexpr UINT ReadFailedText = 20008;
constexpr UINT DateSeparatorText = 20009;
constexpr UINT ListSeparatorText = 20010;
constexpr UINT DecimalSeparatorText = 20011;
constexpr UINT RuntimeErrorText = 20012;
constexpr UINT OtherRuntimeErrorText = 20018;
constexpr DWORD FirstRuntimeError = 0x20000101;
constexpr DWORD LastRuntimeError = 0x20000106;

// The host's texts of the locale checks, each loaded once and kept.
const ZEL::String& HostText(UINT id) {
    static ZEL::String texts[OtherRuntimeErrorText - CaptionText + 1];
    static bool loaded[OtherRuntimeErrorText - CaptionText + 1];
    // An id must lie in 20007 to 20018, or the slot falls outside both arrays: 20012 gives slot 5
    // and 20018 the last one, 11.
    const UINT slot = id - CaptionText;
    // A separate flag marks the slot, so a text that loads empty is not loaded again.
    if (!loaded[slot]) {
        texts[slot] = ZEL::String(nullptr, id, true);
        loaded[slot] = true;
    }
    return texts[slot];
}

ZEL::String Formatted(UINT id, const wchar_t* value) {
    ZEL::OFormatStringStream text(HostText(id));
    text << value;
    return text.str();
}

// A separator as one 8-bit character; fallback when it is none.
char NarrowUnit(char unit, char fallback) {
    // An empty separator begins with its terminator, so it takes the fallback.
    return unit ? unit : fallback;
}

char NarrowUnit(wchar_t unit, char fallback) {
    char narrow[8] = {};
    BOOL lost = FALSE;
    const int bytes = WideCharToMultiByte(CP_ACP, 0, &unit, 1, narrow, sizeof narrow, nullptr, &lost);
    // A unit that needs several bytes, or has no exact form in the ANSI code page, takes the
    // fallback. So does a zero unit, which converts to one zero byte.
    return bytes == 1 && !lost && narrow[0] ? narrow[0] : fallback;
}

void ShowWarning(const ZEL::String& text) {
    // With no owner window, MB_TASKMODAL is what blocks the thread's other top-level windows until
    // the box closes.
    ZEL::ShowMessageBox(nullptr, text.c_str(), HostText(CaptionText).c_str(), MB_TASKMODAL);
}

} // namespace

// Two function addresses make a constant initialiser, so this is filled in before any dynamic
// initialisation that might call Instance().
const LocaleInfo::Source LocaleInfo::UserLocale = {ReadUserWide, ReadUserNarrow};

// The arrays start zeroed, so separators that a failed read never reached are empty strings. On
// both early returns installed_ stays false and the destructor leaves the global locale alone.
LocaleInfo::LocaleInfo(const Source& source)
    : narrowDecimal_(), decimal_(), thousands_(), time_(), date_(), list_(), am_(), pm_(), codePage_(0),
      hour24_(false), installed_(false) {
    if (!Read(source)) {
        ShowWarning(HostText(ReadFailedText));
        return;
    }
    // A host that set the runtime's numeric locale itself keeps it, and gets no warnings.
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    if (!numeric || std::strcmp(numeric, "C") != 0)
        return;
    InstallNumericLocale();

    UINT warning = CheckSeparators();
    ZEL::String text = warning ? HostText(warning) : ZEL::String();
    if (warning == DecimalSeparatorText) {
        wchar_t codes[512];
        // The stream gets 511 of the 512 units, so the index pcount() always has room for the
        // terminator. A decimal separator of "::" gives the text " 3a 3a".
        ZEL::basic_ostrstream<wchar_t> list(codes, 511);
        for (const wchar_t* c = decimal_; *c; ++c)
            list << L' ' << std::hex << static_cast<unsigned>(*c);
        codes[list.pcount()] = L'\0';
        text = Formatted(DecimalSeparatorText, codes);
    }
    // The C runtime's numeric locale is set apart from the C++ global one. A failure here replaces
    // the text of any separator warning, so only one box appears.
    if (!std::setlocale(LC_NUMERIC, "")) {
        // Taken at once, because later calls such as loading a text can change the thread's last
        // error.
        const DWORD error = GetLastError();
        if (error >= FirstRuntimeError && error <= LastRuntimeError) {
            // The six codes map in order: 0x20000101 gives text 20012 and 0x20000106 gives 20017,
            // just below the text for other errors.
            text = HostText(RuntimeErrorText + (error - FirstRuntimeError));
        } else {
            wchar_t message[512] = L"";
            // No arguments are passed, so inserts in the system's message must be ignored. If the
            // call fails, message stays empty.
            FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0x400,
                           message, 512, nullptr);
            text = Formatted(OtherRuntimeErrorText, message);
        }
    }
    if (!text.IsEmpty())
        ShowWarning(text);
}

LocaleInfo::~LocaleInfo() {
    // Sets the classic locale, not whichever one was global before the constructor ran.
    if (installed_)
        std::locale::global(ClassicLocale());
}

bool LocaleInfo::Read(const Source& source) {
    // The chain stops at the first value that cannot be read and leaves the later fields as they
    // were. The sizes passed must match the array lengths in the class.
    const bool read = source.narrow(LOCALE_SDECIMAL, narrowDecimal_, 8) &&
                      source.wide(LOCALE_SDECIMAL, decimal_, 8) &&
                      source.wide(LOCALE_STHOUSAND, thousands_, 8) && source.wide(LOCALE_STIME, time_, 8) &&
                      source.wide(LOCALE_SDATE, date_, 8) && source.wide(LOCALE_SLIST, list_, 8) &&
                      source.wide(LOCALE_S1159, am_, 16) && source.wide(LOCALE_S2359, pm_, 16);
    // Both start empty, so after a failed read _wtoi yields 0: a 12-hour clock and code page 0.
    wchar_t hourForm[8] = L"";
    wchar_t codePage[8] = L"";
    const bool complete =
        read && source.wide(LOCALE_ITIME, hourForm, 8) && source.wide(LOCALE_IDEFAULTCODEPAGE, codePage, 8);
    hour24_ = _wtoi(hourForm) == 1;
    codePage_ = static_cast<unsigned short>(_wtoi(codePage));
    return complete;
}

// The runtime has only the classic locale by name, so the user's punctuation is laid over it, for wide
// and for narrow streams.
void LocaleInfo::InstallNumericLocale() {
    try {
        // Facets made with refs 0 belong to the locales that hold them and must not be deleted
        // here. The second locale is built over the first and so carries both facets. Only the
        // first unit of each separator is used.
        std::locale wide(std::locale::classic(),
                         new CRTBug_UserRadix_NoThousandsSep<wchar_t>("C", decimal_[0], thousands_[0]));
        std::locale user(wide, new CRTBug_UserRadix_NoThousandsSep<char>("C", NarrowUnit(narrowDecimal_[0], '.'),
                                                                           NarrowUnit(thousands_[0], ',')));
        std::locale::global(user);
        // Set only after global() has returned, so an exception leaves it false and the destructor
        // changes nothing.
        installed_ = true;
    } catch (const std::exception&) {
        // The classic locale stays in force.
    }
}

// The last check that applies names the warning; 0 when the punctuation is sound.
UINT LocaleInfo::CheckSeparators() const {
    UINT warning = 0;
    if (std::wcscmp(date_, decimal_) == 0)
        warning = DateSeparatorText;
    if (std::wcscmp(list_, decimal_) == 0)
        warning = ListSeparatorText;
    // Accepts exactly one unit, "." or ",". It runs last and so outranks the others: with ";" as
    // both decimal and list separator the answer is DecimalSeparatorText, not ListSeparatorText.
    if (!(decimal_[0] && !decimal_[1] && (decimal_[0] == L'.' || decimal_[0] == L',')))
        warning = DecimalSeparatorText;
    return warning;
}

LocaleInfo& LocaleInfo::Instance() {
    // The first call, which may come through AmText or PmText, can show the warning box. Nothing
    // that runs during construction may call Instance() again, as re-entering the initialisation
    // of a local static is undefined.
    static LocaleInfo instance;
    return instance;
}

ZEL::String LocaleInfo::AmText() {
    return ZEL::String(Instance().am_);
}

ZEL::String LocaleInfo::PmText() {
    return ZEL::String(Instance().pm_);
}

std::locale LocaleInfo::ClassicLocale() {
    static const std::locale classic = std::locale::classic();
    return classic;
}

ZEL::String LocaleInfo::ToCanonicalNumber(const ZEL::String& text) const {
    std::wstring result;
    for (int i = 0; i < text.Length(); ++i) {
        const wchar_t c = text[i];
        // The decimal separator is tested first, so it wins when both are the same. With "," and
        // ";" the text "1,5;2" becomes "1.5,2"; thousands separators are not removed.
        result += c == decimal_[0] ? L'.' : c == list_[0] ? L',' : c;
    }
    return ZEL::String(result.c_str(), static_cast<int>(result.size()));
}

ZEL::String LocaleInfo::FromCanonicalNumber(const ZEL::String& text, bool decimalOnly) const {
    // With decimal "," and list ";", "1.5,2" becomes "1,5;2", or "1,5,2" when decimalOnly is set.
    const wchar_t comma = decimalOnly ? decimal_[0] : list_[0];
    std::wstring result;
    for (int i = 0; i < text.Length(); ++i) {
        const wchar_t c = text[i];
        // An unread separator leaves the character as it is.
        result += c == L'.' && decimal_[0] ? decimal_[0] : c == L',' && comma ? comma : c;
    }
    return ZEL::String(result.c_str(), static_cast<int>(result.size()));
}
