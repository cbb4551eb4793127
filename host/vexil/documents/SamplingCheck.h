// Whether a document can sample, as its sampling check and its hardware answer it.
#pragma once

#include <string>

class DataDocument;

// Why the document cannot sample; empty when it can.
std::wstring SamplingRefusal(DataDocument& document);
// The document can sample and no run is on.
bool CanStartSampling(DataDocument& document);
