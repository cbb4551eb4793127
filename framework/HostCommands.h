// Creating host commands through the host's command service, and telling it that they changed.
//
// Each function empties the holder first (a command already in it is released) and leaves there what the
// service made; the service's result is not looked at, so a caller tests the holder. Texts are handed
// over as the strings' bodies. Parameters that a function does not name are 0 or empty.
#pragma once

#include "framework/MessageIds.h"
#include "framework/interfaces/KyrCommands.h"
#include "utility/String.h"

// A command with a menu path, a title, its handler and flags; the two key halves make one value
// (high << 16 | low).
void KYRCreateCommand(IKYRCommand*& holder, KYRId id, const ZEL::String& menuPath, const ZEL::String& title,
                      IUnknown* handler, ULONG flags, const ZEL::String& text3, const ZEL::String& text4,
                      const ZEL::String& text5, const ZEL::String& text6, USHORT low, USHORT high);
// A menu entry (flags 2): "-" is a separator (its title), any other text the menu path.
void KYRCreateCommand(IKYRCommand*& holder, const ZEL::String& text);
void KYRCreateCommand(IKYRCommand*& holder, const ZEL::String& text, ULONG value);
// A command with the default flags 0xA.
void KYRCreateCommand(IKYRCommand*& holder, KYRId id, const ZEL::String& menuPath, const ZEL::String& title,
                      const ZEL::String& text3, USHORT low, USHORT high, IUnknown* handler, ULONG value);
// An entry without menu path; flags holding 0x20 get 0x08 as well.
void KYRCreateCommand(IKYRCommand*& holder, const ZEL::String& text4, const ZEL::String& title, ULONG first,
                      ULONG second, ULONG flags);

// The extended commands.
void KYRCreateCommandEx(IKYRCommand*& holder, ULONG value2, ULONG value3, const ZEL::String& text4);
void KYRCreateCommandEx(IKYRCommand*& holder, ULONG value2, ULONG value3, const ZEL::String& text4,
                        ULONG value10);
void KYRCreateCommandEx(IKYRCommand*& holder, KYRId id, ULONG value2, ULONG value3, const ZEL::String& text4,
                        ULONG flags, ULONG value9, ULONG value10);
void KYRCreateCommandEx(IKYRCommand*& holder, KYRId id, ULONG value2, ULONG value3, const ZEL::String& text4,
                        ULONG value9, ULONG value10, ULONG flags, ULONG value5, const ZEL::String& text6,
                        const ZEL::String& text7);

// Fires the commands-changed event on the command service's event source.
void KYRSignalCommandService();
