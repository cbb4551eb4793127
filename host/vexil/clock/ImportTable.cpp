/*
 * Patches the import slots of an already loaded module in place, so that later calls through them
 * reach the replacements. RedirectImports checks the headers, then steps through each library's
 * names and slots side by side, and WriteSlot makes the single write. Addresses the module gets in
 * other ways, such as GetProcAddress, are not affected.
 */
#include "host/vexil/clock/ImportTable.h"

namespace {

template <class T> T* At(HMODULE module, DWORD offset) {
    return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(module) + offset);
}

// The slot's page may be read-only, so it is made writable first; when that is refused the slot
// keeps its old address.
bool WriteSlot(ULONG_PTR* slot, void* address) {
    DWORD old = 0;
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old))
        return false;
    *slot = reinterpret_cast<ULONG_PTR>(address);
    // The last argument must not be null, so old serves again as the out-slot.
    VirtualProtect(slot, sizeof *slot, old, &old);
    return true;
}

} // namespace

int RedirectImports(HMODULE module, const std::map<std::string, void*>& replacements) {
    if (!module)
        return 0;
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(module);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE)
        return 0;
    auto* nt = At<IMAGE_NT_HEADERS>(module, static_cast<DWORD>(dos->e_lfanew));
    if (nt->Signature != IMAGE_NT_SIGNATURE)
        return 0;
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!directory.VirtualAddress)
        return 0;

    int written = 0;
    // The descriptor list has no count: it ends at an entry whose Name is zero.
    for (auto* library = At<IMAGE_IMPORT_DESCRIPTOR>(module, directory.VirtualAddress); library->Name;
         ++library) {
        // The names come from the lookup table; the address table beside it holds the resolved slots.
        DWORD lookup = library->OriginalFirstThunk ? library->OriginalFirstThunk : library->FirstThunk;
        auto* names = At<IMAGE_THUNK_DATA>(module, lookup);
        auto* slots = At<IMAGE_THUNK_DATA>(module, library->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // An import by ordinal has no name to match; the loop header still moves its slot on,
            // keeping both tables in step.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto* byName = At<IMAGE_IMPORT_BY_NAME>(module, static_cast<DWORD>(names->u1.AddressOfData));
            auto replacement = replacements.find(reinterpret_cast<const char*>(byName->Name));
            if (replacement != replacements.end() &&
                WriteSlot(reinterpret_cast<ULONG_PTR*>(&slots->u1.Function), replacement->second))
                ++written;
        }
    }
    return written;
}
