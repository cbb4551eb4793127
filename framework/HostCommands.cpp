/*
 * Funnels a set of overloads for creating host commands into two calls of the command service.
 * Each overload fills a request record, whose defaults are zero, null or empty, and passes it to
 * Create or CreateEx; these empty the caller's holder and let the service write the new command
 * into it. The records only borrow the handler pointer: no reference on it is taken or dropped
 * here. Signalling a change takes a separate path, through the service's event interface.
 */
#include "framework/HostCommands.h"
#include "framework/FrameworkAccess.h"
#include "framework/interfaces/ZELString.h"

namespace {

// The fourteen parameters of the command service's CreateCommand.
struct CommandRequest {
    // The field order counts: the first KYRCreateCommand fills this record by position and stops
    // at handler, which leaves value12 and value13 at 0.
    KYRId id;
    ZEL::String menuPath, title, text3;
    ULONG halves = 0;
    ZEL::String text4, text5, text6;
    ULONG flags = 0;
    IUnknown* handler = nullptr;
    // Arguments twelve and thirteen of the call. The sixth is a fixed 0 in Create and the
    // fourteenth is the holder, so neither has a field.
    ULONG value12 = 0, value13 = 0;
};

// Takes the holder by reference so that the null reaches the caller's own variable; an empty
// holder is accepted.
void Empty(IKYRCommand*& holder) {
    if (holder)
        holder->Release();
    holder = nullptr;
}

void Create(IKYRCommand*& holder, const CommandRequest& r) {
    // Emptied before the service is asked for: without a service the holder ends up null and does
    // not keep its former command.
    Empty(holder);
    if (IKYRCommandService* service = KYRGetCommandService())
        service->CreateCommand(r.id, r.menuPath.Interface(), r.title.Interface(), r.text3.Interface(),
                               r.halves, 0, r.text4.Interface(), r.text5.Interface(), r.text6.Interface(),
                               r.flags, r.handler, r.value12, r.value13, &holder);
}

// The ten values of the command service's CreateCommandEx.
struct CommandExRequest {
    KYRId id;
    // The numbers in these names are positions in the CreateCommandEx call. The order must stay,
    // since the last overload fills the record by position.
    ULONG value2 = 0, value3 = 0;
    ZEL::String text4;
    ULONG value5 = 0;
    ZEL::String text6, text7;
    ULONG flags = 0, value9 = 0, value10 = 0;
};

CommandExRequest Request(KYRId id, ULONG value2, ULONG value3, const ZEL::String& text4) {
    CommandExRequest r;
    r.id = id;
    r.value2 = value2;
    r.value3 = value3;
    r.text4 = text4;
    return r;
}

void CreateEx(IKYRCommand*& holder, const CommandExRequest& r) {
    Empty(holder);
    if (IKYRCommandService* service = KYRGetCommandService())
        service->CreateCommandEx(r.id, r.value2, r.value3, r.text4.Interface(), r.value5, r.text6.Interface(),
                                 r.text7.Interface(), r.flags, r.value9, r.value10, &holder);
}

ULONG Halves(USHORT low, USHORT high) {
    // The cast comes before the shift so that a high half of 0x8000 or more is not shifted into
    // the sign bit of an int. High 2 and low 0x41 give 0x20041.
    return ULONG(high) << 16 | low;
}

CommandRequest MenuEntry(const ZEL::String& text) {
    CommandRequest r;
    r.flags = KYR::CommandInMenu;
    // Only the whole text "-" counts as the separator; "-x" becomes a menu path. The field not
    // chosen stays empty.
    if (text == ZEL::String(L"-"))
        r.title = text;
    else
        r.menuPath = text;
    return r;
}

} // namespace

void KYRCreateCommand(IKYRCommand*& holder, KYRId id, const ZEL::String& menuPath, const ZEL::String& title,
                      IUnknown* handler, ULONG flags, const ZEL::String& text3, const ZEL::String& text4,
                      const ZEL::String& text5, const ZEL::String& text6, USHORT low, USHORT high) {
    CommandRequest r{id, menuPath, title, text3, Halves(low, high), text4, text5, text6, flags, handler};
    Create(holder, r);
}

void KYRCreateCommand(IKYRCommand*& holder, const ZEL::String& text) {
    Create(holder, MenuEntry(text));
}

void KYRCreateCommand(IKYRCommand*& holder, const ZEL::String& text, ULONG value) {
    CommandRequest r = MenuEntry(text);
    r.value12 = value;
    Create(holder, r);
}

void KYRCreateCommand(IKYRCommand*& holder, KYRId id, const ZEL::String& menuPath, const ZEL::String& title,
                      const ZEL::String& text3, USHORT low, USHORT high, IUnknown* handler, ULONG value) {
    CommandRequest r;
    r.id = id;
    r.menuPath = menuPath;
    r.title = title;
    r.text3 = text3;
    r.halves = Halves(low, high);
    r.flags = 0xA;
    r.handler = handler;
    r.value12 = value;
    Create(holder, r);
}

void KYRCreateCommand(IKYRCommand*& holder, const ZEL::String& text4, const ZEL::String& title, ULONG first,
                      ULONG second, ULONG flags) {
    CommandRequest r;
    r.title = title;
    r.text4 = text4;
    // 0x20 alone becomes 0x28, while 0x02 passes unchanged.
    r.flags = (flags & 0x20) ? flags | 0x08 : flags;
    r.value12 = first;
    r.value13 = second;
    Create(holder, r);
}

void KYRCreateCommandEx(IKYRCommand*& holder, ULONG value2, ULONG value3, const ZEL::String& text4) {
    CommandExRequest r = Request(0, value2, value3, text4);
    r.flags = KYR::CommandInMenu;
    CreateEx(holder, r);
}

void KYRCreateCommandEx(IKYRCommand*& holder, ULONG value2, ULONG value3, const ZEL::String& text4,
                        ULONG value10) {
    CommandExRequest r = Request(0, value2, value3, text4);
    r.flags = KYR::CommandInMenu;
    r.value10 = value10;
    CreateEx(holder, r);
}

void KYRCreateCommandEx(IKYRCommand*& holder, KYRId id, ULONG value2, ULONG value3, const ZEL::String& text4,
                        ULONG flags, ULONG value9, ULONG value10) {
    CommandExRequest r = Request(id, value2, value3, text4);
    r.flags = flags;
    r.value9 = value9;
    r.value10 = value10;
    CreateEx(holder, r);
}

void KYRCreateCommandEx(IKYRCommand*& holder, KYRId id, ULONG value2, ULONG value3, const ZEL::String& text4,
                        ULONG value9, ULONG value10, ULONG flags, ULONG value5, const ZEL::String& text6,
                        const ZEL::String& text7) {
    // The record is filled in field order, not parameter order: flags go before value9 and value10
    // here, although the caller passes them after.
    CreateEx(holder, {id, value2, value3, text4, value5, text6, text7, flags, value9, value10});
}

void KYRSignalCommandService() {
    IKYRCommandService* service = KYRGetCommandService();
    // Starts as null so that a missing service and a refused query both end at the test below.
    IKYRObservable* events = nullptr;
    if (service)
        service->QueryInterface(KYR::IidOf<IKYRObservable>(), reinterpret_cast<void**>(&events));
    if (!events)
        return;
    struct {
        ULONG code;
        BYTE value;
    } record{KYR::CommandsChangedEvent, 0};
    // The listeners get the address of the single value byte, not of the whole record. It lies on
    // the stack, so it is valid only until Fire returns.
    events->Fire(record.code, &record.value);
    events->Release();
}
