// The bytes of a document's content inside its data file.
#pragma once

#include "host/vexil/documents/DocumentContent.h"

#include <vector>

std::vector<BYTE> EncodeContent(const DocumentContent& content);
// False, with content untouched, when the bytes are not a whole, sound content of a known version.
bool DecodeContent(const std::vector<BYTE>& bytes, DocumentContent& content);
