/*
 * Works out from a document's faults and channels why it cannot sample, the missing hardware
 * first, and builds the check for starting a run on that.
 */
#include "host/vexil/documents/SamplingCheck.h"
#include "host/vexil/documents/DataDocument.h"

#include <algorithm>

std::wstring SamplingRefusal(DataDocument& document) {
    const DocumentFaults& faults = document.Faults();
    if (faults.hardwareMissing)
        return L"The recording hardware is not connected.";
    if (!faults.cannotSample.empty())
        return faults.cannotSample;
    // none_of also holds for an empty list, so a document without channels is refused too.
    const auto& channels = document.Content().setup.channels;
    if (std::none_of(channels.begin(), channels.end(), [](const ChannelSetup& c) { return c.enabled; }))
        return L"No channel is enabled for sampling.";
    return {};
}

bool CanStartSampling(DataDocument& document) {
    return document.IsOpen() && !document.Sampling().Active() && !document.Faults().cannotStart &&
           SamplingRefusal(document).empty();
}
