// A data file on disk (".zelvxl"): a compound file that holds the document's content and the streams that
// extensions attached to the document.
#pragma once

#include "host/vexil/documents/DocumentContent.h"

#include <functional>
#include <string>
#include <vector>

// An extension stream as the file keeps it, by the class of the object that wrote it.
struct SavedStream {
    GUID clsid;
    std::vector<BYTE> bytes;
};

// An extension stream to be written: its class and how it writes itself into a stream.
struct StreamWriter {
    GUID clsid;
    std::function<HRESULT(IStream*)> write;
};

namespace DataFile {

inline constexpr wchar_t Extension[] = L".zelvxl";

// Writes the file through a temporary one beside it, so that a failed save leaves an old file as it was.
// False, with the reason in error, when the file cannot be written.
bool Write(const std::wstring& path, const DocumentContent& content, const std::vector<StreamWriter>& streams,
           std::wstring& error);
// False, with the reason in error, when the file cannot be read or is not a sound data file.
bool Read(const std::wstring& path, DocumentContent& content, std::vector<SavedStream>& streams,
          std::wstring& error);

} // namespace DataFile
