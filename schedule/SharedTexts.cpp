/*
 * Hands out shared strings by reference from two sources: fixed literals, each turned into a
 * string on first use, and numbered texts of the module. The key and value names of the settings
 * are literals, so they do not depend on the module's text resources.
 */
#include "schedule/SharedTexts.h"
#include "schedule/ModuleResources.h"

namespace VexilHorolan {

namespace {
// Each array given as Text gets its own instantiation and so its own static string, which keeps
// the returned reference valid until the statics are destroyed at exit. A string literal cannot be
// a template argument, hence the named arrays below.
template <const wchar_t* Text> const ZEL::String& Literal() {
    static const ZEL::String text(Text);
    return text;
}

// The micro sign U+00B5, which does not compare equal to the similar-looking Greek letter U+03BC.
constexpr wchar_t MicroSign[] = L"\u00B5";
constexpr wchar_t Key[] = L"zel\\Horolan";
constexpr wchar_t Record[] = L"record";
constexpr wchar_t RecordUnits[] = L"recordunits";
constexpr wchar_t Every[] = L"every";
constexpr wchar_t EveryUnits[] = L"everyunits";
constexpr wchar_t From[] = L"from";
constexpr wchar_t Start[] = L"start";
constexpr wchar_t End[] = L"end";
constexpr wchar_t EveryDay[] = L"everyday";
constexpr wchar_t ForDays[] = L"fordays";
} // namespace

const ZEL::String& MicroSignText() {
    return Literal<MicroSign>();
}
const ZEL::String& ProductText() {
    return ModuleText(116);
}
const ZEL::String& FileNotOpenText() {
    return ModuleText(220);
}
const ZEL::String& DialogProductText() {
    return ModuleText(224);
}
const ZEL::String& SelectFileText() {
    return ModuleText(222);
}

const ZEL::String& SettingsKey() {
    return Literal<Key>();
}
const ZEL::String& RecordUnitName() {
    return Literal<Record>();
}
const ZEL::String& RecordSecondsName() {
    return Literal<RecordUnits>();
}
const ZEL::String& EverySecondsName() {
    return Literal<Every>();
}
const ZEL::String& EveryUnitName() {
    return Literal<EveryUnits>();
}
const ZEL::String& UseFromToName() {
    return Literal<From>();
}
const ZEL::String& FromTimeName() {
    return Literal<Start>();
}
const ZEL::String& ToTimeName() {
    return Literal<End>();
}
const ZEL::String& EveryDayName() {
    return Literal<EveryDay>();
}
const ZEL::String& ForDaysName() {
    return Literal<ForDays>();
}

} // namespace VexilHorolan
